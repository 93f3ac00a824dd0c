#pragma once
// A short run of the first configured match at the table: sign-ups until the
// start (a start that comes with the player not signed up is put off by
// another sign-up window, announced as the match's next start, 83), then the
// run's hands, the player's place after each of them (77), the
// ranking in pages of six (79), and at the end the final place (78), the end
// (75), the next run (83), the champion (89) and the player's award: goods
// (86), coins (91) and the prize news (95 kind 7).
#include <cstdint>
#include <string>
#include <vector>

#include "tiles.h"
#include "wire.h"

namespace qts {

constexpr int kMatchStateId = 75;
constexpr int kMatchPlaceId = 77;
constexpr int kMatchFinalId = 78;
constexpr int kMatchNextId = 83;
constexpr int kMatchChampionId = 89;
constexpr int kMatchCoinsId = 91;
constexpr int kMatchTableId = 47;
constexpr int kMatchSeatNameBytes = 16;
constexpr int kMatchStateBegun = 1;
constexpr int kMatchStateRanked = 2;  // ended, its ranking stays
constexpr int kMatchStateEnded = 3;   // ended without a ranking
constexpr int kMatchRunBaseScore = 1000;
constexpr int kMatchSortPageRows = 6;
constexpr int kMatchNickBytes = 32;
constexpr int kJadeGoods = 1;  // the goods id of jade

// One row of a prize table: places first..last win jade, coins and goods.
struct MatchPrizeRow {
  int first = 0;
  int last = 0;
  int32_t jade = 0;
  int32_t coins = 0;
  std::vector<std::pair<int, int32_t>> goods;  // id, amount (jade and coins not included)
};

// A prize table as a configuration writes it: rows split by '|', each
// "places;key:amount;..." with places "n" or "n-m", key "g" for coins, 1 for
// jade, other numbers goods ids. A row that breaks this is left out.
std::vector<MatchPrizeRow> ParseMatchPrizes(const std::string& pz);
// The row that covers the place, or nullptr.
const MatchPrizeRow* PrizeForPlace(const std::vector<MatchPrizeRow>& prizes, int place);
// The prize as one GBK text, e.g. "翡翠×50+5000金币".
std::string PrizeTextGbk(const MatchPrizeRow& row);

struct MatchRunOptions {
  bool enabled = false;
  int signupSeconds = 20;             // from the login to the start of the run
  int hands = 2;                      // hands the run lasts
  int nextLeadSeconds = 600;          // the next run starts this long after the end
  std::vector<MatchPrizeRow> prizes;  // of the first configured match
  // A match room: before each hand of the run the seats' match scores and
  // places (47), then the seats again, as a match room re-seats its table.
  bool room = false;
};

// One seat of message 47.
struct MatchSeat {
  std::string account;  // single-byte, 16 bytes at most
  int32_t score = 0;
  int32_t place = 0;
};

// Someone in the run: a seat of the table (0..3) or an entrant playing elsewhere (-1).
struct MatchEntrant {
  std::string nickGbk;
  int seat = -1;
  int32_t score = kMatchRunBaseScore;
};

// Highest score first; equal scores keep the order of entry.
std::vector<MatchEntrant> RankEntrants(const std::vector<MatchEntrant>& entrants);
// Nicknames (GBK) of the entrants who play at other tables.
const std::vector<std::string>& OtherEntrantNicks();

struct MatchRunState {
  enum class Phase { Off, SigningUp, Running, Over };
  Phase phase = Phase::Off;
  int32_t id = 0;
  int32_t start = 0;
  int32_t duration = 0;
  bool signedUp = false;
  int handsDone = 0;
  std::vector<MatchEntrant> entrants;  // in order of entry
  int32_t jadeOwned = 0;
  Rng rng{0};
};

namespace build {
Frame MatchState(int32_t id, int32_t start, uint8_t kind, const std::string& textGbk);
// 77 during the run, 78 at its end.
Frame MatchPlace(int msgId, int32_t id, int32_t start, int32_t place, int32_t score);
// 79 with up to six rows from rank `first`.
Frame MatchSortRows(int32_t id, int32_t start, uint16_t first,
                    const std::vector<MatchEntrant>& rows);
Frame MatchNext(int32_t id, int32_t nextStart, int32_t duration);
Frame MatchChampion(int32_t id, int32_t start, const std::string& nickGbk,
                    const std::string& prizeGbk);
// 91: sign 0 adds the amount, the text may hold "%d" for it.
Frame MatchCoins(uint8_t sign, uint64_t amount, const std::string& textGbk);
// 47: the strip's value at 16, the seat count at 24, 28 bytes a seat from 28.
Frame MatchTable(int32_t value, const std::vector<MatchSeat>& seats);
}  // namespace build

}  // namespace qts
