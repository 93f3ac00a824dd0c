// The server's clock (81), the current matches (82) and closing the match
// entry on the table.
#include <algorithm>

#include "desk/main_form.h"
#include "match/match.h"
#include "match/panel_tags.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv {

// Clears all three flags, so later 81 and 82 messages are ignored or close the entry again until
// loading or ready is set anew.
void Match::CloseMatchEntry() {
  MatchConfigReady = false;
  MatchListShown = false;
  MatchConfigLoading = false;
  HideAndDisable(c.mainForm->ImgShowMatch);
  HideAndDisable(c.mainForm->ImgShowSort);
  HideAndDisable(c.mainForm->ImgOpenMatchBtn);
}

void Match::OnServerTime81(const Frame& frame) {
  // The clock is taken only while the configuration is loading or ready.
  if (!MatchConfigLoading && !MatchConfigReady) return;
  ServerTime = MatchTime81::Decode(frame).serverTime;
  ServerTimeTick = c.svc.clock->NowMs();
  // Restarting the step tick and clearing TimeReqTick lets the countdown step ask for the time
  // again later.
  ClockStepTick = ServerTimeTick;
  TimeReqTick = 0;
}

void Match::OnCurrentMatches82(const Frame& frame) {
  const MatchList82 list = MatchList82::Decode(frame);
  // Any of these conditions closes the entry and returns, leaving CurMatch as it was.
  if (list.entries.empty() || Md5_Server.isEmpty() || MatchUrl.isEmpty() ||
      (!MatchConfigReady && !MatchConfigLoading)) {
    CloseMatchEntry();
    return;
  }
  CurMatchNum = static_cast<int16_t>(list.entries.size());
  // The table is rebuilt from scratch, so per-run state such as SignTick is dropped. Entry k goes
  // to slot k+1.
  CurMatch.assign(static_cast<std::size_t>(CurMatchNum) + 1, CurMatchRec{});
  for (std::size_t k = 0; k < list.entries.size(); ++k) {
    const MatchList82::Entry& e = list.entries[k];
    CurMatchRec& rec = CurMatch[k + 1];
    rec.CId = e.id;
    // A negative start gives an empty start text, which the countdown skips.
    rec.StratTime = e.start >= 0 ? TimeNumToStr(e.start, 1, G_MatchType) : QString();
    rec.StratSec = e.start;
    rec.Duration = e.duration;
    rec.DurationText = TimeNumToStr(e.duration, 0, G_MatchType);
    rec.PrizeRate = e.prizeRate;
    rec.LPrizeList.Resize(1);
    rec.PrizeList.Resize(1);
  }
}

// Id 0 names no match: a record whose id was never filled is not found by it.
int16_t Match::FindAllMatchIndex(int32_t id) const {
  if (id == 0) return 0;
  // Only slots 1..min(AllMatchNum, size−1) are searched, and the first match wins.
  const int n = std::min<int>(AllMatchNum, static_cast<int>(AllMatch.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (AllMatch[static_cast<std::size_t>(i)].MId == id) return static_cast<int16_t>(i);
  return 0;
}

int16_t Match::FindCurMatchIndex(int32_t id) const {
  if (id == 0) return 0;
  const int n = std::min<int>(CurMatchNum, static_cast<int>(CurMatch.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (CurMatch[static_cast<std::size_t>(i)].CId == id) return static_cast<int16_t>(i);
  return 0;
}

}  // namespace qv
