#pragma once
// GBK (code page 936): the one place that owns the byte rules of text on the
// wire and in files. A character is one byte when its code is below 0x80 (or
// the single-byte euro sign 0x80) and two bytes, lead byte first, otherwise.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace qv::gbk {

// Bytes of one UTF-16 unit: 1 or 2. A character that GBK cannot hold is
// written as '?', one byte.
int CharBytes(char16_t ch);

// The GBK bytes of one character, lead byte first in the high half (< 0x100
// for a single-byte character); '?' when GBK cannot hold it.
uint16_t CharCode(char16_t ch);

// The whole text in GBK; characters GBK cannot hold become '?'.
QByteArray Encode(const QString& text);

// Rebuilds text from received bytes: a byte below 0x80 is one character,
// any other byte starts a pair. Stops at the first 0 byte or at the end.
// A pair GBK does not define, or a lead byte with no second byte, gives '?'.
QString Decode(const uint8_t* bytes, std::size_t n);
inline QString Decode(const QByteArray& bytes) {
  return Decode(reinterpret_cast<const uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size()));
}

// One byte read as a character on its own: below 0x80 itself, 0x80 the euro
// sign, anything else '?'.
char16_t DecodeSingle(uint8_t b);

// One byte pair read as one character; '?' when GBK does not define it.
char16_t DecodePair(uint8_t lead, uint8_t trail);

}  // namespace qv::gbk
