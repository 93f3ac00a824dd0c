#pragma once
// The readers and writers of a frame's text and number fields. Every reader
// stops at the field's last byte, so no field is read past the frame.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "protocol/frame.h"

namespace qv {

// Single-byte characters from first to last, up to the first 0.
QString SingleByteText(const Frame& f, long first, long last);
// GBK with single and double-byte characters; a lead byte in the last place stands alone.
QString MixedGbkText(const Frame& f, long first, long last);
// Double-byte characters only, in pairs from first.
QString DoubleByteText(const Frame& f, long first, long last);
// An account name: GBK text up to the first 0. Every message that names a
// player reads its name with this, so the names compare equal.
QString AccountText(const Frame& f, long first, long last);
// Eight bytes little-endian, unsigned, as a double.
double U64AsDouble(const Frame& f, long first);
// Eight bytes little-endian two's complement, as a double.
double SignedLE64AsDouble(const Frame& f, long first);
// A field held as a double back in 64 unsigned bits, saturated: 2^64, which the
// largest field reads as, has no 64-bit value and converting it is undefined;
// below 0 and NaN give 0.
uint64_t SaturatedU64(double v);

// The raw bytes from first to last, up to the first 0.
QByteArray RawText(const Frame& f, long first, long last);
// Writes raw bytes from first on, at most last - first + 1 of them.
void PutRawText(Frame& f, long first, long last, const QByteArray& bytes);
// Writes text whose characters are all single-byte; a double-byte character is
// an error, and so is text that runs past the frame.
void PutSingleByteText(Frame& f, long first, const QString& text);
// Little-endian integer of n bytes.
void PutLE(Frame& f, long first, int n, uint64_t v);
uint64_t ReadLE(const Frame& f, long first, int n);

}  // namespace qv
