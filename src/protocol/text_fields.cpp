/*
 * Holds the frame field readers and writers shared by the message codecs. The text readers walk
 * from first to last and, except AccountText, stop at a 0 byte. They differ in how they group
 * bytes: one a byte, GBK pairs by lead byte, or fixed pairs. The number readers build
 * little-endian values, and the 64-bit ones build doubles. The writers copy bytes in and never
 * grow the field; PutSingleByteText leans on the frame's own index check for its end.
 */
#include "protocol/text_fields.h"

#include "platform/gbk.h"
#include "platform/run_time_error.h"
#include "platform/saturating.h"

namespace qv {

QString SingleByteText(const Frame& f, long first, long last) {
  QString out;
  for (long k = first; k <= last && f[k] != 0; ++k) out.append(QChar(gbk::DecodeSingle(f[k])));
  return out;
}

QString MixedGbkText(const Frame& f, long first, long last) {
  QString out;
  for (long k = first; k <= last && f[k] != 0; ++k) {
    const uint8_t b = f[k];
    if (b < 0x80) {
      out.append(QChar(b));
    } else if (k == last) {
      out.append(QChar(gbk::DecodeSingle(b)));  // a lead byte in the last place stands alone
    } else {
      // A byte of 0x80 or more before last is a lead byte, so the byte after it is taken as its
      // trail and skipped.
      out.append(QChar(gbk::DecodePair(b, f[k + 1])));
      ++k;
    }
  }
  return out;
}

QString DoubleByteText(const Frame& f, long first, long last) {
  QString out;
  // A pair is read only when both of its bytes lie inside the field, so a field of odd length
  // never reads its last byte. For example, 72..79 gives four characters.
  for (long k = first; k + 1 <= last && f[k] != 0; k += 2)
    out.append(QChar(gbk::DecodePair(f[k], f[k + 1])));
  return out;
}

QString AccountText(const Frame& f, long first, long last) {
  QByteArray bytes;
  // Every byte of the field goes to gbk::Decode, including any after the first 0.
  for (long k = first; k <= last; ++k) bytes.append(static_cast<char>(f[k]));
  return gbk::Decode(bytes);
}

double U64AsDouble(const Frame& f, long first) {
  double v = 0;
  // Builds the value from the top byte down. Bytes 01 02 00 00 00 00 00 00 give 0x0201 = 513.
  // Above 2^53, the double no longer keeps every bit.
  for (long k = first + 7; k >= first; --k) v = v * 256 + f[k];
  return v;
}

uint64_t SaturatedU64(double v) { return SaturatedCast<uint64_t>(v); }

double SignedLE64AsDouble(const Frame& f, long first) {
  if (!(f[first + 7] & 0x80)) return U64AsDouble(f, first);
  double v = 0;
  // For a negative value, it sums the complemented bytes and then gives -(v + 1): all bytes FF
  // give v = 0, so the result is -1.
  for (long k = first + 7; k >= first; --k) v = v * 256 + (255 - f[k]);
  return -(v + 1);
}

QByteArray RawText(const Frame& f, long first, long last) {
  QByteArray out;
  for (long k = first; k <= last && f[k] != 0; ++k) out.append(static_cast<char>(f[k]));
  return out;
}

void PutRawText(Frame& f, long first, long last, const QByteArray& bytes) {
  // Stops at whichever comes first, the end of the bytes or the field's last byte; the rest of the
  // field is left as it was.
  for (long k = 0; k < bytes.size() && first + k <= last; ++k)
    f[first + k] = static_cast<uint8_t>(bytes[static_cast<qsizetype>(k)]);
}

void PutSingleByteText(Frame& f, long first, const QString& text) {
  for (qsizetype k = 0; k < text.size(); ++k) {
    const uint16_t code = gbk::CharCode(text[k].unicode());
    // The check runs before the byte is written, so the bytes before the bad character are already
    // in the frame.
    if (code > 0xFF) throw RunTimeError(ErrNo::InvalidCall, "double-byte character in login text");
    f[first + static_cast<long>(k)] = static_cast<uint8_t>(code);  // checked: past 271 is an error
  }
}

void PutLE(Frame& f, long first, int n, uint64_t v) {
  // Writes the lowest byte first: PutLE(f, 16, 4, 0x12345678) gives 78 56 34 12 at 16..19.
  for (int k = 0; k < n; ++k) f[first + k] = static_cast<uint8_t>(v >> (8 * k));
}

uint64_t ReadLE(const Frame& f, long first, int n) {
  uint64_t v = 0;
  // Reads from the highest byte down, so ReadLE inverts PutLE for the same n.
  for (int k = n - 1; k >= 0; --k) v = (v << 8) | f[first + k];
  return v;
}

}  // namespace qv
