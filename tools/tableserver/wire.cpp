#include "wire.h"

#include <algorithm>
#include <cstdio>

namespace qts {

Frame NewFrame(int id, int seatBit) {
  Frame f{};
  f[2] = static_cast<uint8_t>((id >> 8) & 0xFF);
  f[3] = static_cast<uint8_t>(id & 0xFF);
  f[6] = static_cast<uint8_t>(seatBit);
  return f;
}

void SetValue(Frame& f, int i, int v) {
  f[8 + 2 * i] = static_cast<uint8_t>((v >> 8) & 0xFF);
  f[9 + 2 * i] = static_cast<uint8_t>(v & 0xFF);
}

int ValueWord(const Frame& f, int i) {
  return static_cast<int16_t>(static_cast<uint16_t>(f[8 + 2 * i] << 8 | f[9 + 2 * i]));
}

void PutText(Frame& f, int at, int width, const std::string& bytes) {
  for (int i = 0; i < width && i < static_cast<int>(bytes.size()); ++i) {
    f[at + i] = static_cast<uint8_t>(bytes[i]);
  }
}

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

bool ParseHex(const std::string& text, Frame& out) {
  if (text.size() != out.size() * 2) return false;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned v = 0;
    if (std::sscanf(text.c_str() + 2 * i, "%2x", &v) != 1) return false;
    out[i] = static_cast<uint8_t>(v);
  }
  return true;
}

ClientFrame Decode(const Frame& f) {
  ClientFrame c;
  c.id = f[2] << 8 | f[3];
  c.seat = f[6];
  c.token = f[7];
  for (int i = 0; i < 4; ++i) c.value[i] = static_cast<uint16_t>(f[8 + 2 * i] << 8 | f[9 + 2 * i]);
  c.byte16 = f[16];
  c.byte17 = f[17];
  for (int i = 16; i < 32 && f[i] != 0; ++i) c.name += static_cast<char>(f[i]);
  c.reconnectId = f[268] | f[269] << 8 | f[270] << 16 | static_cast<uint32_t>(f[271]) << 24;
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

Frame LoginReply(int result, int countdownSeconds) {
  Frame f = NewFrame(CMD_LOGIN);
  SetValue(f, 1, countdownSeconds & 0x0F);
  SetValue(f, 3, result);
  return f;
}

Frame ReconnectReply(bool ok) {
  Frame f = NewFrame(CMD_RECONNECT_REPLY);
  f[15] = ok ? 1 : 0;
  return f;
}

Frame UserName(int seatBit, const std::string& account) {
  Frame f = NewFrame(CMD_USER_NAME, seatBit);
  PutText(f, 16, 16, account);
  return f;
}

Frame UserInfo(int seatNibble, const UserRecord& u) {
  Frame f = NewFrame(CMD_USER_INFO, seatNibble);
  PutText(f, 16, 32, u.nickname);
  PutText(f, 48, 16, u.picture);
  f[64] = static_cast<uint8_t>(u.sex);
  PutLE(f, 96, 8, u.gold);
  PutText(f, 112, 16, u.levelTitle);
  PutText(f, 168, 16, u.account);
  PutText(f, 184, 24, u.tag);
  f[208] = 0;  // not ready
  f[209] = 0;  // no VIP level
  PutText(f, 210, 8, u.voice1);
  PutText(f, 218, 8, u.voice2);
  PutLE(f, 226, 8, u.userId);
  PutLE(f, 234, 4, 0);  // no wealth doubling
  f[255] = 1;           // the props plug-in stays out
  return f;
}

Frame Animation() {
  Frame f = NewFrame(CMD_ANIMATION);
  SetValue(f, 0, 2);
  return f;
}

Frame HandStart(int dealerBit, uint32_t reconnectId) {
  Frame f = NewFrame(CMD_CONTINUE, dealerBit);
  SetValue(f, 3, 2);
  PutLE(f, 268, 4, reconnectId & 0x7FFFFFFF);
  return f;
}

Frame ContinueQuestion() {
  Frame f = NewFrame(CMD_CONTINUE);
  SetValue(f, 3, 0);
  return f;
}

Frame Dealer(int dealerBit, int die0, int die1) {
  Frame f = NewFrame(CMD_DEALER, dealerBit);
  SetValue(f, 0, die0);
  SetValue(f, 1, die1);
  // No wild tile: the deal runs without the wild-tile turn state.
  return f;
}

Frame NewHand(int dealerBit, const std::array<int, 4>& dice) {
  Frame f = NewFrame(CMD_NEW_HAND, dealerBit);
  for (int i = 0; i < 4; ++i) SetValue(f, i, dice[i]);
  f[18] = 0;  // no dice doubling
  return f;
}

Frame Deal(int ownBit, const std::vector<Tile>& twelve) {
  Frame f = NewFrame(CMD_DEAL, ownBit);
  SetValue(f, 1, static_cast<int>(twelve.size()));
  for (size_t i = 0; i < twelve.size() && i < 12; ++i) {
    f[16 + 2 * i] = static_cast<uint8_t>(Rank(twelve[i]));
    f[17 + 2 * i] = static_cast<uint8_t>(SuitBit(twelve[i]));
  }
  return f;
}

Frame Draw(int seatBit, Tile shown) {
  Frame f = NewFrame(CMD_DRAW, seatBit);
  SetValue(f, 3, shown);
  return f;
}

Frame SortHand(int ownBit) { return NewFrame(CMD_SORT_HAND, ownBit); }

Frame Offer(int seatBit, int token, int ops, int seconds, const std::vector<Tile>& declarable) {
  Frame f = NewFrame(CMD_OFFER, seatBit);
  f[7] = static_cast<uint8_t>(token);
  SetValue(f, 0, ops);
  if (!declarable.empty()) {
    f[16] = 1;
    for (size_t i = 0; i < declarable.size() && i < 4; ++i) f[20 + i] = declarable[i];
  }
  f[36] = 0;  // no kong tile is withheld
  f[100] = static_cast<uint8_t>(seconds);
  return f;
}

Frame Discarded(int seatBit, Tile t, bool faceDownStood) {
  Frame f = NewFrame(CMD_DISCARD, seatBit);
  SetValue(f, 3, t);
  if (faceDownStood) {
    SetValue(f, 1, 1);  // one of the seat's stood tiles
    f[16] = 1;          // face down
    f[17] = 1;          // one stood tile leaves
  }
  return f;
}

Frame Operated(int seatBit, int op, const std::array<Tile, 3>& tiles, int stoodUsed) {
  Frame f = NewFrame(CMD_OPERATE, seatBit);
  SetValue(f, 0, op);
  for (int i = 0; i < 3; ++i) SetValue(f, i + 1, tiles[i]);
  f[17] = static_cast<uint8_t>(stoodUsed);
  return f;
}

Frame OpenTiles(int seatBit, const std::vector<Tile>& upToFour, const std::vector<Tile>* stoodList) {
  Frame f = NewFrame(CMD_TESK_CARD, seatBit);
  // The client takes them from the last value down.
  for (size_t j = 0; j < upToFour.size() && j < 4; ++j) SetValue(f, static_cast<int>(3 - j), upToFour[j]);
  if (stoodList && !stoodList->empty()) {
    f[16] = static_cast<uint8_t>(stoodList->size());
    for (size_t i = 0; i < stoodList->size() && i < 4; ++i) f[17 + i] = (*stoodList)[i];
  }
  return f;
}

Frame Settle(int seatBit, int64_t total) {
  Frame f = NewFrame(CMD_SETTLE, seatBit);
  SetValue(f, 1, 1);  // the total stands as sent
  PutLE(f, 16, 8, static_cast<uint64_t>(total));
  return f;
}

namespace {
void PutList(Frame& f, int countAt, const std::vector<Tile>& tiles, size_t limit) {
  const size_t n = std::min(tiles.size(), limit);
  f[countAt] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) f[countAt + 1 + i] = tiles[i];
}
}  // namespace

Frame Result(int seatBit, const ResultRow& row, const ResultRow* record) {
  Frame f = NewFrame(CMD_RESULT, seatBit);
  SetValue(f, 0, (row.baseStake >> 8) & 0x7F);
  SetValue(f, 1, row.baseStake & 0xFF);
  SetValue(f, 3, 1);  // gold coins
  f[17] = row.winner ? 1 : 0;
  for (int i = 0; i < 10; ++i) f[18 + i] = row.items[i];
  PutLE(f, 33, 8, static_cast<uint64_t>(row.handScore));
  PutText(f, 41, 16, row.levelTitle);
  PutLE(f, 57, 8, row.subtotal);
  if (record) {
    PutList(f, 66, record->concealedKongs, 4);
    PutList(f, 71, record->exposedKongs, 4);
    PutList(f, 76, record->pengs, 4);
    PutList(f, 81, record->handTiles, 14);
  }
  PutText(f, 235, 21, row.resultText);
  return f;
}

Frame Ready(const std::string& account) {
  Frame f = NewFrame(CMD_READY);
  SetValue(f, 3, 1);
  PutText(f, 16, 16, account);
  return f;
}

Frame SessionEnd(const std::string& reasonGbk) {
  Frame f = NewFrame(CMD_OTHER_EXIT);
  PutText(f, 16, 199, reasonGbk);
  return f;
}

}  // namespace build
}  // namespace qts
