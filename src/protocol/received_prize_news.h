#pragma once
// 95 from the server: prize pool and prize news. Bytes 16..17 the kind
// (little-endian); the text in GBK from byte 18, or from 19 for kinds 7 and 8,
// up to byte 255 or the first 0. Kind 1 is the pool amount, kind 7 the hand's
// jade and prize award. 95 from the client asks for the pool: byte 3 alone.
#include <QString>
#include <cstdint>

#include "protocol/frame.h"

namespace qv::msg {

struct PrizeNews {
  uint16_t kind = 0;
  QString text;
  static PrizeNews Decode(const Frame& f);
  Frame Encode() const;
};

}  // namespace qv::msg
