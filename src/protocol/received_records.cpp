/*
 * Converts three received records (a seat's user record, the settlement total and a settlement
 * row) between frames and structs. Each Decode reads the header with DecodeHeader and then fixed
 * byte offsets through the text_fields readers. Each Encode writes the header with PutHeader and
 * puts the same fields back at the same offsets. The 64-bit fields are held as doubles, so Encode
 * saturates them back into integers. The helpers in the unnamed namespace handle GBK writing,
 * signed score bits, the result text and the tile lists.
 */
#include "protocol/received_records.h"

#include "platform/gbk.h"
#include "platform/saturating.h"
#include "protocol/text_fields.h"

namespace qv::msg {

namespace {
// A count the server writes as 32 bits; read as two's complement, so a count
// past 2^31 shows negative instead of failing.
int32_t I32(const Frame& f, long first) { return static_cast<int32_t>(ReadU32LE(f, first)); }

// Clamps to the int64 range first, then reuses those bits as unsigned, so a loss is written as
// two's complement: -5.0 gives int64 -5, then 0xFFFFFFFFFFFFFFFB, and PutLE writes FB FF ... FF.
uint64_t I64BitsOf(double v) { return static_cast<uint64_t>(SaturatedCast<int64_t>(v)); }

void PutGbk(Frame& f, long first, long last, const QString& text) {
  // PutRawText writes no encoded byte past last, so text longer than the field is cut at its end.
  PutRawText(f, first, last, gbk::Encode(text));
}

// Unlike the other readers, this does not stop at a 0 byte; every byte of 235..255 becomes a
// character.
QString ResultTextOf(const Frame& f) {
  QString out;
  for (long k = 235; k <= 255; ++k) {
    const uint8_t b = f[k];
    if (b < 0x80) {
      out.append(QChar(b));
    } else {
      // A lead byte at 255 takes byte 256 as its trail and skips it, so the loop ends at 257.
      out.append(QChar(gbk::DecodePair(b, f[k + 1])));
      ++k;
    }
  }
  // Blanks only: the NULs stay.
  long first = 0, last = out.size() - 1;
  while (first <= last && out[first] == QChar(' ')) ++first;
  while (last >= first && out[last] == QChar(' ')) --last;
  // When every character is a blank, first passes last and mid gets length 0, giving an empty
  // string.
  return out.mid(first, last - first + 1);
}

template <long First>
void ReadTail(const Frame& f, TailBytes<First>& out) {
  // Copies the whole tail whatever the count byte says, so codes past the count are kept as sent.
  for (long k = 0; k < out.size(); ++k) out[k] = f[First + k];
}

// Writes a count and as many codes as the count says, clipped to the frame.
template <long First>
void PutList(Frame& f, uint8_t count, const TailBytes<First>& list) {
  // The count goes in the byte just before the list, so the 67 list's count sits at 66. With count
  // 3, codes 0..2 go to 67..69; a count above the list size still writes the count but stops at
  // the list's end.
  f[First - 1] = count;
  for (long k = 0; k < count && k < list.size(); ++k) f[First + k] = list[k];
}
}  // namespace

UserInfo UserInfo::Decode(const Frame& f) {
  UserInfo m;
  m.head = DecodeHeader(f);
  m.nickname = MixedGbkText(f, 16, 47);
  m.picture = SingleByteText(f, 48, 63);
  m.sex = f[64];
  m.location = DoubleByteText(f, 72, 79);
  m.points = U64AsDouble(f, 80);
  m.memberLevel = U64AsDouble(f, 88);
  m.gold = U64AsDouble(f, 96);
  m.levelTitle = DoubleByteText(f, 112, 127);
  m.roomCode = U64AsDouble(f, 144);
  // The four counts and the wealth multiple are read as signed 32-bit, unlike the 64-bit fields,
  // which are read as unsigned doubles.
  m.loginCount = I32(f, 152);
  m.dropCount = I32(f, 156);
  m.winCount = I32(f, 160);
  m.loseCount = I32(f, 164);
  m.account = AccountText(f, 168, 183);
  m.tag = DoubleByteText(f, 184, 207);
  m.ready = f[208];
  m.vip = f[209];
  m.voice1 = SingleByteText(f, 210, 217);
  m.voice2 = SingleByteText(f, 218, 225);
  m.userId = U64AsDouble(f, 226);
  m.wealthMultiple = I32(f, 234);
  m.noProps = f[255];
  return m;
}

Frame UserInfo::Encode() const {
  Frame f;
  PutHeader(f, head);
  PutGbk(f, 16, 47, nickname);
  PutGbk(f, 48, 63, picture);
  f[64] = sex;
  PutGbk(f, 72, 79, location);
  // Negative or NaN amounts are written as 0, and values at or above 2^64 as the largest 64-bit
  // value.
  PutLE(f, 80, 8, SaturatedU64(points));
  PutLE(f, 88, 8, SaturatedU64(memberLevel));
  PutLE(f, 96, 8, SaturatedU64(gold));
  PutGbk(f, 112, 127, levelTitle);
  PutLE(f, 144, 8, SaturatedU64(roomCode));
  PutLE(f, 152, 4, static_cast<uint32_t>(loginCount));
  PutLE(f, 156, 4, static_cast<uint32_t>(dropCount));
  PutLE(f, 160, 4, static_cast<uint32_t>(winCount));
  PutLE(f, 164, 4, static_cast<uint32_t>(loseCount));
  PutGbk(f, 168, 183, account);
  PutGbk(f, 184, 207, tag);
  f[208] = ready;
  f[209] = vip;
  PutGbk(f, 210, 217, voice1);
  PutGbk(f, 218, 225, voice2);
  PutLE(f, 226, 8, SaturatedU64(userId));
  PutLE(f, 234, 4, static_cast<uint32_t>(wealthMultiple));
  f[255] = noProps;
  return f;
}

SettleTotal SettleTotal::Decode(const Frame& f) {
  // The eight bytes are reinterpreted as signed, so a top bit of 1 gives a negative total.
  return {DecodeHeader(f), static_cast<int64_t>(ReadU64LE(f, 16))};
}

Frame SettleTotal::Encode() const {
  Frame f;
  PutHeader(f, head);
  PutLE(f, 16, 8, static_cast<uint64_t>(total));
  return f;
}

ResultRow ResultRow::Decode(const Frame& f) {
  ResultRow m;
  m.head = DecodeHeader(f);
  m.kindHigh = f[16];
  m.winner = f[17];
  // items is indexed 1..10, so item k is byte 17 + k: item 1 at 18, item 10 at 27.
  for (long k = 1; k <= 10; ++k) m.items[k] = f[17 + k];
  m.scoreNegative = f[28];
  m.capped = f[31];
  // The score is signed, unlike subtotal at 57, which is read unsigned.
  m.handScore = SignedLE64AsDouble(f, 33);
  m.levelTitle = DoubleByteText(f, 41, 56);
  m.subtotal = U64AsDouble(f, 57);
  m.concealedKongCount = f[66];
  m.exposedKongCount = f[71];
  m.pengCount = f[76];
  m.handCount = f[81];
  // The four lists are read here apart from their counts, which were taken above from the byte
  // before each list.
  ReadTail<67>(f, m.concealedKongs);
  ReadTail<72>(f, m.exposedKongs);
  ReadTail<77>(f, m.pengs);
  ReadTail<82>(f, m.handTiles);
  m.resultText = ResultTextOf(f);
  return m;
}

Frame ResultRow::Encode() const {
  Frame f;
  PutHeader(f, head);
  f[16] = kindHigh;
  f[17] = winner;
  for (long k = 1; k <= 10; ++k) f[17 + k] = items[k];
  f[28] = scoreNegative;
  f[31] = capped;
  PutLE(f, 33, 8, I64BitsOf(handScore));
  PutGbk(f, 41, 56, levelTitle);
  PutLE(f, 57, 8, SaturatedU64(subtotal));
  PutList<67>(f, concealedKongCount, concealedKongs);
  PutList<72>(f, exposedKongCount, exposedKongs);
  PutList<77>(f, pengCount, pengs);
  PutList<82>(f, handCount, handTiles);
  // Encode writes at most 21 bytes, 235..255, and PutRawText never reaches byte 256.
  PutGbk(f, 235, 255, resultText);
  return f;
}

}  // namespace qv::msg
