// Matches on the server's own clock (all of them when no match run is played,
// the others beside a match run): every announced start comes, the run lasts
// its duration and the next start is announced a few minutes after it, so the
// client's countdowns, its automatic sign-up and the starts keep moving
// however long the table plays.
#include <algorithm>
#include <climits>

#include "match.h"
#include "platform/gbk.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {

std::string Gbk(const char* utf8) { return gbk::Encode(QString::fromUtf8(utf8)).toStdString(); }

int32_t Later(int32_t t, int64_t seconds) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{t} + seconds, 0, INT32_MAX));
}

}  // namespace

bool Table::CyclesMatch(size_t k) const {
  // A match run plays the first match itself.
  return options_.match.enabled && !(options_.match.run.enabled && k == 0);
}

void Table::StartMatchCycles() {
  if (!options_.match.enabled) return;
  // Beside a match run the player signs up by hand: an automatic sign-up
  // would move the ranking entry to whichever other match starts next.
  if (!options_.match.run.enabled) Send(build::MatchAutoSign(kMatchAutoSignLeadSeconds));
  matchCycles_.assign(matchRuns_.size(), MatchCycle{});
  for (size_t k = 0; k < matchRuns_.size(); ++k)
    if (CyclesMatch(k)) AtMatchTime(k, matchRuns_[k].start, &Table::BeginMatchCycleRun);
}

void Table::StopMatchCycles() {
  for (MatchCycle& c : matchCycles_)
    if (c.timer) scheduler_.Cancel(c.timer);
  matchCycles_.clear();
}

void Table::AtMatchTime(size_t k, int32_t when, void (Table::*step)(size_t)) {
  MatchCycle& c = matchCycles_[k];
  if (c.timer) scheduler_.Cancel(c.timer);
  const int64_t waitMs = std::max<int64_t>(int64_t{when} - MatchNow(), 0) * 1000;
  c.timer =
      scheduler_.After(static_cast<int>(std::min<int64_t>(waitMs, INT_MAX)), [this, k, step]() {
        matchCycles_[k].timer = 0;
        // A table whose session is over keeps no clock.
        if (phase_ == Phase::Ended) return;
        (this->*step)(k);
      });
}

void Table::BeginMatchCycleRun(size_t k) {
  MatchRun& r = matchRuns_[k];
  MatchCycle& c = matchCycles_[k];
  c.running = r.start;
  c.runningSignedUp = c.signedUp;
  c.signedUp = false;
  Log("match: begin id=" + std::to_string(r.id) + (c.runningSignedUp ? " signed up" : ""));
  // Only a player who plays the run is wished luck; the client itself says
  // that the run began.
  Send(build::MatchState(r.id, c.running, kMatchStateBegun,
                         c.runningSignedUp ? Gbk("比赛开始了，祝您好运！") : std::string()));
  r.start = Later(c.running, int64_t{r.duration} + kMatchStartLeadSeconds);
  Send(build::MatchNext(r.id, r.start, r.duration));
  AtMatchTime(k, Later(c.running, r.duration), &Table::EndMatchCycleRun);
}

void Table::EndMatchCycleRun(size_t k) {
  const MatchRun& r = matchRuns_[k];
  MatchCycle& c = matchCycles_[k];
  Log("match: end id=" + std::to_string(r.id));
  // A player who was not in the run has moved on to the next start already.
  if (c.runningSignedUp)
    Send(build::MatchState(r.id, c.running, kMatchStateEnded, Gbk("比赛结束了。")));
  c.running = 0;
  c.runningSignedUp = false;
  AtMatchTime(k, r.start, &Table::BeginMatchCycleRun);
}

void Table::OnMatchCycleSignUp(size_t k) {
  if (k < matchCycles_.size() && CyclesMatch(k)) matchCycles_[k].signedUp = true;
}

int32_t Table::MatchCycleRankedStart(size_t k) const {
  if (k < matchCycles_.size() && matchCycles_[k].running != 0) return matchCycles_[k].running;
  return k < matchRuns_.size() ? matchRuns_[k].start : 0;
}

}  // namespace qts
