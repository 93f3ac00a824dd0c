#pragma once
// The match messages: one struct per message with its decode (counts clamped
// to what the frame holds) and its encode (for the table server and tests).
#include <QString>
#include <cstdint>
#include <vector>

#include "protocol/frame.h"

namespace qv {

// Client to server: 72 sign-up, 79 ranking page, 81 server time.
struct MatchRequestOut {
  int16_t id = 0;
  int32_t cid = 0;  // not sent with 81
  static MatchRequestOut Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchSignUp72 {
  int32_t id = 0;
  int32_t start = 0;
  uint8_t result = 0;  // 1: accepted
  int32_t count = 0;   // entrants, at most 32767
  int32_t factor = 0;
  QString text;
  static MatchSignUp72 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchWithdraw73 {
  int32_t id = 0;
  uint8_t result = 0;
  QString text;
  static MatchWithdraw73 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchMine74 {
  struct Entry {
    int32_t id = 0;
    int32_t start = 0;
    uint8_t state = 0;  // 2: running
  };
  std::vector<Entry> entries;  // at most 28
  static MatchMine74 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchState75 {
  int32_t id = 0;
  int32_t start = 0;
  uint8_t kind = 0;  // 1 begun, 2 ended with a ranking, 3 ended
  QString text;
  static MatchState75 Decode(const Frame& f);
  Frame Encode() const;
};

// 77 (a place during the run) and 78 (the final place).
struct MatchPlace77 {
  int16_t msgId = 77;
  int32_t id = 0;
  int32_t start = 0;
  int32_t place = 0;
  int32_t score = 0;
  static MatchPlace77 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchSort79 {
  struct Row {
    QString nick;
    int32_t score = 0;
  };
  int32_t id = 0;
  int32_t start = 0;
  int32_t first = 0;      // rank of the first row
  std::vector<Row> rows;  // at most 6
  static MatchSort79 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchConfig80 {
  QString md5;
  QString url;
  bool hasTrailer = false;
  uint8_t session = 0;
  int16_t direction = 0;
  uint8_t vip = 0;
  uint32_t roombase = 0;
  static MatchConfig80 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchTime81 {
  int32_t serverTime = 0;
  static MatchTime81 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchList82 {
  struct Entry {
    int32_t id = 0;
    int32_t start = 0;  // below 0: no run
    int32_t duration = 0;
    int16_t prizeRate = 0;
  };
  std::vector<Entry> entries;  // at most 18
  static MatchList82 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchNext83 {
  int32_t id = 0;
  int32_t nextStart = 0;  // below 0: none
  int32_t duration = 0;
  static MatchNext83 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchSigns87 {
  int32_t id = 0;
  int32_t start = 0;
  int32_t count = 0;
  int32_t factor = 0;
  static MatchSigns87 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchFactor88 {
  int32_t id = 0;
  int32_t start = 0;
  int32_t factor = 0;
  static MatchFactor88 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchChampion89 {
  int32_t id = 0;
  int32_t start = 0;
  QString nick;
  QString prize;
  static MatchChampion89 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchAutoSign90 {
  int32_t lead = 0;  // seconds, never below 0
  static MatchAutoSign90 Decode(const Frame& f);
  Frame Encode() const;
};

// 91 (own coins, with a text) and 92 (a seat's coins, with its account).
struct MatchCoins91 {
  int16_t msgId = 91;
  uint8_t sign = 0;
  double amount = 0;
  QString text;  // 91: the text; 92: the account
  static MatchCoins91 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchNews93 {
  QString text;
  static MatchNews93 Decode(const Frame& f);
  Frame Encode() const;
};

struct MatchTable47 {
  struct Seat {
    QString name;
    int32_t score = 0;
    int32_t sort = 0;
  };
  int32_t v = 0;
  std::vector<Seat> seats;  // at most 4
  static MatchTable47 Decode(const Frame& f);
  Frame Encode() const;
};

}  // namespace qv
