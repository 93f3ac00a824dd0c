// The match messages' decode and encode. Every count is clamped to the entries
// the frame can hold; Longs are signed 32-bit, so a value with its top bit set
// reads negative and the handlers' range checks see it.
#include "protocol/match_frames.h"

#include <algorithm>

#include "platform/gbk.h"
#include "protocol/text_fields.h"

namespace qv {

namespace {

// The most entries whose fields end by byte 271. 28 mine entries of 9 bytes from 17 end at 268,
// and 18 list entries of 14 bytes from 17 also end at 268. 6 sort rows of 36 bytes from 28 end at
// 243, and 4 table seats of 28 bytes from 28 end at 139.
constexpr int kMine74Max = 28;
constexpr int kList82Max = 18;
constexpr int kSort79Max = 6;
constexpr int kTable47Max = 4;

// A zeroed frame with only byte 3 set, so byte 2, the other header bytes and every unwritten field
// read as 0.
Frame Fresh(int id) {
  Frame f;
  f.fill(0);
  f[3] = static_cast<uint8_t>(id);
  return f;
}

// Four little-endian bytes read as signed, so FF FF FF FF gives -1. U16 stays within 0..65535.
int32_t Long(const Frame& f, long at) { return static_cast<int32_t>(ReadLE(f, at, 4)); }
int32_t U16(const Frame& f, long at) { return static_cast<int32_t>(ReadLE(f, at, 2)); }
void PutLong(Frame& f, long at, int32_t v) { PutLE(f, at, 4, static_cast<uint32_t>(v)); }
void PutGbk(Frame& f, long first, long last, const QString& text) {
  PutRawText(f, first, last, gbk::Encode(text));
}

}  // namespace

MatchRequestOut MatchRequestOut::Decode(const Frame& f) {
  MatchRequestOut r;
  r.id = f[3];
  r.cid = Long(f, 16);
  return r;
}
Frame MatchRequestOut::Encode() const {
  Frame f = Fresh(id);
  // The time request carries no cid; every other request writes it at byte 16.
  if (id != CMD_MATCH_TIME) PutLong(f, 16, cid);
  return f;
}

MatchSignUp72 MatchSignUp72::Decode(const Frame& f) {
  MatchSignUp72 r;
  r.id = Long(f, 16);
  r.start = Long(f, 20);
  r.result = f[24];
  // count and factor are read only when result is 1; otherwise they keep their initial values. The
  // text still starts at 31.
  if (r.result == 1) {
    r.count = std::min(U16(f, 25), 32767);
    r.factor = Long(f, 27);
  }
  r.text = MixedGbkText(f, 31, 255);
  return r;
}
Frame MatchSignUp72::Encode() const {
  Frame f = Fresh(CMD_MATCH_SIGNUP);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  f[24] = result;
  PutLE(f, 25, 2, static_cast<uint16_t>(count));
  PutLong(f, 27, factor);
  PutGbk(f, 31, 255, text);
  return f;
}

MatchWithdraw73 MatchWithdraw73::Decode(const Frame& f) {
  MatchWithdraw73 r;
  r.id = Long(f, 16);
  r.result = f[24];
  r.text = MixedGbkText(f, 25, 255);
  return r;
}
Frame MatchWithdraw73::Encode() const {
  Frame f = Fresh(CMD_MATCH_WITHDRAW);
  PutLong(f, 16, id);
  f[24] = result;
  PutGbk(f, 25, 255, text);
  return f;
}

MatchMine74 MatchMine74::Decode(const Frame& f) {
  MatchMine74 r;
  // The count byte can say up to 255, but only the first 28 entries are read.
  const int n = std::min<int>(f[16], kMine74Max);
  for (int k = 0; k < n; ++k)
    r.entries.push_back({Long(f, 17 + 9 * k), Long(f, 21 + 9 * k), f[25 + 9 * k]});
  return r;
}
Frame MatchMine74::Encode() const {
  Frame f = Fresh(CMD_MATCH_MINE);
  const int n = std::min<int>(static_cast<int>(entries.size()), kMine74Max);
  f[16] = static_cast<uint8_t>(n);
  for (int k = 0; k < n; ++k) {
    PutLong(f, 17 + 9 * k, entries[k].id);
    PutLong(f, 21 + 9 * k, entries[k].start);
    f[25 + 9 * k] = entries[k].state;
  }
  return f;
}

MatchState75 MatchState75::Decode(const Frame& f) {
  MatchState75 r;
  r.id = Long(f, 16);
  r.start = Long(f, 20);
  r.kind = f[24];
  r.text = MixedGbkText(f, 25, 255);
  return r;
}
Frame MatchState75::Encode() const {
  Frame f = Fresh(CMD_MATCH_STATE);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  f[24] = kind;
  PutGbk(f, 25, 255, text);
  return f;
}

MatchPlace77 MatchPlace77::Decode(const Frame& f) {
  MatchPlace77 r;
  // Kept so that Encode rebuilds the frame under the id it came with.
  r.msgId = f[3];
  r.id = Long(f, 16);
  r.start = Long(f, 20);
  r.place = Long(f, 24);
  r.score = Long(f, 28);
  return r;
}
Frame MatchPlace77::Encode() const {
  Frame f = Fresh(msgId);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  PutLong(f, 24, place);
  PutLong(f, 28, score);
  return f;
}

MatchSort79 MatchSort79::Decode(const Frame& f) {
  MatchSort79 r;
  r.id = Long(f, 16);
  r.start = Long(f, 20);
  r.first = U16(f, 24);
  // Row j has its nick at 28+36j..59+36j and its score at 60+36j; for example, row 1's nick is
  // 64..95 and its score 96.
  const int n = std::clamp(U16(f, 26), 0, kSort79Max);
  for (int j = 0; j < n; ++j)
    r.rows.push_back({MixedGbkText(f, 28 + 36 * j, 59 + 36 * j), Long(f, 60 + 36 * j)});
  return r;
}
Frame MatchSort79::Encode() const {
  Frame f = Fresh(CMD_MATCH_SORT);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  PutLE(f, 24, 2, static_cast<uint16_t>(first));
  const int n = std::min<int>(static_cast<int>(rows.size()), kSort79Max);
  PutLE(f, 26, 2, static_cast<uint16_t>(n));
  for (int j = 0; j < n; ++j) {
    PutGbk(f, 28 + 36 * j, 59 + 36 * j, rows[j].nick);
    PutLong(f, 60 + 36 * j, rows[j].score);
  }
  return f;
}

MatchConfig80 MatchConfig80::Decode(const Frame& f) {
  MatchConfig80 r;
  // md5 is bytes 16..47 and url bytes 48..255, both trimmed of surrounding whitespace.
  r.md5 = MixedGbkText(f, 16, 47).trimmed();
  r.url = MixedGbkText(f, 48, 255).trimmed();
  // The trailer follows the address's closing 0, wherever that is.
  long p = 48;
  while (p <= 255 && f[p] != 0) p += f[p] < 0x80 ? 1 : 2;
  // The trailer is read only when the walk ended on a 0 and the four roombase bytes fit in the
  // frame.
  if (p + 7 <= 271 && f[p] == 0) {
    r.hasTrailer = true;
    r.session = f[p + 1];
    r.direction = f[p + 2];
    r.vip = f[p + 3];
    r.roombase = static_cast<uint32_t>(ReadLE(f, p + 4, 4));
  }
  return r;
}
Frame MatchConfig80::Encode() const {
  Frame f = Fresh(CMD_MATCH_CONFIG);
  PutGbk(f, 16, 47, md5);
  // Capped at 207 bytes, so the closing 0 is at most byte 255 and the trailer ends by byte 262.
  const QByteArray url8 = gbk::Encode(url).left(207);
  PutRawText(f, 48, 255, url8);
  const long p = 48 + url8.size();
  if (hasTrailer && p + 7 <= 271) {
    f[p] = 0;
    f[p + 1] = session;
    f[p + 2] = static_cast<uint8_t>(direction);
    f[p + 3] = vip;
    PutLE(f, p + 4, 4, roombase);
  }
  return f;
}

MatchTime81 MatchTime81::Decode(const Frame& f) { return {Long(f, 16)}; }
Frame MatchTime81::Encode() const {
  Frame f = Fresh(CMD_MATCH_TIME);
  PutLong(f, 16, serverTime);
  return f;
}

MatchList82 MatchList82::Decode(const Frame& f) {
  MatchList82 r;
  const int n = std::min<int>(f[16], kList82Max);
  // Entry k holds the id, start and duration Longs at 17+14k, 21+14k and 25+14k, then a signed
  // 16-bit prizeRate at 29+14k.
  for (int k = 0; k < n; ++k)
    r.entries.push_back({Long(f, 17 + 14 * k), Long(f, 21 + 14 * k), Long(f, 25 + 14 * k),
                         static_cast<int16_t>(ReadLE(f, 29 + 14 * k, 2))});
  return r;
}
Frame MatchList82::Encode() const {
  Frame f = Fresh(CMD_MATCH_LIST);
  const int n = std::min<int>(static_cast<int>(entries.size()), kList82Max);
  f[16] = static_cast<uint8_t>(n);
  for (int k = 0; k < n; ++k) {
    PutLong(f, 17 + 14 * k, entries[k].id);
    PutLong(f, 21 + 14 * k, entries[k].start);
    PutLong(f, 25 + 14 * k, entries[k].duration);
    PutLE(f, 29 + 14 * k, 2, static_cast<uint16_t>(entries[k].prizeRate));
  }
  return f;
}

MatchNext83 MatchNext83::Decode(const Frame& f) { return {Long(f, 16), Long(f, 20), Long(f, 24)}; }
Frame MatchNext83::Encode() const {
  Frame f = Fresh(CMD_MATCH_NEXT);
  PutLong(f, 16, id);
  PutLong(f, 20, nextStart);
  PutLong(f, 24, duration);
  return f;
}

MatchSigns87 MatchSigns87::Decode(const Frame& f) {
  // count is capped at 32767, as in message 72.
  return {Long(f, 16), Long(f, 20), std::min(U16(f, 24), 32767), Long(f, 26)};
}
Frame MatchSigns87::Encode() const {
  Frame f = Fresh(CMD_MATCH_SIGNS);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  PutLE(f, 24, 2, static_cast<uint16_t>(count));
  PutLong(f, 26, factor);
  return f;
}

MatchFactor88 MatchFactor88::Decode(const Frame& f) {
  return {Long(f, 16), Long(f, 20), Long(f, 24)};
}
Frame MatchFactor88::Encode() const {
  Frame f = Fresh(CMD_MATCH_FACTOR);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  PutLong(f, 24, factor);
  return f;
}

MatchChampion89 MatchChampion89::Decode(const Frame& f) {
  // nick fills bytes 24..55 and prize bytes 56..255.
  return {Long(f, 16), Long(f, 20), MixedGbkText(f, 24, 55), MixedGbkText(f, 56, 255)};
}
Frame MatchChampion89::Encode() const {
  Frame f = Fresh(CMD_MATCH_CHAMPION);
  PutLong(f, 16, id);
  PutLong(f, 20, start);
  PutGbk(f, 24, 55, nick);
  PutGbk(f, 56, 255, prize);
  return f;
}

// A negative lead reads as 0.
MatchAutoSign90 MatchAutoSign90::Decode(const Frame& f) { return {std::max(Long(f, 16), 0)}; }
Frame MatchAutoSign90::Encode() const {
  Frame f = Fresh(CMD_MATCH_AUTOSIGN);
  PutLong(f, 16, lead);
  return f;
}

MatchCoins91 MatchCoins91::Decode(const Frame& f) {
  MatchCoins91 r;
  // The id byte is kept, so one struct decodes and re-encodes both 91 and 92.
  r.msgId = f[3];
  r.sign = f[16];
  r.amount = U64AsDouble(f, 17);
  // Message 92 carries its text in 25..41 through AccountText; others use 25..255. Encode writes
  // the same ranges.
  r.text = r.msgId == 92 ? AccountText(f, 25, 41) : MixedGbkText(f, 25, 255);
  return r;
}
Frame MatchCoins91::Encode() const {
  Frame f = Fresh(msgId);
  f[16] = sign;
  PutLE(f, 17, 8, SaturatedU64(amount));
  PutGbk(f, 25, msgId == 92 ? 41 : 255, text);
  return f;
}

MatchNews93 MatchNews93::Decode(const Frame& f) { return {MixedGbkText(f, 16, 255)}; }
Frame MatchNews93::Encode() const {
  Frame f = Fresh(CMD_CHIP);
  PutGbk(f, 16, 255, text);
  return f;
}

MatchTable47 MatchTable47::Decode(const Frame& f) {
  MatchTable47 r;
  r.v = Long(f, 16);
  // The seat count is a signed 32-bit word at 24, clamped to 0..4, so a negative count gives no
  // seats. Seat k has its name at 28+28k..43+28k, its score at 48+28k and its sort at 52+28k.
  // Bytes 44+28k..47+28k are not read.
  const int c = std::clamp(Long(f, 24), 0, kTable47Max);
  for (int k = 0; k < c; ++k)
    r.seats.push_back(
        {SingleByteText(f, 28 + 28 * k, 43 + 28 * k), Long(f, 48 + 28 * k), Long(f, 52 + 28 * k)});
  return r;
}
Frame MatchTable47::Encode() const {
  Frame f = Fresh(CMD_MATCH_TABLE);
  PutLong(f, 16, v);
  const int c = std::min<int>(static_cast<int>(seats.size()), kTable47Max);
  PutLong(f, 24, c);
  for (int k = 0; k < c; ++k) {
    // Names are written as Latin-1 bytes, not through the GBK encoder the other text fields use.
    PutRawText(f, 28 + 28 * k, 43 + 28 * k, seats[k].name.toLatin1());
    PutLong(f, 48 + 28 * k, seats[k].score);
    PutLong(f, 52 + 28 * k, seats[k].sort);
  }
  return f;
}

}  // namespace qv
