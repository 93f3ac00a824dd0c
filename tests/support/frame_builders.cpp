/*
 * Frame helpers. ServerFrame fills the header of a HeaderOnly message and encodes it through
 * BuildFrame. ToFrame and FromFrame copy between QByteArray and Frame one byte at a time. PutBytes
 * and PutSeq write over bytes in a built frame. WordAt reads a sent word back.
 */
#include "support/frame_builders.h"

namespace qv::test {

QByteArray ServerFrame(int id, int seat, int token, std::initializer_list<int> values) {
  msg::HeaderOnly m;
  m.head.id = static_cast<int16_t>(id);
  m.head.seat = static_cast<uint8_t>(seat);
  m.head.token = static_cast<uint8_t>(token);
  int i = 0;
  for (int v : values) {
    m.head.Value[i] = static_cast<int16_t>(v);
    // Values after the fourth are dropped.
    if (++i == 4) break;
  }
  return BuildFrame(m);
}

void PutBytes(QByteArray& frame, int offset, const QByteArray& bytes) {
  for (int k = 0; k < bytes.size(); ++k) frame[offset + k] = bytes[k];
}

void PutSeq(QByteArray& frame, uint8_t lo, uint8_t hi) {
  frame[layout::kSeq] = static_cast<char>(lo);
  frame[layout::kSeq + 1] = static_cast<char>(hi);
}

Frame ToFrame(const QByteArray& bytes) {
  Frame f;
  // A shorter input leaves the rest of the Frame untouched, and a longer one is cut at kFrameSize.
  for (qsizetype k = 0; k < kFrameSize && k < bytes.size(); ++k)
    f[k] = static_cast<uint8_t>(bytes[k]);
  return f;
}

QByteArray FromFrame(const Frame& f) {
  QByteArray out(kFrameSize, '\0');
  for (qsizetype k = 0; k < kFrameSize; ++k) out[k] = static_cast<char>(f[k]);
  return out;
}

int16_t WordAt(const QByteArray& frame, int offset) {
  // The high byte comes first: bytes 0x01 0x02 give 258, and 0xFF 0xFE give -2 once cast to
  // int16_t.
  return static_cast<int16_t>(static_cast<uint8_t>(frame[offset]) << 8 |
                              static_cast<uint8_t>(frame[offset + 1]));
}

}  // namespace qv::test
