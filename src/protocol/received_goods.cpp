/*
 * Decodes and encodes the goods list (85), one goods change (86) and the chip order (CMD_CHIP) at
 * fixed frame offsets with little-endian fields. Each Encode sets only byte 3 as the id plus the
 * message's own fields.
 */
#include "protocol/received_goods.h"

#include <algorithm>

#include "protocol/text_fields.h"

namespace qv::msg {

namespace {
constexpr long kListFirst = 17;
constexpr long kEntrySize = 6;
// The last of 42 six-byte entries starting at byte 17 ends at 17 + 252 - 1 = 268, so every entry
// read stays inside the frame.
static_assert(kListFirst + kEntrySize * GoodsList::kMaxEntries - 1 <= kFrameSize - 1);
}  // namespace

GoodsList GoodsList::Decode(const Frame& f) {
  GoodsList m;
  m.count = f[16];
  // The count is kept as sent, but at most kMaxEntries entries are read; a count of 200 still
  // yields 42 entries.
  const int n = std::min<int>(m.count, kMaxEntries);
  m.entries.reserve(static_cast<std::size_t>(n));
  for (long k = 0; k < n; ++k) {
    const long at = kListFirst + kEntrySize * k;
    // Each entry is a 16-bit id at `at`..`at`+1 followed by a 32-bit number at `at`+2..`at`+5.
    m.entries.push_back({ReadU16LE(f, at), static_cast<int32_t>(ReadU32LE(f, at + 2))});
  }
  return m;
}

Frame GoodsList::Encode() const {
  Frame f;
  f[3] = 85;
  // The count written is the number of entries actually written, not the stored `count`.
  const long n = std::min<long>(static_cast<long>(entries.size()), kMaxEntries);
  f[16] = static_cast<uint8_t>(n);
  for (long k = 0; k < n; ++k) {
    const long at = kListFirst + kEntrySize * k;
    const GoodsEntry& e = entries[static_cast<std::size_t>(k)];
    PutLE(f, at, 2, static_cast<uint16_t>(e.id));
    PutLE(f, at + 2, 4, static_cast<uint32_t>(e.num));
  }
  return f;
}

GoodsChange GoodsChange::Decode(const Frame& f) {
  return {{ReadU16LE(f, 16), static_cast<int32_t>(ReadU32LE(f, 18))}};
}

Frame GoodsChange::Encode() const {
  Frame f;
  f[3] = 86;
  PutLE(f, 16, 2, static_cast<uint16_t>(entry.id));
  PutLE(f, 18, 4, static_cast<uint32_t>(entry.num));
  return f;
}

ChipCmd ChipCmd::Decode(const Frame& f) {
  // Kind at byte 16, `a` at 17..20, `b` at 21..24.
  return {f[16], static_cast<int32_t>(ReadU32LE(f, 17)), static_cast<int32_t>(ReadU32LE(f, 21))};
}

Frame ChipCmd::Encode() const {
  Frame f;
  f[3] = static_cast<uint8_t>(CMD_CHIP);
  f[16] = kind;
  PutLE(f, 17, 4, static_cast<uint32_t>(a));
  PutLE(f, 21, 4, static_cast<uint32_t>(b));
  return f;
}

}  // namespace qv::msg
