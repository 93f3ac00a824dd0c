#pragma once
// The 272-byte frame and the command record through which the client builds
// frames and sees the header of each received one.
#include <cstdint>

#include "platform/checked.h"
#include "protocol/ids.h"

namespace qv {

using Frame = CheckedArray<uint8_t, 0, kFrameSize - 1>;

struct CmdInfo {
  int16_t id = 0;
  uint8_t b1 = 0;
  uint8_t seat = 0;
  uint8_t token = 0;
  CheckedArray<int16_t, 0, 3> Value;
};

// Header bytes 2..15 of a frame from a record: id big-endian, b1, seat,
// token, Value(0..3) as big-endian two's complement words.
void PutHeader(Frame& f, const CmdInfo& info);

// The header of a received frame. Value(i) is the low byte alone, except in
// message 17, whose values are signed big-endian words.
CmdInfo DecodeHeader(const Frame& f);

// Little-endian and big-endian reads of the body, bounds-checked.
uint16_t ReadU16LE(const Frame& f, long offset);
uint32_t ReadU32LE(const Frame& f, long offset);
uint64_t ReadU64LE(const Frame& f, long offset);
int16_t ReadI16BE(const Frame& f, long offset);

}  // namespace qv
