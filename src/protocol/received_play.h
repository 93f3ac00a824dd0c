#pragma once
// Received messages of the play of a hand: deal (1), discard (2), new hand
// (4), offer (6), operation (7) and the open stood tiles (15). A count read
// from the frame is kept as sent; the list after it holds every byte to the
// frame's end, so an index past the count reads what the frame holds there and
// an index past the frame raises RunTimeError.
#include <cstdint>

#include "protocol/frame.h"

namespace qv::msg {

// A list that starts at byte First and runs to the end of the frame.
template <long First>
using TailBytes = CheckedArray<uint8_t, 0, kFrameSize - 1 - First>;

struct Deal {
  CmdInfo head;                        // Value(1): how many tiles
  CheckedArray<int16_t, 0, 11> tiles;  // suit bit x 16 + rank; rank at 16 + 2i, suit bit at 17 + 2i
  int count() const { return head.Value[1]; }
  static Deal Decode(const Frame& f);
  Frame Encode() const;
};

struct Discarded {
  CmdInfo head;             // Value(3): the tile; Value(1): 1 when one of the seat's stood tiles
  uint8_t faceDown = 0;     // byte 16
  uint8_t stoodLeaves = 0;  // byte 17
  static Discarded Decode(const Frame& f);
  Frame Encode() const;
};

struct NewHand {
  CmdInfo head;            // Value(0..3): the four dice
  uint8_t diceDouble = 0;  // byte 18
  static NewHand Decode(const Frame& f);
  Frame Encode() const;
};

struct Offer {
  CmdInfo head;         // token: the operation token; Value(0): offered operation bits
  uint8_t declare = 0;  // byte 16: 1 when the stood tiles may be declared
  CheckedArray<uint8_t, 0, 3> declarable;  // bytes 20..23
  uint8_t kongCount = 0;                   // byte 36
  TailBytes<37> kongTiles;                 // from byte 37
  uint8_t seconds = 0;                     // byte 100
  static Offer Decode(const Frame& f);
  Frame Encode() const;
};

struct Operated {
  CmdInfo head;           // Value(0): the operation; Value(1..3): its tiles
  uint8_t stoodUsed = 0;  // byte 17
  static Operated Decode(const Frame& f);
  Frame Encode() const;
};

struct OpenTiles {
  CmdInfo head;            // Value(0..3): up to four tiles, the first in Value(3)
  uint8_t stoodCount = 0;  // byte 16
  TailBytes<17> stood;     // from byte 17
  static OpenTiles Decode(const Frame& f);
  Frame Encode() const;
};

}  // namespace qv::msg
