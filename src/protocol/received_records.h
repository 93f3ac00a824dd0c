#pragma once
// Received records: a seat's user record (20), the settlement total (9) and
// a settlement row (17).
#include <QString>
#include <cstdint>

#include "protocol/frame.h"
#include "protocol/received_play.h"

namespace qv::msg {

struct UserInfo {
  CmdInfo head;
  QString nickname;                              // 16..47, mixed GBK
  QString picture;                               // 48..63, single-byte
  uint8_t sex = 0;                               // 64
  QString location;                              // 72..79, double-byte
  double points = 0, memberLevel = 0, gold = 0;  // 80, 88, 96: 64-bit little-endian
  QString levelTitle;                            // 112..127, double-byte
  double roomCode = 0;                           // 144
  int32_t loginCount = 0, dropCount = 0, winCount = 0, loseCount = 0;  // 152, 156, 160, 164
  QString account;                                                     // 168..183, single-byte
  QString tag;                                                         // 184..207, double-byte
  uint8_t ready = 0;                                                   // 208
  uint8_t vip = 0;                                                     // 209
  QString voice1, voice2;      // 210..217, 218..225, single-byte
  double userId = 0;           // 226
  int32_t wealthMultiple = 0;  // 234..237
  uint8_t noProps = 0;         // 255: 1 keeps the props plug-in out
  static UserInfo Decode(const Frame& f);
  Frame Encode() const;
};

struct SettleTotal {
  CmdInfo head;       // Value(1) 0: the total is a loss
  int64_t total = 0;  // 16..23, as sent
  static SettleTotal Decode(const Frame& f);
  Frame Encode() const;
};

struct ResultRow {
  CmdInfo head;  // signed words: Value(0) * 256 + Value(1) the base stake, Value(3) the currency
  uint8_t kindHigh = 0;                // 16
  uint8_t winner = 0;                  // 17
  CheckedArray<uint8_t, 1, 10> items;  // 18..27
  uint8_t scoreNegative = 0;           // 28: 1 when the hand score is a loss
  uint8_t capped = 0;                  // 31: low nibble set when the score hit the cap
  double handScore = 0;                // 33..40, signed 64-bit as sent
  QString levelTitle;                  // 41..56, double-byte
  double subtotal = 0;                 // 57..64, unsigned
  // The winning hand's lists, each a count and then its codes (the first row of a hand).
  uint8_t concealedKongCount = 0, exposedKongCount = 0, pengCount = 0,
          handCount = 0;  // 66, 71, 76, 81
  TailBytes<67> concealedKongs;
  TailBytes<72> exposedKongs;
  TailBytes<77> pengs;
  TailBytes<82> handTiles;
  QString resultText;  // 235..255 GBK, NULs kept, blanks trimmed; a lead byte at 255 takes 256
  static ResultRow Decode(const Frame& f);
  Frame Encode() const;  // writes the lists only as far as their counts
};

}  // namespace qv::msg
