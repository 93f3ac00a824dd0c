/*
 * Packs a command record into header bytes 2..15 of a frame and reads it back. It also reads
 * fixed-width integers from the body at a given offset.
 */
#include "protocol/frame.h"

namespace qv {

void PutHeader(Frame& f, const CmdInfo& info) {
  const auto id = static_cast<uint16_t>(info.id);
  // Byte 4 is not written. For example, id 17 puts 0x00 in byte 2 and 0x11 in byte 3, and a Value
  // of -2 becomes 0xFF 0xFE.
  f[2] = static_cast<uint8_t>(id >> 8);
  f[3] = static_cast<uint8_t>(id & 0xFF);
  f[5] = info.b1;
  f[6] = info.seat;
  f[7] = info.token;
  for (int i = 0; i < 4; ++i) {
    const auto word = static_cast<uint16_t>(info.Value[i]);
    f[8 + 2 * i] = static_cast<uint8_t>(word >> 8);
    f[9 + 2 * i] = static_cast<uint8_t>(word & 0xFF);
  }
}

CmdInfo DecodeHeader(const Frame& f) {
  CmdInfo info;
  // The id is read from byte 3 alone, and the seat from the low four bits of byte 6.
  info.id = f[3];
  info.b1 = f[5];
  info.seat = f[6] & 0xF;
  info.token = f[7];
  for (int i = 0; i < 4; ++i) {
    if (info.id == CMD_RESULT)
      info.Value[i] = ReadI16BE(f, 8 + 2 * i);
    else
      info.Value[i] = f[9 + 2 * i];
  }
  return info;
}

uint16_t ReadU16LE(const Frame& f, long offset) {
  return static_cast<uint16_t>(f[offset] | (f[offset + 1] << 8));
}

uint32_t ReadU32LE(const Frame& f, long offset) {
  uint32_t v = 0;
  // Built from the last byte down, so bytes 01 02 03 04 give 0x04030201.
  for (int k = 3; k >= 0; --k) v = (v << 8) | f[offset + k];
  return v;
}

uint64_t ReadU64LE(const Frame& f, long offset) {
  uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = (v << 8) | f[offset + k];
  return v;
}

int16_t ReadI16BE(const Frame& f, long offset) {
  // The word is reinterpreted as signed: 0xFF 0xFE gives -2.
  return static_cast<int16_t>(static_cast<uint16_t>(f[offset] << 8 | f[offset + 1]));
}

}  // namespace qv
