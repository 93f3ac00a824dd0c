#pragma once
// The table restore (40): one seat of a hand already in progress, sent four
// times to a client that arrives mid-hand. The body is a fixed table of 24
// (kind, code) pairs; the decoder keeps every pair as sent.
#include <cstdint>
#include <vector>

#include "protocol/frame.h"

namespace qv::msg {

constexpr int kRestoreEntries = 24;
constexpr int kRestoreFirstEntry = 16;  // kind at 16 + 2i, code at 17 + 2i
constexpr int kRestoreConcealedMax = 14;
// The high nibble of an entry's kind; any other nibble carries no tile.
constexpr uint8_t kRestoreConcealed = 0x10;
constexpr uint8_t kRestoreExposed = 0x20;

struct TableRestore {
  CmdInfo head;  // seat: the seat described; token: its discards; Value(1): head count; Value(3):
                 // tail count
  CheckedArray<uint8_t, 0, kRestoreEntries - 1> kinds;
  CheckedArray<uint8_t, 0, kRestoreEntries - 1> codes;

  int discards() const { return head.token; }
  int headCount() const { return head.Value[1]; }
  int tailCount() const { return head.Value[3]; }
  // The codes of the entries of one kind, in body order (at most 24; a
  // well-formed body has at most kRestoreConcealedMax concealed ones).
  std::vector<uint8_t> Exposed() const { return OfKind(kRestoreExposed); }
  std::vector<uint8_t> Concealed() const { return OfKind(kRestoreConcealed); }

  static TableRestore Decode(const Frame& f);
  Frame Encode() const;

 private:
  std::vector<uint8_t> OfKind(uint8_t kind) const;
};

}  // namespace qv::msg
