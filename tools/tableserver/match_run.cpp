/*
 * Plays a short run of the first match at the table and handles its prize table. The prize text is
 * split into rows by ParseMatchPrizes and looked up by place. The entrants are the four seats, the
 * human seat only after a sign-up, plus a fixed list of other nicknames, ranked by score with ties
 * kept in insertion order. StartMatchRun puts run_ into SigningUp and waits for the start; when
 * the start comes, the run either begins or is put off by another sign-up window. Each settled
 * hand goes through MatchRunAfterHand, which updates scores and ranking pages and, after the
 * configured number of hands, calls EndMatchRun, which announces the next start and hands out the
 * prize.
 */
#include "match_run.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/gbk.h"
#include "prizes.h"
#include "props.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {

std::string Gbk(const char* utf8) { return gbk::Encode(QString::fromUtf8(utf8)).toStdString(); }

// A whole number of 1..9 digits; false for anything else.
bool Count(const std::string& text, int64_t& v) {
  // Nine digits keep v below 10^9; an empty text, a sign or a blank fails.
  if (text.empty() || text.size() > 9) return false;
  v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  // Each separator ends a part, so "a|" gives "a" and an empty part, and an empty text gives one
  // empty part.
  for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Reads one row "places;item:amount;...", where places is N or N-M and item is g for coins or a
// goods key 1..65535. Example: "1-3;g:500;7:2" gives places 1..3, 500 coins and goods 7 with
// amount 2.
bool ParsePrizeRow(const std::string& text, MatchPrizeRow& row) {
  const std::vector<std::string> parts = Split(text, ';');
  if (parts.size() < 2) return false;
  const std::vector<std::string> places = Split(parts[0], '-');
  int64_t first = 0, last = 0;
  // A single number sets both first and last; more than one '-' fails, and so does a row without
  // items, since it has fewer than two parts.
  if (places.size() > 2 || !Count(places.front(), first) || !Count(places.back(), last) ||
      first < 1 || last < first || last > 32767)
    return false;
  row.first = static_cast<int>(first);
  row.last = static_cast<int>(last);
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::vector<std::string> kv = Split(parts[i], ':');
    int64_t amount = 0, key = 0;
    // Items with amount 0 are skipped; repeated g or jade items add up, capped at INT32_MAX, while
    // each repeated goods key gets its own entry.
    if (kv.size() != 2 || !Count(kv[1], amount)) return false;
    if (amount == 0) continue;
    if (kv[0] == "g") {
      row.coins = static_cast<int32_t>(std::min<int64_t>(row.coins + amount, INT32_MAX));
    } else if (!Count(kv[0], key) || key < 1 || key > 65535) {
      return false;
    } else if (key == kJadeGoods) {
      row.jade = static_cast<int32_t>(std::min<int64_t>(row.jade + amount, INT32_MAX));
    } else {
      row.goods.emplace_back(static_cast<int>(key), static_cast<int32_t>(amount));
    }
  }
  return true;
}

}  // namespace

std::vector<MatchPrizeRow> ParseMatchPrizes(const std::string& pz) {
  std::vector<MatchPrizeRow> rows;
  // A malformed or empty row is dropped and the other rows are kept in order.
  for (const std::string& piece : Split(pz, '|')) {
    MatchPrizeRow row;
    if (ParsePrizeRow(piece, row)) rows.push_back(row);
  }
  return rows;
}

// Rows are tried in order, so when ranges overlap the first row wins.
const MatchPrizeRow* PrizeForPlace(const std::vector<MatchPrizeRow>& prizes, int place) {
  for (const MatchPrizeRow& row : prizes) {
    if (row.first <= place && place <= row.last) return &row;
  }
  return nullptr;
}

// Jade comes first, then coins, then the goods in row order, joined with '+'; a row with nothing
// to give yields an empty text.
std::string PrizeTextGbk(const MatchPrizeRow& row) {
  std::vector<std::string> parts;
  if (row.jade > 0) parts.push_back(Gbk("翡翠×") + std::to_string(row.jade));
  if (row.coins > 0) parts.push_back(std::to_string(row.coins) + Gbk("金币"));
  for (const auto& [id, amount] : row.goods)
    parts.push_back(Gbk("物品") + std::to_string(id) + Gbk("×") + std::to_string(amount));
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : "+") + p;
  return text;
}

// The stable sort keeps tied entrants in insertion order, which BeginMatchRun makes the table
// seats in seat order followed by the other nicknames.
std::vector<MatchEntrant> RankEntrants(const std::vector<MatchEntrant>& entrants) {
  std::vector<MatchEntrant> ranked = entrants;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const MatchEntrant& a, const MatchEntrant& b) { return a.score > b.score; });
  return ranked;
}

const std::vector<std::string>& OtherEntrantNicks() {
  // Built once, on first use; its twelve names make the entrant count 4 + 12 = 16.
  static const std::vector<std::string> nicks = [] {
    std::vector<std::string> v;
    for (const char* n : {"张三丰", "李逍遥", "王语嫣", "赵灵儿", "周芷若", "杨过", "小龙女",
                          "郭靖", "黄蓉", "令狐冲", "任盈盈", "段誉"})
      v.push_back(Gbk(n));
    return v;
  }();
  return nicks;
}

namespace build {

Frame MatchState(int32_t id, int32_t start, uint8_t kind, const std::string& textGbk) {
  Frame f = NewFrame(kMatchStateId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(start));
  f[24] = kind;
  PutText(f, 25, 255 - 25, textGbk);
  return f;
}

Frame MatchPlace(int msgId, int32_t id, int32_t start, int32_t place, int32_t score) {
  Frame f = NewFrame(msgId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(start));
  PutLE(f, 24, 4, static_cast<uint32_t>(place));
  PutLE(f, 28, 4, static_cast<uint32_t>(score));
  return f;
}

Frame MatchSortRows(int32_t id, int32_t start, uint16_t first,
                    const std::vector<MatchEntrant>& rows) {
  Frame f = NewFrame(kMatchSortId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(start));
  PutLE(f, 24, 2, first);
  // Rows past kMatchSortPageRows are left out; row j takes 36 bytes from 28 + 36j, the nickname
  // and then the score at 60 + 36j.
  const int n = std::min(static_cast<int>(rows.size()), kMatchSortPageRows);
  PutLE(f, 26, 2, static_cast<uint16_t>(n));
  for (int j = 0; j < n; ++j) {
    // A nickname cut at 32 bytes must not end in half a character.
    std::string nick = rows[j].nickGbk;
    size_t keep = 0;
    while (keep < nick.size()) {
      // A byte of 0x80 or above is taken as the lead byte of a two-byte pair. Example: 31 ASCII
      // bytes followed by a pair give keep 31, since 33 would pass the field.
      const size_t step = static_cast<uint8_t>(nick[keep]) < 0x80 ? 1 : 2;
      if (keep + step > static_cast<size_t>(kMatchNickBytes)) break;
      keep += step;
    }
    // A lone lead byte at the very end can push keep one past the size, hence the min.
    nick.resize(std::min(keep, nick.size()));
    PutText(f, 28 + 36 * j, kMatchNickBytes, nick);
    PutLE(f, 60 + 36 * j, 4, static_cast<uint32_t>(rows[j].score));
  }
  return f;
}

Frame MatchNext(int32_t id, int32_t nextStart, int32_t duration) {
  Frame f = NewFrame(kMatchNextId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(nextStart));
  PutLE(f, 24, 4, static_cast<uint32_t>(duration));
  return f;
}

Frame MatchChampion(int32_t id, int32_t start, const std::string& nickGbk,
                    const std::string& prizeGbk) {
  Frame f = NewFrame(kMatchChampionId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(start));
  PutText(f, 24, 32, nickGbk);
  PutText(f, 56, 255 - 56, prizeGbk);
  return f;
}

Frame MatchCoins(uint8_t sign, uint64_t amount, const std::string& textGbk) {
  Frame f = NewFrame(kMatchCoinsId);
  f[16] = sign;
  PutLE(f, 17, 8, amount);
  PutText(f, 25, 255 - 25, textGbk);
  return f;
}

Frame MatchTable(int32_t value, const std::vector<MatchSeat>& seats) {
  Frame f = NewFrame(kMatchTableId);
  PutLE(f, 16, 4, static_cast<uint32_t>(value));
  // Seat k takes 28 bytes from 28 + 28k: the account name, the score at 48 + 28k and the place at
  // 52 + 28k.
  const int c = std::min(static_cast<int>(seats.size()), 4);
  PutLE(f, 24, 4, static_cast<uint32_t>(c));
  for (int k = 0; k < c; ++k) {
    PutText(f, 28 + 28 * k, kMatchSeatNameBytes, seats[k].account);
    PutLE(f, 48 + 28 * k, 4, static_cast<uint32_t>(seats[k].score));
    PutLE(f, 52 + 28 * k, 4, static_cast<uint32_t>(seats[k].place));
  }
  return f;
}

}  // namespace build

int32_t Table::MatchRunFirstStart(int32_t now, int32_t start) const {
  if (!options_.match.run.enabled) return start;
  return static_cast<int32_t>(
      std::min<int64_t>(int64_t{now} + options_.match.run.signupSeconds, INT32_MAX));
}

void Table::StartMatchRun() {
  if (!options_.match.enabled || !options_.match.run.enabled || matchRuns_.empty()) return;
  // The table waits for the run's start before it deals.
  CancelTimer();
  // The run takes over the first announced match, the one CyclesMatch leaves out.
  run_.phase = MatchRunState::Phase::SigningUp;
  run_.id = matchRuns_.front().id;
  run_.start = matchRuns_.front().start;
  run_.duration = matchRuns_.front().duration;
  // The run's generator is derived from the table seed and supplies the score changes of the
  // entrants at other tables.
  run_.rng = Rng(options_.seed ^ 0x4D415443u);
  AwaitMatchRunStart();
}

void Table::AwaitMatchRunStart() {
  const int64_t wait = std::max<int64_t>(int64_t{run_.start} - MatchNow(), 0) * 1000;
  // The wait is 0 ms for a start already past, and it is capped at INT_MAX ms.
  runTimer_ = scheduler_.After(static_cast<int>(std::min<int64_t>(wait, INT_MAX)), [this]() {
    runTimer_ = 0;
    // The callback does nothing once the session is over or the run has left SigningUp.
    if (phase_ == Phase::Ended || run_.phase != MatchRunState::Phase::SigningUp) return;
    if (run_.signedUp) {
      BeginMatchRun();
    } else {
      PutOffMatchRun();
    }
  });
}

void Table::PutOffMatchRun() {
  // Nobody to play: the run does not begin, and its start moves on by another
  // sign-up window. The match keeps its row, now with the new start.
  run_.start = static_cast<int32_t>(
      std::min<int64_t>(int64_t{MatchNow()} + options_.match.run.signupSeconds, INT32_MAX));
  for (MatchRun& r : matchRuns_) {
    if (r.id == run_.id) r.start = run_.start;
  }
  Log("match: put off id=" + std::to_string(run_.id) + " to " + std::to_string(run_.start));
  Send(build::MatchNext(run_.id, run_.start, run_.duration));
  AwaitMatchRunStart();
}

bool Table::OnMatchRunSignUp(const MatchRun& run) {
  // False leaves other matches, and a run that is Off or Over, to the cycle sign-up in
  // OnMatchFrame.
  if (run_.phase == MatchRunState::Phase::Off || run.id != run_.id) return false;
  if (run_.phase == MatchRunState::Phase::Running) {
    Send(build::MatchSignUp(run.id, run_.start, 0, 0, 0, Gbk("比赛已经开始，请报名下一场。")));
    return true;
  }
  if (run_.phase != MatchRunState::Phase::SigningUp) return false;
  // This flag lets the start timer begin the run and puts the human seat among the entrants.
  run_.signedUp = true;
  // Everyone at the table and the entrants elsewhere are signed up with the player.
  const auto entrants = static_cast<uint16_t>(4 + OtherEntrantNicks().size());
  Send(build::MatchSignUp(run.id, run_.start, 1, entrants, 1, Gbk("报名成功")));
  return true;
}

bool Table::SendMatchRunRanking(const MatchRun& run) {
  if (run_.phase != MatchRunState::Phase::Running || run.id != run_.id) return false;
  SendMatchRunPages();
  return true;
}

void Table::SendMatchRunPages() {
  const std::vector<MatchEntrant> ranked = RankEntrants(run_.entrants);
  // Pages start at ranks 1, P + 1, 2P + 1 and so on, for P = kMatchSortPageRows; no entrants means
  // no frame at all.
  for (size_t first = 0; first < ranked.size(); first += kMatchSortPageRows) {
    const std::vector<MatchEntrant> page(
        ranked.begin() + static_cast<long>(first),
        ranked.begin() + static_cast<long>(std::min(ranked.size(), first + kMatchSortPageRows)));
    Send(build::MatchSortRows(run_.id, run_.start, static_cast<uint16_t>(first + 1), page));
  }
}

int Table::MatchRunPlace() const {
  const std::vector<MatchEntrant> ranked = RankEntrants(run_.entrants);
  for (size_t k = 0; k < ranked.size(); ++k) {
    // The place is the human seat's 1-based rank, or 0 when the human is not an entrant.
    if (ranked[k].seat == options_.humanSeat) return static_cast<int>(k + 1);
  }
  return 0;
}

int32_t Table::MatchRunScore() const {
  for (const MatchEntrant& e : run_.entrants) {
    if (e.seat == options_.humanSeat) return e.score;
  }
  return 0;
}

void Table::BeginMatchRun() {
  if (phase_ == Phase::Ended || run_.phase != MatchRunState::Phase::SigningUp) return;
  run_.phase = MatchRunState::Phase::Running;
  run_.entrants.clear();
  for (int s = 0; s < 4; ++s) {
    // The other seats always enter, and the human seat only after a sign-up; players at other
    // tables get seat -1.
    if (IsHuman(s) && !run_.signedUp) continue;
    run_.entrants.push_back({users_[s].nickname, s, kMatchRunBaseScore});
  }
  for (const std::string& nick : OtherEntrantNicks())
    run_.entrants.push_back({nick, -1, kMatchRunBaseScore});
  Log("match: start id=" + std::to_string(run_.id) + (run_.signedUp ? " signed up" : ""));
  Send(build::MatchState(run_.id, run_.start, kMatchStateBegun, Gbk("比赛开始了，祝您好运！")));
  Send(build::Animation());
  // The first hand of the run is dealt after the configured start delay.
  Schedule(options_.startDelayMs, [this]() { StartHand(); });
}

void Table::MatchRunAfterHand(const Settlement& st) {
  if (run_.phase != MatchRunState::Phase::Running) return;
  ++run_.handsDone;
  for (MatchEntrant& e : run_.entrants) {
    // Table seats take their settlement totals; every other entrant moves by Below(7) - 4 base
    // stakes, drawn from the run's generator.
    const int64_t delta =
        e.seat >= 0 ? st.totals[e.seat]
                    // The other tables' hands: small losses and gains around the base stake.
                    : (static_cast<int64_t>(run_.rng.Below(7)) - 4) * options_.baseStake;
    // A score never drops below 0: a score of 300 with a loss of 500 becomes 0.
    e.score = static_cast<int32_t>(std::clamp<int64_t>(e.score + delta, 0, INT32_MAX));
  }
  const int place = MatchRunPlace();
  char line[96];
  std::snprintf(line, sizeof line, "match: hand %d place %d score %d", run_.handsDone, place,
                MatchRunScore());
  Log(line);
  // The place goes only to a signed-up player, while ranking pages are sent either way.
  if (run_.signedUp) {
    Send(build::MatchPlace(kMatchPlaceId, run_.id, run_.start, place, MatchRunScore()));
  }
  SendMatchRunPages();
  // The run ends on the hand that brings handsDone up to the configured hand count.
  if (run_.handsDone >= options_.match.run.hands) EndMatchRun();
}

void Table::EndMatchRun() {
  const MatchRunOptions& o = options_.match.run;
  run_.phase = MatchRunState::Phase::Over;
  const int place = MatchRunPlace();
  const int32_t score = MatchRunScore();
  if (run_.signedUp) Send(build::MatchPlace(kMatchFinalId, run_.id, run_.start, place, score));
  Send(build::MatchState(run_.id, run_.start, kMatchStateRanked, Gbk("比赛结束了，请查看排名。")));
  // The next run of the match; a sign-up now names it.
  const int32_t next =
      static_cast<int32_t>(std::min<int64_t>(int64_t{MatchNow()} + o.nextLeadSeconds, INT32_MAX));
  // The match's row gets the next start, so later sign-ups and lists name it.
  for (MatchRun& r : matchRuns_) {
    if (r.id == run_.id) r.start = next;
  }
  Send(build::MatchNext(run_.id, next, run_.duration));
  const std::vector<MatchEntrant> ranked = RankEntrants(run_.entrants);
  const MatchPrizeRow* top = PrizeForPlace(o.prizes, 1);
  // ranked always holds the twelve other entrants, so front() exists; the champion's prize text is
  // place 1's row, empty when no row covers it.
  Send(build::MatchChampion(run_.id, run_.start, ranked.front().nickGbk,
                            top ? PrizeTextGbk(*top) : std::string()));
  Log("match: end id=" + std::to_string(run_.id) + " place " + std::to_string(place) + " score " +
      std::to_string(score));
  // Only a signed-up player with a prize row covering the place receives anything.
  const MatchPrizeRow* prize = run_.signedUp ? PrizeForPlace(o.prizes, place) : nullptr;
  if (!prize) return;
  Log("match: prize for place " + std::to_string(place));
  if (prize->jade > 0) {
    run_.jadeOwned =
        static_cast<int32_t>(std::min<int64_t>(int64_t{run_.jadeOwned} + prize->jade, INT32_MAX));
    Send(build::GoodsChange(kJadeGoods, run_.jadeOwned));
  }
  for (const auto& [id, amount] : prize->goods) {
    // Cigarettes add to the table's running count and the new total is sent; other goods are sent
    // with the prize amount.
    if (id == kCigarette) {
      cigarettes_ =
          static_cast<int32_t>(std::min<int64_t>(int64_t{cigarettes_} + amount, INT32_MAX));
      Send(build::GoodsChange(kCigarette, cigarettes_));
    } else {
      Send(build::GoodsChange(id, amount));
    }
  }
  if (prize->coins > 0) {
    Send(build::MatchCoins(0, static_cast<uint64_t>(prize->coins),
                           Gbk("恭喜您获得比赛奖励%d金币！")));
    users_[options_.humanSeat].gold += static_cast<uint64_t>(prize->coins);
  }
  // Jade or coins also send a JadeAward message carrying both amounts.
  if (prize->coins > 0 || prize->jade > 0) Send(build::JadeAward(prize->coins, prize->jade));
}

void Table::SendMatchRoomSeats() {
  if (!options_.match.run.room || run_.phase != MatchRunState::Phase::Running) return;
  const std::vector<MatchEntrant> ranked = RankEntrants(run_.entrants);
  std::vector<MatchSeat> seats;
  for (int s = 0; s < 4; ++s) {
    MatchSeat seat;
    // The account is cut by bytes with no regard for character boundaries; a seat that is not an
    // entrant keeps MatchSeat's default score and place.
    seat.account = users_[s].account.substr(0, kMatchSeatNameBytes);
    for (size_t k = 0; k < ranked.size(); ++k) {
      if (ranked[k].seat != s) continue;
      seat.score = ranked[k].score;
      seat.place = static_cast<int32_t>(k + 1);
    }
    seats.push_back(seat);
  }
  // The first field carries the entrant count, 16 when the human signed up and 15 otherwise.
  Send(build::MatchTable(static_cast<int32_t>(run_.entrants.size()), seats));
  SendSeating();
}

}  // namespace qts
