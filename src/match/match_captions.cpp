// The match button's caption: a few lines about the player's match, shown one
// after the other.
#include <algorithm>
#include <cmath>

#include "desk/main_form.h"
#include "match/clock_order.h"
#include "match/countdown_clock.h"
#include "match/match.h"
#include "media/controls/inode_pic.h"
#include "platform/val_number.h"

namespace qv {

namespace {

// How long each caption line stays before the next one, in milliseconds of the injected clock. A
// change in the number of lines skips this wait.
constexpr int64_t kCaptionMs = 14500;

// Whole minutes, rounded up, of at least one second.
int64_t MinutesUp(int64_t seconds) { return (std::max<int64_t>(seconds, 1) + 59) / 60; }

}  // namespace

// Looks for the first entry the player is in (CPstate 1) that is running (CMstate 1), keeping the
// first other such entry as a fallback. It then rebuilds the caption lines and shows the next line
// once the wait has passed.
void Match::StepMatchCaption(int64_t now, const QString& nowText, int year) {
  inode_pic& show = *c.mainForm->ImgShowMatch;
  if (!show.isEnabled()) return;
  const CurMatchRec* running = nullptr;
  const CurMatchRec* signedUp = nullptr;
  int64_t runningElapsed = 0;
  int64_t signedElapsed = 0;
  // The clamp keeps the loop inside CurMatch even when CurMatchNum counts more records than are
  // held. Element 0 is skipped as unused.
  const int n = std::clamp<int>(CurMatchNum, 0, static_cast<int>(CurMatch.size()) - 1);
  for (int i = 1; i <= n && !running; ++i) {
    const CurMatchRec& r = CurMatch[static_cast<std::size_t>(i)];
    if (r.CPstate != 1 || r.StratTime.isEmpty()) continue;
    // Entries whose start cannot be measured against now are skipped. Before the start the
    // distance is negative, which is why the minutes to the start come from its negation.
    const auto elapsed = ClockTextDistance(nowText, r.StratTime, year);
    if (!elapsed) continue;
    if (r.CMstate == 1) {
      running = &r;
      runningElapsed = *elapsed;
    } else if (!signedUp) {
      signedUp = &r;
      signedElapsed = *elapsed;
    }
  }

  const QString title = QStringLiteral("Tesk") + CurMatchName;
  bool changed = false;
  auto setSize = [&](qsizetype lines) {
    if (MatchTipLines.size() == lines) return;
    show.setProperty("Tag", QStringLiteral("0"));
    changed = true;
  };
  if (running) {
    // Example: Duration 1800 and elapsed 1750 leave 50 s, and (50+59)/60 gives 1 minute. A zero or
    // negative remainder is raised to one second, so it also shows 1.
    setSize(5);
    const CurMatchRec& r = *running;
    MatchTipLines = {
        title, QString::number(r.score, 'g', 15) + QStringLiteral("积分"),
        r.Place != 0 ? QStringLiteral("第") + QString::number(r.Place) + QStringLiteral("名")
                     : QStringLiteral("无排名"),
        QStringLiteral("剩") + QString::number(MinutesUp(r.Duration - runningElapsed)) +
            QStringLiteral("分结束"),
        QStringLiteral("点击查看排名")};
  } else if (signedUp) {
    setSize(4);
    MatchTipLines = {title, QString::number(signedUp->SignNum) + QStringLiteral("人已报名"),
                     QStringLiteral("剩") + QString::number(MinutesUp(-signedElapsed)) +
                         QStringLiteral("分开始"),
                     QStringLiteral("点击查看详细")};
  } else if (MatchTipLines.size() != 3) {
    // The idle lines are rebuilt only when there are not already three, so the rotation is not
    // reset on every step.
    changed = true;
    QString prize = QStringLiteral("奖励丰富");
    // The prize text comes from the first configured match's first prize row, cut to seven
    // characters. It is used only when that row is not blank.
    if (AllMatchNum >= 1 && AllMatch.size() > 1) {
      PrizeTable& table = AllMatch[1].prizeTab;
      if (table.Rows() >= 1 && !table.at(1, 0).trimmed().isEmpty())
        prize = table.at(1, 0).left(7) + QStringLiteral("...");
    }
    MatchTipLines = {title, prize, QStringLiteral("点击报名")};
    show.setProperty("Tag", QStringLiteral("0"));
  }

  // Without a change, the caption advances only after kCaptionMs since the last advance.
  if (!changed && now - CaptionTick < kCaptionMs) return;
  CaptionTick = now;
  const qsizetype count = MatchTipLines.size();
  if (count < 1) return;
  const double tag = ReadVal(show.property("Tag").toString()).v;
  const qsizetype line =
      tag >= 0 && tag < count ? static_cast<qsizetype>(std::nearbyint(tag)) % count : 0;
  show.SetiCaption(MatchTipLines[line]);
  show.setProperty("Tag", QString::number((line + 1) % count));
}

}  // namespace qv
