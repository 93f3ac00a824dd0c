#pragma once
// The goods the player owns (85 the full list, 86 one changed entry) and the
// cigarette order the client sends (93).
#include <cstdint>
#include <vector>

#include "protocol/frame.h"

namespace qv::msg {

struct GoodsEntry {
  int32_t id = 0;   // 16-bit little-endian on the wire, unsigned
  int32_t num = 0;  // 32-bit little-endian, signed
};

// 85: byte 16 the count, then six bytes an entry from byte 17.
struct GoodsList {
  // Entries that fit the frame: the last one ends at byte 268.
  static constexpr int kMaxEntries = 42;
  uint8_t count = 0;                // as sent
  std::vector<GoodsEntry> entries;  // at most kMaxEntries, whatever the count says
  static GoodsList Decode(const Frame& f);
  Frame Encode() const;  // the entries, and their number as the count
};

// 86: the id at 16..17, the new count at 18..21 (0 removes the entry).
struct GoodsChange {
  GoodsEntry entry;
  static GoodsChange Decode(const Frame& f);
  Frame Encode() const;
};

// 93 as the client sends it: no seat bit, token or sequence bytes; byte 3 the
// id, 16 the kind (2 purchase, 3 default bet), 17..20 and 21..24 two
// little-endian numbers, every other byte 0.
struct ChipCmd {
  uint8_t kind = 0;
  int32_t a = 0, b = 0;
  static ChipCmd Decode(const Frame& f);
  Frame Encode() const;
};

}  // namespace qv::msg
