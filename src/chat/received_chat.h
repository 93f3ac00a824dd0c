#pragma once
// The body of a received chat frame (message 19), read within the frame.
#include <QString>
#include <cstdint>

#include "protocol/frame.h"

namespace qv {

struct ReceivedChat {
  uint8_t kind = 0;     // byte 9: 0 typed, 1 and 2 phrases, 3 emoticon
  uint8_t number = 0;   // byte 15: the phrase or emoticon number
  QString text;         // 16..215 up to the first 0; a pair begun at 215 ends at 216
  QString account;      // the sender's account name, 217..232
  uint32_t marker = 0;  // 236..239 big-endian: 272 or 260 for the props plug-in
  bool ForPlugin() const { return marker == 272 || marker == 260; }
  static ReceivedChat Decode(const Frame& f);
};

}  // namespace qv
