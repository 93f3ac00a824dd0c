/*
 * Converts between this server's raw frames and the protocol library's message structs. Each
 * builder fills a header and message fields, encodes the struct and copies the result back. Decode
 * reads one client frame through two message views at once. The byte helpers and Chat write frames
 * directly, and Hex and Describe render them for logs.
 */
#include "wire.h"

#include <algorithm>
#include <cstdio>

#include "platform/gbk.h"
#include "protocol/received_play.h"
#include "protocol/received_records.h"
#include "protocol/received_session.h"
#include "protocol/sent.h"

namespace qts {

// The id goes big-endian into bytes 2 and 3 and the seat bit into byte 6; every other byte is
// zero.
Frame NewFrame(int id, int seatBit) {
  Frame f{};
  f[2] = static_cast<uint8_t>((id >> 8) & 0xFF);
  f[3] = static_cast<uint8_t>(id & 0xFF);
  f[6] = static_cast<uint8_t>(seatBit);
  return f;
}

// Only the low 16 bits are kept: SetValue(f, 1, 0x1234) puts 0x12 in byte 10 and 0x34 in byte 11.
void SetValue(Frame& f, int i, int v) {
  f[8 + 2 * i] = static_cast<uint8_t>((v >> 8) & 0xFF);
  f[9 + 2 * i] = static_cast<uint8_t>(v & 0xFF);
}

int ValueWord(const Frame& f, int i) {
  // The word is sign-extended, so bytes FF FE read as -2.
  return static_cast<int16_t>(static_cast<uint16_t>(f[8 + 2 * i] << 8 | f[9 + 2 * i]));
}

// At most width bytes are copied and no terminator is added; bytes past a shorter text stay as
// they were.
void PutText(Frame& f, int at, int width, const std::string& bytes) {
  for (int i = 0; i < width && i < static_cast<int>(bytes.size()); ++i) {
    f[at + i] = static_cast<uint8_t>(bytes[i]);
  }
}

// Little-endian: PutLE(f, at, 2, 0x0102) writes 02 then 01.
void PutLE(Frame& f, int at, int bytes, uint64_t v) {
  for (int i = 0; i < bytes; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string Hex(const Frame& f) {
  std::string s;
  s.reserve(f.size() * 2);
  char buf[3];
  for (uint8_t b : f) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    s += buf;
  }
  return s;
}

// The text must be exactly two hex digits per byte; any pair that does not parse fails the whole
// frame.
bool ParseHex(const std::string& text, Frame& out) {
  if (text.size() != out.size() * 2) return false;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned v = 0;
    if (std::sscanf(text.c_str() + 2 * i, "%2x", &v) != 1) return false;
    out[i] = static_cast<uint8_t>(v);
  }
  return true;
}

qv::Frame ToProtocol(const Frame& f) {
  qv::Frame q;
  for (long k = 0; k < qv::kFrameSize; ++k) q[k] = f[static_cast<size_t>(k)];
  return q;
}

Frame FromProtocol(const qv::Frame& q) {
  Frame f{};
  for (long k = 0; k < qv::kFrameSize; ++k) f[static_cast<size_t>(k)] = q[k];
  return f;
}

// The same bytes are read both as a play and as a reconnect request, so name and reconnectId are
// filled for every frame. Values pass through uint16_t, so a word of -1 arrives as 65535.
ClientFrame Decode(const Frame& f) {
  const qv::Frame q = ToProtocol(f);
  const qv::msg::Play play = qv::msg::Play::Decode(q);
  const qv::msg::ReconnectRequest login = qv::msg::ReconnectRequest::Decode(q);
  ClientFrame c;
  c.id = static_cast<uint16_t>(play.head.id);
  c.seat = play.head.seat;
  c.token = play.head.token;
  for (int i = 0; i < 4; ++i) c.value[i] = static_cast<uint16_t>(play.head.Value[i]);
  c.byte16 = play.declare;
  c.byte17 = play.count;
  c.name = login.user.toLatin1().toStdString();
  c.reconnectId = login.reconId;
  return c;
}

std::string Describe(const Frame& f) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "id=%d seat=%d token=%d v=%d,%d,%d,%d b16=%d b17=%d seq=%02x%02x",
                f[2] << 8 | f[3], f[6], f[7], ValueWord(f, 0), ValueWord(f, 1), ValueWord(f, 2),
                ValueWord(f, 3), f[16], f[17], f[260], f[261]);
  return buf;
}

namespace build {

using namespace qv;

namespace {
// Values fill from the first word on; any word not listed keeps its default.
CmdInfo Head(int id, int seatBit, std::initializer_list<int> values = {}) {
  CmdInfo h;
  h.id = static_cast<int16_t>(id);
  h.seat = static_cast<uint8_t>(seatBit);
  int i = 0;
  for (int v : values) h.Value[i++] = static_cast<int16_t>(v);
  return h;
}

// Text fields are held as QString, so GBK bytes are decoded here for the struct to encode again;
// Latin1 maps byte for byte.
QString Gbk(const std::string& bytes) { return gbk::Decode(QByteArray::fromStdString(bytes)); }
QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(QByteArray::fromStdString(bytes));
}

// Up to limit codes of a list after its count.
template <long First>
uint8_t PutList(msg::TailBytes<First>& out, const std::vector<Tile>& tiles, size_t limit) {
  // The returned count is the number written, capped at limit.
  const size_t n = std::min(tiles.size(), limit);
  for (size_t i = 0; i < n; ++i) out[static_cast<long>(i)] = tiles[i];
  return static_cast<uint8_t>(n);
}
}  // namespace

Frame LoginReply(int result, int countdownSeconds, const std::string& adPage) {
  return FromProtocol(
      msg::LoginReply{Head(CMD_LOGIN, 0, {0, countdownSeconds & 0x0F, 0, result}),
                      QString::fromLatin1(adPage.data(), static_cast<qsizetype>(adPage.size()))}
          .Encode());
}

Frame ReconnectReply(bool ok) {
  return FromProtocol(
      msg::ReconnectReply{Head(CMD_RECONNECT_REPLY, 0, {0, 0, 0, ok ? 1 : 0})}.Encode());
}

Frame UserName(int seatBit, const std::string& account) {
  return FromProtocol(
      msg::UserName{Head(CMD_USER_NAME, seatBit), Latin1(account.substr(0, 16))}.Encode());
}

Frame UserInfo(int seatNibble, const UserRecord& u) {
  msg::UserInfo m;
  m.head = Head(CMD_USER_INFO, seatNibble);
  m.nickname = Gbk(u.nickname);
  m.picture = Latin1(u.picture);
  m.sex = static_cast<uint8_t>(u.sex);
  m.gold = static_cast<double>(u.gold);
  m.levelTitle = Gbk(u.levelTitle);
  m.account = Latin1(u.account);
  m.tag = Gbk(u.tag);
  m.ready = 0;  // not ready
  m.vip = u.vip;
  m.voice1 = Latin1(u.voice1);
  m.voice2 = Latin1(u.voice2);
  m.userId = static_cast<double>(u.userId);
  m.wealthMultiple = 0;  // no wealth doubling
  m.noProps = u.noProps;
  return FromProtocol(m.Encode());
}

Frame Animation() { return FromProtocol(msg::HeaderOnly{Head(CMD_ANIMATION, 0, {2})}.Encode()); }

Frame HandStart(int dealerBit, uint32_t reconnectId) {
  return FromProtocol(
      msg::ContinueMsg{Head(CMD_CONTINUE, dealerBit, {0, 0, 0, 2}), 0, reconnectId & 0x7FFFFFFF}
          .Encode());
}

Frame ContinueQuestion() {
  return FromProtocol(msg::ContinueMsg{Head(CMD_CONTINUE, 0, {0, 0, 0, 0}), 0, 0}.Encode());
}

Frame Dealer(int dealerBit, int die0, int die1) {
  // No wild tile: the deal runs without the wild-tile turn state.
  return FromProtocol(msg::HeaderOnly{Head(CMD_DEALER, dealerBit, {die0, die1})}.Encode());
}

Frame NewHand(int dealerBit, const std::array<int, 4>& dice) {
  // No dice doubling.
  return FromProtocol(
      msg::NewHand{Head(CMD_NEW_HAND, dealerBit, {dice[0], dice[1], dice[2], dice[3]}), 0}
          .Encode());
}

Frame Deal(int ownBit, const std::vector<Tile>& twelve) {
  msg::Deal m{Head(CMD_DEAL, ownBit, {0, static_cast<int>(twelve.size())}), {}};
  // Value 1 carries the count; at most 12 tiles are written, each rebuilt from its suit bit and
  // rank.
  for (size_t i = 0; i < twelve.size() && i < 12; ++i)
    m.tiles[static_cast<long>(i)] = static_cast<int16_t>(SuitBit(twelve[i]) * 16 + Rank(twelve[i]));
  return FromProtocol(m.Encode());
}

Frame Draw(int seatBit, Tile shown) {
  // The shown tile sits in the last value word; 0 leaves it hidden.
  return FromProtocol(msg::HeaderOnly{Head(CMD_DRAW, seatBit, {0, 0, 0, shown})}.Encode());
}

Frame SortHand(int ownBit) {
  return FromProtocol(msg::HeaderOnly{Head(CMD_SORT_HAND, ownBit)}.Encode());
}

Frame Offer(int seatBit, int token, int ops, int seconds, const std::vector<Tile>& declarable) {
  msg::Offer m;
  m.head = Head(CMD_OFFER, seatBit, {ops});
  // Head does not set the token, so it is written afterwards. The declare flag is set only when
  // there is something to declare, with at most four tiles.
  m.head.token = static_cast<uint8_t>(token);
  if (!declarable.empty()) {
    m.declare = 1;
    for (size_t i = 0; i < declarable.size() && i < 4; ++i)
      m.declarable[static_cast<long>(i)] = declarable[i];
  }
  m.kongCount = 0;  // no kong tile is withheld
  m.seconds = static_cast<uint8_t>(seconds);
  return FromProtocol(m.Encode());
}

Frame Discarded(int seatBit, Tile t, bool faceDownStood) {
  // A face-down discard is one of the seat's stood tiles, and one stood tile leaves.
  msg::Discarded m{Head(CMD_DISCARD, seatBit, {0, faceDownStood ? 1 : 0, 0, t}), 0, 0};
  if (faceDownStood) m.faceDown = m.stoodLeaves = 1;
  return FromProtocol(m.Encode());
}

Frame Operated(int seatBit, int op, const std::array<Tile, 3>& tiles, int stoodUsed) {
  return FromProtocol(msg::Operated{Head(CMD_OPERATE, seatBit, {op, tiles[0], tiles[1], tiles[2]}),
                                    static_cast<uint8_t>(stoodUsed)}
                          .Encode());
}

Frame OpenTiles(int seatBit, const std::vector<Tile>& upToFour,
                const std::vector<Tile>* stoodList) {
  msg::OpenTiles m;
  m.head = Head(CMD_TESK_CARD, seatBit);
  // The client takes them from the last value down.
  for (size_t j = 0; j < upToFour.size() && j < 4; ++j)
    m.head.Value[static_cast<long>(3 - j)] = upToFour[j];
  if (stoodList && !stoodList->empty()) {
    m.stoodCount = static_cast<uint8_t>(stoodList->size());
    for (size_t i = 0; i < stoodList->size() && i < 4; ++i)
      m.stood[static_cast<long>(i)] = (*stoodList)[i];
  }
  return FromProtocol(m.Encode());
}

Frame Settle(int seatBit, int64_t total) {
  // Value(1) 1: the total stands as sent.
  return FromProtocol(msg::SettleTotal{Head(CMD_SETTLE, seatBit, {0, 1}), total}.Encode());
}

Frame Result(int seatBit, const ResultRow& row, const ResultRow* record) {
  msg::ResultRow m;
  m.head = Head(CMD_RESULT, seatBit,
                {(row.baseStake >> 8) & 0x7F, row.baseStake & 0xFF, 0, 1});  // gold coins
  m.winner = row.winner ? 1 : 0;
  // Item i of the row goes to slot i + 1 of the message.
  for (long i = 0; i < 10; ++i) m.items[i + 1] = row.items[i];
  m.handScore = static_cast<double>(row.handScore);
  m.levelTitle = Gbk(row.levelTitle);
  m.subtotal = static_cast<double>(row.subtotal);
  if (record) {
    // Kong and peng lists are cut to four tiles and the hand to fourteen.
    m.concealedKongCount = PutList<67>(m.concealedKongs, record->concealedKongs, 4);
    m.exposedKongCount = PutList<72>(m.exposedKongs, record->exposedKongs, 4);
    m.pengCount = PutList<77>(m.pengs, record->pengs, 4);
    m.handCount = PutList<82>(m.handTiles, record->handTiles, 14);
  }
  m.resultText = Gbk(row.resultText);
  return FromProtocol(m.Encode());
}

Frame Ready(const std::string& account) {
  return FromProtocol(
      msg::ReadyMark{Head(CMD_READY, 0, {0, 0, 0, 1}), Latin1(account.substr(0, 16))}.Encode());
}

Frame SessionEnd(const std::string& reasonGbk) {
  return FromProtocol(
      msg::SessionEnd{Head(CMD_OTHER_EXIT, 0), Gbk(reasonGbk.substr(0, 199))}.Encode());
}

Frame Chat(int seatBit, const std::array<int, 4>& values, const std::string& textGbk,
           const std::string& account) {
  // Built byte by byte rather than through a message struct; PutText's widths cut the text to 200
  // bytes and the account to 16.
  Frame f = NewFrame(CMD_CHAT, seatBit);
  for (int i = 0; i < 4; ++i) SetValue(f, i, values[static_cast<size_t>(i)]);
  PutText(f, kChatTextAt, kChatTextBytes, textGbk);
  PutText(f, kChatAccountAt, kChatAccountBytes, account);
  return f;
}

}  // namespace build
}  // namespace qts
