// The countdown step of the main loop: once a second it moves the copy of the
// server clock on, signs up automatically shortly before a start, counts the
// listed runs down and refreshes whichever match panel is open.
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "desk/main_form.h"
#include "match/clock_order.h"
#include "match/countdown_clock.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/panel_tags.h"
#include "match/time_texts.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/saturating.h"
#include "platform/val_number.h"

namespace qv {

namespace {

constexpr int64_t kStepMs = 1000;
constexpr int64_t kRefreshRearmMs = 15500;
constexpr int64_t kTimeRequestMs = 180000;
const QString kEnded = QStringLiteral("已结束");

// The usable entries of a 1-based table with element 0.
int Count(int16_t num, const std::vector<CurMatchRec>& v) {
  return std::clamp<int>(num, 0, static_cast<int>(v.size()) - 1);
}

}  // namespace

void Match::refreshLeftTime() {
  if (!MatchListShown || ServerTime == 0 || ServerTimeTick == 0 || !c.game.TableEnabled) return;
  const int64_t now = c.svc.clock->NowMs();
  if (ClockStepTick != ServerTimeTick && now - ClockStepTick < kStepMs) return;
  // Whole seconds only: the rest of a second is lost until the next time message.
  const int64_t advanced = int64_t{ServerTime} + (now - ClockStepTick) / kStepMs;
  ServerTime = SaturatedCast<int32_t>(advanced);

  MainForm& f = *c.mainForm;
  MatchControls& u = Ui();
  const QDateTime at = QDateTime::fromSecsSinceEpoch(ServerTime, Qt::UTC);
  SetCaption(*u.LblServerTime, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  const QString nowText = TimeNumToStr(ServerTime, 1, G_MatchType);
  const int year = c.svc.clock->CalendarYear();

  ClockStepTick = now;
  if (RefreshStamp > 0 && now - RefreshStamp >= kRefreshRearmMs) {
    RefreshStamp = 0;
    PictureCtl& refresh = *u.ImgRefresh;
    if (!f.Pic_sortDetail->isHidden() && !refresh.isHidden() && !refresh.isEnabled()) {
      refresh.setProperty("Tag", QStringLiteral("0"));
      c.media.SetPictureFromRes(552, QStringLiteral("GIF"), refresh);
      refresh.setEnabled(true);
    }
  }

  // Automatic sign-up, once per run, within the lead before its start.
  if (AutoSignLead >= 1) {
    for (int i = 1; i <= Count(CurMatchNum, CurMatch); ++i) {
      CurMatchRec& r = CurMatch[static_cast<std::size_t>(i)];
      if (r.StratTime.isEmpty() || r.CPstate != 0 || r.CMstate != 0 || r.SignTick != 0) continue;
      const auto untilStart = ClockTextDistance(r.StratTime, nowText, year);
      if (!untilStart || *untilStart < 1 || *untilStart > AutoSignLead) continue;
      SendMatchSignUp(r);
      r.SignTick = std::max<int64_t>(1, now);
    }
  }

  // Countdowns of the listed runs; the player's run fills the match strip.
  for (int i = 1; i <= Count(CurMatchShowNum, CurMatchShow); ++i) {
    CurMatchRec& r = CurMatchShow[static_cast<std::size_t>(i)];
    if (r.StratTime.isEmpty() || r.CLastFlg) continue;
    const auto elapsed = ClockTextDistance(nowText, r.StratTime, year);
    if (!elapsed) continue;
    r.LeftTime = CountdownSeconds(r.CMstate, *elapsed, r.Duration);
    if (r.CPstate != 1) continue;
    if (r.CMstate == 1) {
      f.lbl_matchtime->clear();
      f.lbl_matchtime->hide();
      f.lbl_matchinfo[0]->setText(StrDuration(r.LeftTime));
      f.lbl_matchinfo[1]->setText(QString::number(r.SignNum));
    } else if (r.CMstate == 0 || r.CMstate == 2) {
      f.lbl_matchtime->show();
      f.lbl_matchinfo[0]->clear();
      f.lbl_matchinfo[1]->setText(r.CMstate == 0 ? QString::number(r.SignNum) : QString());
    }
  }

  StepMatchCaption(now, nowText, year);

  // With the ranking panel open nothing else is refreshed and no time asked for.
  if (!f.Pic_sortDetail->isHidden()) {
    StepSortTimeLeft(nowText, year);
    return;
  }
  if (f.Pic_matchDetail->isHidden() || TagValue(*f.Pic_matchDetail) < 1) return;
  // A page that starts beyond the list ends the step: no time is asked for.
  if (!StepListPage(nowText, year)) return;
  if (now - ServerTimeTick > kTimeRequestMs && TimeReqTick == 0) RequestMatchTime();
}

void Match::StepSortTimeLeft(const QString& nowText, int year) {
  QLabel& info = *Ui().LblSortInfo[3];
  const double id = TagValue(*Ui().ListSort);
  CurMatchRec* found = nullptr;
  for (int i = 1; i <= Count(CurMatchNum, CurMatch) && !found; ++i)
    if (CurMatch[static_cast<std::size_t>(i)].CId == id)
      found = &CurMatch[static_cast<std::size_t>(i)];
  if (!found) return;
  CurMatchRec& r = *found;
  auto clear = [&info] {
    info.clear();
    info.hide();
  };
  if (r.StratTime.isEmpty()) {
    if (!r.SortTime.isEmpty() && r.CLastFlg) clear();
    return;
  }
  if (r.CMstate != 1) return;
  const auto elapsed = ClockTextDistance(nowText, r.StratTime, year);
  if (!elapsed || *elapsed < 0 || *elapsed > r.Duration) return clear();
  r.LeftTime = static_cast<int32_t>(std::max<int64_t>(r.Duration - *elapsed, 1));
  SetCaption(info, QStringLiteral("还有") + TimeNumToStr(r.LeftTime, 0, G_MatchType));
  if (info.isHidden()) info.show();
}

bool Match::StepListPage(const QString& nowText, int year) {
  MatchControls& u = Ui();
  const int64_t page = RoundInto32(TagValue(*c.mainForm->Pic_matchDetail)).value_or(INT32_MAX);
  const int64_t first = (page - 1) * 5 + 1;
  const int last = Count(CurMatchShowNum, CurMatchShow);
  if (first > last) return false;
  for (int k = 0; k <= 4 && first + k <= last; ++k) {
    CurMatchRec& r = CurMatchShow[static_cast<std::size_t>(first + k)];
    QLabel& left = *u.LblMathLeft[k];
    QLabel& num = *u.LblMathNum[k];
    const auto elapsed =
        r.StratTime.isEmpty() ? std::nullopt : ClockTextDistance(nowText, r.StratTime, year);
    if (!elapsed || u.ImgMatch[k]->isHidden()) {
      if (left.text() != kEnded) {
        SetCaption(left, kEnded);
        SetCaption(num, QString());
      }
      continue;
    }
    // A finished run, and a run that ended with no next start, read as ended.
    if (r.CLastFlg || r.CMstate == 2) {
      SetCaption(left, kEnded);
      SetCaption(num, QString());
      continue;
    }
    r.LeftTime = CountdownSeconds(r.CMstate, *elapsed, r.Duration);
    const QString span = TimeNumToStr(r.LeftTime, 0, G_MatchType);
    const QString signs = QString::number(r.SignNum) + QStringLiteral("人已报名");
    if (r.CMstate == 1) {
      SetCaption(left, QStringLiteral("距离结束时间：") + span);
      SetCaption(num, signs);
    } else if (r.CMstate == 0) {
      SetCaption(left, QStringLiteral("距离开赛时间：") + span);
      SetCaption(num, signs);
    } else {
      SetCaption(left, QString());
      SetCaption(num, QString());
    }

    // The detail panel shows this running match: its time left.
    const bool known = r.MatchIndex >= 1 && r.MatchIndex <= AllMatchNum &&
                       r.MatchIndex < static_cast<int>(AllMatch.size());
    if (!known || r.CMstate != 1) continue;
    const QString title =
        QStringLiteral("Tesk") + AllMatch[static_cast<std::size_t>(r.MatchIndex)].MName;
    if (u.LblShowName->text() != title || u.LblShowInfo[0]->text() != r.StratTime) continue;
    QLabel& rest = *u.LblShowLeftTime;
    if (rest.isHidden()) rest.show();
    if (rest.font().pointSizeF() != 18) {
      QFont font = rest.font();
      font.setPointSizeF(18);
      rest.setFont(font);
      QPalette pal = rest.palette();
      pal.setColor(QPalette::WindowText, Qt::white);
      rest.setPalette(pal);
    }
    SetCaption(rest, QStringLiteral("剩余时间：") + span);
  }
  return true;
}

}  // namespace qv
