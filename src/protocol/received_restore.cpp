/*
 * Reads and writes the table restore body as 24 interleaved (kind, code) byte pairs from
 * kRestoreFirstEntry on. It also filters the codes by the high nibble of their kinds for Exposed
 * and Concealed.
 */
#include "protocol/received_restore.h"

namespace qv::msg {

TableRestore TableRestore::Decode(const Frame& f) {
  TableRestore m;
  m.head = DecodeHeader(f);
  for (long i = 0; i < kRestoreEntries; ++i) {
    m.kinds[i] = f[kRestoreFirstEntry + 2 * i];
    m.codes[i] = f[kRestoreFirstEntry + 2 * i + 1];
  }
  return m;
}

Frame TableRestore::Encode() const {
  Frame f;
  PutHeader(f, head);
  for (long i = 0; i < kRestoreEntries; ++i) {
    f[kRestoreFirstEntry + 2 * i] = kinds[i];
    f[kRestoreFirstEntry + 2 * i + 1] = codes[i];
  }
  return f;
}

std::vector<uint8_t> TableRestore::OfKind(uint8_t kind) const {
  std::vector<uint8_t> out;
  for (long i = 0; i < kRestoreEntries; ++i) {
    // Only the high nibble is compared, so kinds 0x10 and 0x1F both count as concealed, and a kind
    // of 0x30 matches neither list.
    if ((kinds[i] & 0xF0) == kind) out.push_back(codes[i]);
  }
  return out;
}

}  // namespace qv::msg
