// Decoding of the user record that message 20 carries.
#include "platform/gbk.h"
#include "session/user_detail.h"

namespace qv {

// Reads bytes first..last inclusive, stopping at the first zero; each byte is decoded on its own.
QString SingleByteText(const Frame& f, long first, long last) {
  QString out;
  for (long k = first; k <= last && f[k] != 0; ++k) out.append(QChar(gbk::DecodeSingle(f[k])));
  return out;
}

// Bytes below 0x80 are taken as they are. Any other byte starts a GBK pair with the byte after it,
// and both are consumed. For 0x41, 0xB0, 0xA1, 0x00 this gives 'A', then one character from the
// pair, then stops.
QString MixedGbkText(const Frame& f, long first, long last) {
  QString out;
  for (long k = first; k <= last && f[k] != 0; ++k) {
    const uint8_t b = f[k];
    if (b < 0x80) {
      out.append(QChar(b));
    } else if (k == last) {
      out.append(QChar(gbk::DecodeSingle(b)));  // a lead byte in the last place stands alone
    } else {
      out.append(QChar(gbk::DecodePair(b, f[k + 1])));
      // The second byte of the pair is skipped here even if it is zero.
      ++k;
    }
  }
  return out;
}

// Steps two bytes at a time and stops when a pair's first byte is zero. An odd last byte is
// dropped, so the range 72..79 yields at most four characters.
QString DoubleByteText(const Frame& f, long first, long last) {
  QString out;
  for (long k = first; k + 1 <= last && f[k] != 0; k += 2) out.append(QChar(gbk::DecodePair(f[k], f[k + 1])));
  return out;
}

// Unlike the readers above, this does not stop at a zero byte: every byte in the range goes to
// gbk::Decode.
QString AccountText(const Frame& f, long first, long last) {
  QByteArray bytes;
  for (long k = first; k <= last; ++k) bytes.append(static_cast<char>(f[k]));
  return gbk::Decode(bytes);
}

// Little-endian: the byte at first+7 is the most significant and is folded in first. The bytes
// 0x10, 0x27 followed by six zeros give 10000. Values above 2^53 round to the nearest double.
double U64AsDouble(const Frame& f, long first) {
  double v = 0;
  for (long k = first + 7; k >= first; --k) v = v * 256 + f[k];
  return v;
}

namespace {
// A count the server writes as 32 bits; read as two's complement, so a count
// past 2^31 shows negative instead of failing.
int32_t I32(const Frame& f, long first) { return static_cast<int32_t>(ReadU32LE(f, first)); }
}  // namespace

// Fields sit at fixed offsets that are not read in offset order. The frame must hold at least
// index 233 (userId spans 226..233).
void ParseDetailInfo(UserDetail& d, const Frame& f) {
  d.uid = AccountText(f, 168, 183);
  d.username = MixedGbkText(f, 16, 47);
  d.pic = SingleByteText(f, 48, 63);
  if (d.pic.isEmpty()) d.pic = QStringLiteral("m1");
  d.sex = f[64];
  d.location = DoubleByteText(f, 72, 79);
  d.points = U64AsDouble(f, 80);
  d.memberLevel = U64AsDouble(f, 88);
  d.gold = U64AsDouble(f, 96);
  d.roomCode = U64AsDouble(f, 144);
  d.levelTitle = DoubleByteText(f, 112, 127);
  d.loginCount = I32(f, 152);
  d.dropCount = I32(f, 156);
  d.winCount = I32(f, 160);
  d.loseCount = I32(f, 164);
  d.tag = DoubleByteText(f, 184, 207);
  d.voice1 = SingleByteText(f, 210, 217);
  d.voice2 = SingleByteText(f, 218, 225);
  d.userId = U64AsDouble(f, 226);
  // The vip byte sits between the tag (ending at 207) and voice1 (starting at 210).
  d.vip = f[209];
}

}  // namespace qv
