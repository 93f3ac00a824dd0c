/*
 * Converts the play messages to and from frames. Each Decode takes the common header from
 * DecodeHeader and then reads its own bytes; each Encode starts from a frame with PutHeader
 * applied and writes those bytes back.
 */
#include "protocol/received_play.h"

namespace qv::msg {

namespace {
Frame WithHeader(const CmdInfo& head) {
  Frame f;
  PutHeader(f, head);
  return f;
}

// Copies every byte from First up to the frame's last byte, whatever count precedes the list.
template <long First>
void ReadTail(const Frame& f, TailBytes<First>& out) {
  for (long k = 0; k < out.size(); ++k) out[k] = f[First + k];
}

template <long First>
void PutTail(Frame& f, const TailBytes<First>& in) {
  for (long k = 0; k < in.size(); ++k) f[First + k] = in[k];
}
}  // namespace

Deal Deal::Decode(const Frame& f) {
  Deal m{DecodeHeader(f), {}};
  // All twelve slots are read whatever Value(1) says.
  for (long i = 0; i <= 11; ++i)
    m.tiles[i] = static_cast<int16_t>(f[17 + 2 * i] * 16 + f[16 + 2 * i]);
  return m;
}

Frame Deal::Encode() const {
  Frame f = WithHeader(head);
  for (long i = 0; i <= 11; ++i) {
    f[16 + 2 * i] = static_cast<uint8_t>(tiles[i] & 0xF);
    f[17 + 2 * i] = static_cast<uint8_t>((tiles[i] >> 4) & 0xFF);
  }
  return f;
}

Discarded Discarded::Decode(const Frame& f) { return {DecodeHeader(f), f[16], f[17]}; }

Frame Discarded::Encode() const {
  Frame f = WithHeader(head);
  f[16] = faceDown;
  f[17] = stoodLeaves;
  return f;
}

NewHand NewHand::Decode(const Frame& f) { return {DecodeHeader(f), f[18]}; }

Frame NewHand::Encode() const {
  Frame f = WithHeader(head);
  f[18] = diceDouble;
  return f;
}

Offer Offer::Decode(const Frame& f) {
  Offer m;
  m.head = DecodeHeader(f);
  m.declare = f[16];
  for (long k = 0; k <= 3; ++k) m.declarable[k] = f[20 + k];
  m.kongCount = f[36];
  ReadTail<37>(f, m.kongTiles);
  m.seconds = f[100];
  return m;
}

Frame Offer::Encode() const {
  Frame f = WithHeader(head);
  f[16] = declare;
  for (long k = 0; k <= 3; ++k) f[20 + k] = declarable[k];
  // The tail is written whole and the count separately, so kongTiles bytes past kongCount reach
  // the frame unchanged.
  PutTail<37>(f, kongTiles);
  f[36] = kongCount;
  // Byte 100 lies inside the tail from byte 37 (its index 63), so seconds must be written after
  // PutTail or the tail's byte would overwrite it.
  f[100] = seconds;
  return f;
}

Operated Operated::Decode(const Frame& f) { return {DecodeHeader(f), f[17]}; }

Frame Operated::Encode() const {
  Frame f = WithHeader(head);
  f[17] = stoodUsed;
  return f;
}

OpenTiles OpenTiles::Decode(const Frame& f) {
  OpenTiles m;
  m.head = DecodeHeader(f);
  m.stoodCount = f[16];
  ReadTail<17>(f, m.stood);
  return m;
}

Frame OpenTiles::Encode() const {
  Frame f = WithHeader(head);
  PutTail<17>(f, stood);
  f[16] = stoodCount;
  return f;
}

}  // namespace qv::msg
