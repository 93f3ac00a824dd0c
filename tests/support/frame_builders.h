#pragma once
// Builders of frames as the server sends them, and readers of sent frames.
#include <QByteArray>
#include <cstdint>
#include <initializer_list>

#include "protocol/frame.h"
#include "protocol/layout.h"
#include "protocol/received_play.h"
#include "protocol/received_records.h"
#include "protocol/received_session.h"
#include "protocol/sent.h"

namespace qv::test {

// A 272-byte frame with id in byte 3, seat in byte 6, token in byte 7 and the
// low bytes of the four values in bytes 9, 11, 13, 15.
QByteArray ServerFrame(int id, int seat = 0, int token = 0, std::initializer_list<int> values = {});

Frame ToFrame(const QByteArray& bytes);
QByteArray FromFrame(const Frame& f);

// A frame from one of the protocol's message structs, and a sent frame read
// back into one.
template <typename Message>
QByteArray BuildFrame(const Message& m) {
  return FromFrame(m.Encode());
}
template <typename Message>
Message ReadFrame(const QByteArray& frame) {
  return Message::Decode(ToFrame(frame));
}

// Writes bytes into a frame at an offset.
void PutBytes(QByteArray& frame, int offset, const QByteArray& bytes);
void PutSeq(QByteArray& frame, uint8_t lo, uint8_t hi);

// Big-endian 16-bit word at bytes offset, offset + 1.
int16_t WordAt(const QByteArray& frame, int offset);

}  // namespace qv::test
