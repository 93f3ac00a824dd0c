#pragma once
// The 272-byte frames as the client reads them: builders for everything the
// server sends and a decoder for what the client sends, both on the protocol's
// message structs. Header words are
// big-endian; the client takes only their low byte (message 17 excepted).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/frame.h"
#include "tiles.h"

namespace qts {

using Frame = std::array<uint8_t, qv::kFrameSize>;

constexpr int SeatBit(int seat) { return 1 << seat; }

Frame NewFrame(int id, int seatBit = 0);
void SetValue(Frame& f, int i, int v);  // 16-bit big-endian at 8 + 2i
int ValueWord(const Frame& f, int i);   // signed 16-bit big-endian
void PutText(Frame& f, int at, int width, const std::string& bytes);
void PutLE(Frame& f, int at, int bytes, uint64_t v);
std::string Hex(const Frame& f);
bool ParseHex(const std::string& text, Frame& out);

// What the client sent, decoded.
struct ClientFrame {
  int id = 0;
  int seat = 0;                 // byte 6
  int token = 0;                // byte 7
  int value[4] = {0, 0, 0, 0};  // full 16-bit words
  uint8_t byte16 = 0, byte17 = 0;
  std::string name;          // login and reconnect: bytes 16.. up to 0 (16 at most)
  uint32_t reconnectId = 0;  // bytes 268..271
  Tile tile() const {
    return static_cast<Tile>(value[3] & 0xFF);
  }  // tile word of discards and operations
};
ClientFrame Decode(const Frame& f);

// Between this server's byte array and the protocol's checked frame.
qv::Frame ToProtocol(const Frame& f);
Frame FromProtocol(const qv::Frame& q);
std::string Describe(const Frame& f);  // one line for logs

// A seat's user record (message 20).
struct UserRecord {
  std::string account;   // single-byte, 16 at most
  std::string nickname;  // GBK bytes
  std::string picture = "m1";
  int sex = 1;
  uint64_t gold = 0;
  std::string levelTitle;  // GBK bytes, double-byte characters
  std::string tag;         // GBK bytes, double-byte characters
  std::string voice1 = "27", voice2 = "10";
  uint64_t userId = 0;
  uint8_t noProps = 1;  // byte 255: 1 keeps the props plug-in out
  uint8_t vip = 0;      // byte 209: member level, 0 = none
};

// The settlement row of one seat (message 17).
struct ResultRow {
  bool winner = false;
  uint8_t items[10] =
      {};  // score items 1..10 (lack of a suit, wait, dragon, kongs, discarder, ...)
  int64_t handScore = 0;
  uint64_t subtotal = 0;
  int baseStake = 0;
  std::string levelTitle;  // GBK
  std::string resultText;  // GBK
  // The winning hand, sent with the first row only.
  std::vector<Tile> concealedKongs, exposedKongs, pengs, handTiles;
};

namespace build {
// adPage: the advertisement page's address, Latin-1, at most kAdPageMax bytes.
Frame LoginReply(int result, int countdownSeconds, const std::string& adPage = {});
constexpr size_t kAdPageMax = 100;
Frame ReconnectReply(bool ok);
Frame UserName(int seatBit, const std::string& account);
Frame UserInfo(int seatNibble, const UserRecord& u);
Frame Animation();
Frame HandStart(int dealerBit, uint32_t reconnectId);
Frame ContinueQuestion();
Frame Dealer(int dealerBit, int die0, int die1);
Frame NewHand(int dealerBit, const std::array<int, 4>& dice);
Frame Deal(int ownBit, const std::vector<Tile>& twelve);
Frame Draw(int seatBit, Tile shown);  // 0 for another seat's hidden tile
Frame SortHand(int ownBit);
Frame Offer(int seatBit, int token, int ops, int seconds, const std::vector<Tile>& declarable);
Frame Discarded(int seatBit, Tile t, bool faceDownStood);
Frame Operated(int seatBit, int op, const std::array<Tile, 3>& tiles, int stoodUsed);
Frame OpenTiles(int seatBit, const std::vector<Tile>& upToFour, const std::vector<Tile>* stoodList);
Frame Settle(int seatBit, int64_t total);
// record: the row whose winning hand goes with this frame (the first row of a hand), or null.
Frame Result(int seatBit, const ResultRow& row, const ResultRow* record);
Frame Ready(const std::string& account);
Frame SessionEnd(const std::string& reasonGbk);
// A chat line as every seat hears it: the speaker's seat bit, the four words
// as the speaker sent them (kind, whisper target, 0x61 for the second phrase
// list, phrase or emoticon number), the text (GBK, cut to its 200 bytes) and
// the speaker's account name (16 bytes at most). No plug-in marker.
Frame Chat(int seatBit, const std::array<int, 4>& values, const std::string& textGbk,
           const std::string& account);
constexpr int kChatTextAt = 16, kChatTextBytes = 200, kChatAccountAt = 217, kChatAccountBytes = 16;
}  // namespace build

}  // namespace qts
