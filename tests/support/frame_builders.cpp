#include "support/frame_builders.h"

namespace qv::test {

QByteArray ServerFrame(int id, int seat, int token, std::initializer_list<int> values) {
  QByteArray f(kFrameSize, '\0');
  f[2] = static_cast<char>((id >> 8) & 0xFF);
  f[3] = static_cast<char>(id & 0xFF);
  f[6] = static_cast<char>(seat);
  f[7] = static_cast<char>(token);
  int i = 0;
  for (int v : values) {
    f[8 + 2 * i] = static_cast<char>((v >> 8) & 0xFF);
    f[9 + 2 * i] = static_cast<char>(v & 0xFF);
    if (++i == 4) break;
  }
  return f;
}

void PutBytes(QByteArray& frame, int offset, const QByteArray& bytes) {
  for (int k = 0; k < bytes.size(); ++k) frame[offset + k] = bytes[k];
}

void PutSeq(QByteArray& frame, uint8_t lo, uint8_t hi) {
  frame[260] = static_cast<char>(lo);
  frame[261] = static_cast<char>(hi);
}

Frame ToFrame(const QByteArray& bytes) {
  Frame f;
  for (qsizetype k = 0; k < kFrameSize && k < bytes.size(); ++k) f[k] = static_cast<uint8_t>(bytes[k]);
  return f;
}

QByteArray FromFrame(const Frame& f) {
  QByteArray out(kFrameSize, '\0');
  for (qsizetype k = 0; k < kFrameSize; ++k) out[k] = static_cast<char>(f[k]);
  return out;
}

int16_t WordAt(const QByteArray& frame, int offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(frame[offset]) << 8 |
                              static_cast<uint8_t>(frame[offset + 1]));
}

}  // namespace qv::test
