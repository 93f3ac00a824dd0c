// The server's answers to a sign-up (72) and a withdrawal (73).
#include "chat/chat.h"
#include "match/clock_order.h"
#include "match/match.h"
#include "match/message_steps.h"
#include "match/time_texts.h"
#include "platform/clock.h"
#include "protocol/match_frames.h"

namespace qv {

void Match::OnSignUp72(const Frame& frame) {
  // Unlike 83 and 75, a sign-up answer needs the configuration ready and the match list shown;
  // otherwise the entry is closed.
  if (!MatchConfigReady || !MatchListShown) {
    CloseMatchEntry();
    return;
  }
  const MatchSignUp72 m = MatchSignUp72::Decode(frame);
  const int16_t i = FindCurMatchIndex(m.id);
  if (i == 0) return;
  const QString startText = TimeNumToStr(m.start, 1, G_MatchType);
  // Only a result of 1 changes the record. The server's text is reported at the end for every
  // result.
  if (m.result == 1) {
    CurMatchRec& r = CurMatch.at(static_cast<std::size_t>(i));
    const int64_t now = c.svc.clock->NowMs();
    // There are three cases. A start equal to the current run updates its count. A start equal to
    // the announced next run makes it current. A start later than the current one replaces it; any
    // other start changes nothing.
    if (startText == r.StratTime) {
      r.SignNum = m.count;
      r.CPstate = 1;
      r.SignTick = now;
      GetMatchPrizeText(r.CId, m.factor, startText);
      splitMatchInfo();
      // Only this first case re-splits the list and redraws the shown run; the other two change
      // the record alone.
      RefreshShownRun(*this, *c.mainForm, m.id);
    } else if (startText == r.NextTime) {
      r.StratTime = startText;
      r.StratSec = m.start;
      r.CPstate = 1;
      r.SignNum = m.count;
      r.CMstate = 0;
      r.SignTick = now;
      GetMatchPrizeText(r.CId, m.factor, startText);
    } else if (!r.StratTime.isEmpty() &&
               ClockTextDistance(startText, r.StratTime, c.svc.clock->CalendarYear()).value_or(0) >
                   0) {
      // A later start than the one known: the count stays, it is another run's.
      r.StratTime = startText;
      r.StratSec = m.start;
      r.CPstate = 1;
      r.CMstate = 0;
      r.SignTick = now;
      GetMatchPrizeText(r.CId, m.factor, startText);
    }
  }
  // The start text is shown even when the record was unknown to none of the cases or was left
  // unchanged.
  c.chat.AddSysMsg(QStringLiteral("报名(") + startText + QStringLiteral(")：") + m.text);
}

void Match::OnWithdraw73(const Frame& frame) {
  if (!MatchConfigReady || !MatchListShown) {
    CloseMatchEntry();
    return;
  }
  const MatchWithdraw73 m = MatchWithdraw73::Decode(frame);
  const int16_t i = FindCurMatchIndex(m.id);
  if (i == 0) return;
  if (m.result == 1) {
    CurMatchRec& r = CurMatch.at(static_cast<std::size_t>(i));
    // CPstate 0 marks the player as no longer signed up. SignTick stamps the moment of the
    // withdrawal as it does for a sign-up.
    r.CPstate = 0;
    r.SignTick = c.svc.clock->NowMs();
    splitMatchInfo();
    RefreshShownRun(*this, *c.mainForm, m.id);
  }
  c.chat.AddSysMsg(m.text);
}

}  // namespace qv
