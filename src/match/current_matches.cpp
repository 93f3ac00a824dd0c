// The server's clock (81), the current matches (82) and closing the match
// entry on the table.
#include <QDateTime>
#include <algorithm>

#include "desk/main_form.h"
#include "match/match.h"
#include "platform/clock.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

// Clock text of a moment in the server's clock, no zone applied.
QString StartText(int32_t t, int16_t matchType) {
  const QDateTime at = QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
  return at.toString(matchType == 1 ? QStringLiteral("hh:mm:ss") : QStringLiteral("MM-dd hh:mm:ss"));
}

// Spoken length of a run: days, hours, minutes, seconds.
QString RunLengthText(int32_t t) {
  const int32_t days = t / 86400;
  const int32_t rest = t % 86400;
  QString text;
  if (rest < 1) {
    text = QStringLiteral("0秒");
  } else if (rest < 3600) {
    if (rest >= 60) text = QString::number(rest / 60) + QStringLiteral("分");
    if (rest % 60 >= 1) text += QString::number(rest % 60) + QStringLiteral("秒");
  } else {
    text = QString::number(rest / 3600) + QStringLiteral("小时");
    const int32_t m = rest % 3600;
    if (m >= 60) text += QString::number(m / 60) + QStringLiteral("分");
    if (m % 60 >= 1) text += QString::number(m % 60) + QStringLiteral("秒");
  }
  if (days > 0) text = QString::number(days) + QStringLiteral("天") + text;
  return text;
}

void Hide(QWidget* w) {
  if (!w) return;
  w->setVisible(false);
  w->setEnabled(false);
}

}  // namespace

void Match::CloseMatchEntry() {
  MatchConfigReady = false;
  MatchListShown = false;
  MatchConfigLoading = false;
  Hide(c.mainForm->ImgShowMatch);
  Hide(c.mainForm->ImgShowSort);
  Hide(c.mainForm->ImgOpenMatchBtn);
}

void Match::OnServerTime81(const Frame& frame) {
  if (!MatchConfigLoading && !MatchConfigReady) return;
  ServerTime = MatchTime81::Decode(frame).serverTime;
  ServerTimeTick = c.svc.clock->NowMs();
  ClockStepTick = ServerTimeTick;
  TimeReqTick = 0;
}

void Match::OnCurrentMatches82(const Frame& frame) {
  const MatchList82 list = MatchList82::Decode(frame);
  if (list.entries.empty() || Md5_Server.isEmpty() || MatchUrl.isEmpty() ||
      (!MatchConfigReady && !MatchConfigLoading)) {
    CloseMatchEntry();
    return;
  }
  CurMatchNum = static_cast<int16_t>(list.entries.size());
  CurMatch.assign(static_cast<std::size_t>(CurMatchNum) + 1, CurMatchRec{});
  for (std::size_t k = 0; k < list.entries.size(); ++k) {
    const MatchList82::Entry& e = list.entries[k];
    CurMatchRec& rec = CurMatch[k + 1];
    rec.CId = e.id;
    rec.StratTime = e.start >= 0 ? StartText(e.start, G_MatchType) : QString();
    rec.Duration = e.duration;
    rec.DurationText = RunLengthText(e.duration);
    rec.PrizeRate = e.prizeRate;
    rec.LPrizeList.Resize(1);
    rec.PrizeList.Resize(1);
  }
}

int16_t Match::FindAllMatchIndex(int32_t id) const {
  const int n = std::min<int>(AllMatchNum, static_cast<int>(AllMatch.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (AllMatch[static_cast<std::size_t>(i)].MId == id) return static_cast<int16_t>(i);
  return 0;
}

int16_t Match::FindCurMatchIndex(int32_t id) const {
  const int n = std::min<int>(CurMatchNum, static_cast<int>(CurMatch.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (CurMatch[static_cast<std::size_t>(i)].CId == id) return static_cast<int16_t>(i);
  return 0;
}

}  // namespace qv
