// Messages about the runs between the big ones: the next run (83), the
// sign-up count (87), the prize factor (88), the champion (89), the lead of
// the automatic sign-up (90) and coins won or paid (91, 92).
#include <QLabel>
#include <cmath>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "game/game_state.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/message_steps.h"
#include "match/time_texts.h"
#include "media/controls/move_word.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

// The value stored in getCmd75_3 by OnStartEnd75 when a run begins. OnNextRun83 compares it here
// to keep the announced run as the next one.
constexpr int16_t kRunBegun = 1;  // getCmd75_3 after a run began

// The gold is rounded to a whole number with no decimals. For example, 12.6 reads "13金币".
QString CoinsText(double gold) { return QString::number(gold, 'f', 0) + QStringLiteral("金币"); }

// Coins never drop below 0.
void AddCoins(double& gold, double amount) {
  // A payment larger than the balance leaves 0. For example, 50 plus -80 gives 0, not -30.
  gold += amount;
  if (gold < 0) gold = 0;
}

// A non-zero sign means the coins were paid. For example, amount 30 with sign 1 gives -30, and
// with sign 0 gives 30.
double SignedAmount(const MatchCoins91& m) { return m.sign != 0 ? -m.amount : m.amount; }

}  // namespace

void Match::OnNextRun83(const Frame& frame) {
  // A next-run frame that arrives while the match configuration is neither ready nor loading
  // closes the match entry, and the frame is dropped.
  if (!MatchConfigReady && !MatchConfigLoading) {
    CloseMatchEntry();
    return;
  }
  const MatchNext83 m = MatchNext83::Decode(frame);
  const int16_t i = FindCurMatchIndex(m.id);
  // FindCurMatchIndex answering 0 is treated as an unknown match. The handler then changes
  // nothing, not even the detail display.
  if (i == 0) return;
  CurMatchRec& r = CurMatch.at(static_cast<std::size_t>(i));
  // A negative start means no next run is known. NextTime becomes empty, while NextSec keeps the
  // negative number.
  r.NextTime = m.nextStart >= 0 ? TimeNumToStr(m.nextStart, 1, G_MatchType) : QString();
  r.NextSec = m.nextStart;
  r.NextDuration = m.duration;
  // With flg 0 the duration is spoken, such as "1小时30分". It is not a clock time.
  r.NextStrDuration = TimeNumToStr(r.NextDuration, 0, G_MatchType);
  // Right after a run began the announced run stays the next one.
  if (getCmd75_3 != kRunBegun) {
    // In every other case the sign-up count of the run being left is cleared before the announced
    // run is promoted.
    r.SignNum = 0;
    PromoteNextRun(*this, r);
  }
  // The flag is cleared here, so the exception covers only the first 83 after a begin frame.
  getCmd75_3 = 0;
  RefreshMatchDetail(m.id);
}

void Match::On87(const Frame& frame) {
  const MatchSigns87 m = MatchSigns87::Decode(frame);
  const int16_t i = FindCurMatchIndex(m.id);
  if (i > 0) {
    CurMatchRec& r = CurMatch.at(static_cast<std::size_t>(i));
    const QString startText = TimeNumToStr(m.start, 1, G_MatchType);
    // The count and the prize are taken only when the frame names the run already known as
    // current. A frame about another run still re-splits and redraws below.
    if (startText == r.StratTime) {
      r.SignNum = m.count;
      GetMatchPrizeText(r.CId, m.factor, startText);
    }
  }
  splitMatchInfo();
  if (c.mainForm->Pic_matchDetail->isHidden() || CurMatchShowNum <= 0) return;
  // The first shown run's tag is read before InitCurMatchShow rebuilds the page. The same run can
  // then be shown again; 0 or less shows none.
  const int16_t first = TagNumber(*Ui().LblMathStart[0]);
  int16_t page = TagNumber(*c.mainForm->Pic_matchDetail);
  InitCurMatchShow(page);
  if (first > 0) ShowMatchDetail(first);
}

void Match::On88(const Frame& frame) {
  const MatchFactor88 m = MatchFactor88::Decode(frame);
  // When GetMatchPrizeText reports false, nothing is re-split or redrawn.
  if (!GetMatchPrizeText(m.id, m.factor, TimeNumToStr(m.start, 1, G_MatchType))) return;
  splitMatchInfo();
  if (c.mainForm->Pic_matchDetail->isHidden() || CurMatchShowNum <= 0) return;
  ShowMatchDetail(TagNumber(*Ui().LblMathStart[0]));
}

void Match::On89(const Frame& frame) {
  const MatchChampion89 m = MatchChampion89::Decode(frame);
  const int16_t i = FindCurMatchIndex(m.id);
  if (i == 0) return;
  CurMatchRec& r = CurMatch.at(static_cast<std::size_t>(i));
  r.LStratTime = TimeNumToStr(m.start, 1, G_MatchType);
  r.LStratSec = m.start;
  r.LFirstName = m.nick;
  r.LFirstPri = m.prize;
  // CLastFlg marks that champion details are present. OnStartEnd75 clears it again when a run
  // begins or ends.
  r.CLastFlg = true;
  c.chat.AddSysMsg(QStringLiteral("冠军(") + r.LStratTime + QStringLiteral(")：") + r.LFirstName);
  c.chat.AddSysMsg(QStringLiteral("冠军奖励：") + r.LFirstPri);
  c.chat.AddSysMsg(QStringLiteral("下一场比赛开始接受报名!"));
  moveWord& banner = Banner(*this);
  banner.Add(r.LStratTime + QStringLiteral("的比赛已经结束，玩家") + r.LFirstName +
             QStringLiteral("夺得了冠军，获得了") + r.LFirstPri + QStringLiteral("奖励！"));
  // The second banner line appears only when the ranking held is of the run that just ended and a
  // new start time is already known.
  if (r.SortTime == r.LStratTime && !r.StratTime.isEmpty())
    banner.Add(r.StratTime + QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！"));
  splitMatchInfo();
  if (c.mainForm->Pic_matchDetail->isHidden() || CurMatchShowNum <= 0) return;
  int16_t page = TagNumber(*c.mainForm->Pic_matchDetail);
  InitCurMatchShow(page);
  ShowMatchDetail(TagNumber(*Ui().LblMathStart[0]));
}

// The lead is only stored here; nothing is redrawn.
void Match::On90(const Frame& frame) { AutoSignLead = MatchAutoSign90::Decode(frame).lead; }

void Match::On91(const Frame& frame) {
  const MatchCoins91 m = MatchCoins91::Decode(frame);
  const double amount = SignedAmount(m);
  UserDetail& own = c.game.Detail[0];
  // The player's own row is Detail[0]. The cash label of the same index shows the new balance.
  AddCoins(own.gold, amount);
  c.mainForm->Cash[0]->setText(CoinsText(own.gold));
  QString text = m.text;
  // Any "%d" in the server text, in either case, becomes the unsigned amount. For example, a
  // payment of 30 shows "30", and the text itself carries the direction.
  text.replace(QStringLiteral("%d"), QString::number(std::fabs(amount), 'f', 0),
               Qt::CaseInsensitive);
  c.chat.AddSysMsg(text);
}

void Match::On92(const Frame& frame) {
  const MatchCoins91 m = MatchCoins91::Decode(frame);
  const double amount = SignedAmount(m);
  // Only seats 1 to 3 are searched, matching the uid against the frame's text. The first match is
  // updated; no match changes nothing.
  for (long s = 1; s <= 3; ++s) {
    UserDetail& d = c.game.Detail[s];
    if (d.uid != m.text) continue;
    AddCoins(d.gold, amount);
    c.mainForm->Cash[s]->setText(CoinsText(d.gold));
    return;
  }
}

}  // namespace qv
