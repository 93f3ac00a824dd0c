// A run the player signed up for, played to its end as the server tells it:
// the match card of the finished run with the player's place and prize lies
// over the list, and the ranking panel shows the final standing and ranking.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/message_fixture.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

constexpr int32_t kRun = 101;
constexpr int32_t kOther = 102;
constexpr int32_t kStart = 29000;  // 08:03:20
constexpr int32_t kNextStart = kStart + 1200;

struct MatchEnd : MessageTable {
  MainForm& f = *c().mainForm;
  MatchControls& u = match.Ui();

  MatchEnd() {
    match.initMatchUI();
    c().game.Detail[0].username = QStringLiteral("自己");
    Configure(kRun, QStringLiteral("快赛"));
    Configure(kOther, QStringLiteral("慢赛"));
    f.show();
    Dispatch(Frame82({{kRun, kStart, 600, 1}, {kOther, kStart + 3600, 600, 1}}));
    Dispatch(Frame74({}));
  }

  void Configure(int32_t id, const QString& name) {
    MatchRec r;
    r.MId = id;
    r.MName = name;
    r.prizeTab.Resize(2);
    r.prizeTab.at(0, 0) = QStringLiteral("第1名");
    r.prizeTab.at(1, 0) = QStringLiteral("翡翠×50+5000金币");
    r.prizeTab.at(0, 1) = QStringLiteral("第2-3名");
    r.prizeTab.at(1, 1) = QStringLiteral("翡翠×20");
    if (match.AllMatch.empty()) match.AllMatch.assign(1, MatchRec{});
    match.AllMatch.push_back(r);
    match.AllMatchNum = static_cast<int16_t>(match.AllMatch.size() - 1);
  }

  // The ranking of sixteen as pages of six, the player third.
  void Ranking() {
    for (int32_t first = 1; first <= 16; first += 6) {
      MatchSort79 page;
      page.id = kRun;
      page.start = kStart;
      page.first = first;
      for (int32_t k = first; k < first + 6 && k <= 16; ++k)
        page.rows.push_back(
            {k == 3 ? QStringLiteral("自己") : QStringLiteral("p%1").arg(k), 1500 - 20 * k});
      Send(page);
    }
  }

  // Sign-up, start, two places, the ranking, the final place and the end with
  // the next start and the champion, in the server's order.
  void PlayTheRun() {
    Send(MatchSignUp72{kRun, kStart, 1, 16, 1, QStringLiteral("报名成功")});
    Send(MatchState75{kRun, kStart, 1, QStringLiteral("比赛开始了，祝您好运！")});
    Send(MatchPlace77{77, kRun, kStart, 5, 1000});
    Ranking();
    Send(MatchPlace77{78, kRun, kStart, 3, 1440});
    Send(MatchState75{kRun, kStart, 2, QStringLiteral("比赛结束了，请查看排名。")});
    Send(MatchNext83{kRun, kNextStart, 600});
    Send(MatchChampion89{kRun, kStart, QStringLiteral("p1"), QStringLiteral("翡翠×50+5000金币")});
  }

  void OpenMatchPanel() {
    QTest::mousePress(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
    clock.Advance(300);
  }

  // The widget drawn on top at the centre of w, in the match panel.
  QWidget* OnTopAt(const QWidget& w) { return f.Pic_matchDetail->childAt(w.geometry().center()); }
  bool IsCardOrLine(const QWidget* w) const {
    return w && (w == u.LMatchShow || w->parentWidget() == u.LMatchShow);
  }
};

// The other match began meanwhile as the server's clock runs it, without the
// player: its start gives way to the next one at once.
TEST(MatchEnd, TheCardOfThePlayedRunShowsThePlaceAndHidesNoOtherMatch) {
  MatchEnd t;
  t.OpenMatchPanel();
  ASSERT_FALSE(t.f.Pic_matchDetail->isHidden());
  t.Send(MatchState75{kOther, kStart + 3600, 1, QString()});
  t.Send(MatchNext83{kOther, kStart + 4800, 600});
  t.PlayTheRun();

  // Row 0: the run's next start; row 1: the other match; row 2: the finished run's card.
  EXPECT_EQ(t.u.LblMathStart[0]->text(), TimeNumToStr(kNextStart, 1, 1));
  EXPECT_EQ(t.u.LblMathName[1]->text(), QStringLiteral("Tesk慢赛"));
  EXPECT_EQ(t.u.LblMathStart[1]->text(), TimeNumToStr(kStart + 4800, 1, 1));
  QWidget& card = *t.u.LMatchShow;
  ASSERT_FALSE(card.isHidden());
  EXPECT_EQ(card.pos(), t.u.ImgMatch[2]->pos());
  const char* const lines[] = {"Tesk快赛", "08:03:20", "已结束",          "第3名",
                               "翡翠×20",  "p1",       "翡翠×50+5000金币"};
  for (long k = 0; k <= 6; ++k)
    EXPECT_EQ(t.u.LblInfoLMatch[k]->text(), QString::fromUtf8(lines[k])) << k;

  // Both matches' rows stay in sight, the card over none of their labels, also
  // as the countdown ticks; the other match's row opens its detail.
  auto inSight = [&t] {
    for (long j = 0; j <= 1; ++j)
      for (QLabel* l : {t.u.LblMathName[j], t.u.LblMathStart[j], t.u.LblMathLeft[j]}) {
        if (t.IsCardOrLine(t.OnTopAt(*l)) || l->isHidden()) return false;
        if (t.u.LMatchShow->geometry().intersects(l->geometry())) return false;
      }
    return true;
  };
  EXPECT_TRUE(inSight());
  t.Send(MatchTime81{kStart + 1300});  // the countdown steps from the server's time
  t.clock.Advance(3000);
  EXPECT_TRUE(t.u.LblMathLeft[1]->text().startsWith(QStringLiteral("距离开赛时间：")))
      << t.u.LblMathLeft[1]->text().toStdString();
  EXPECT_TRUE(inSight());
  QTest::mouseClick(t.u.LblMathName[1], Qt::LeftButton);
  t.clock.Advance(300);
  EXPECT_EQ(t.u.LblShowName->text(), QStringLiteral("Tesk慢赛"));
}

TEST(MatchEnd, TheRankingPanelShowsTheFinalStandingAndTheRankingOfTheEndedRun) {
  MatchEnd t;
  t.PlayTheRun();
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("3/16"));
  EXPECT_EQ(t.u.LblSortInfo[1]->text(), QStringLiteral("1440"));
  ASSERT_FALSE(t.f.ImgShowSort->isHidden());
  QTest::mousePress(t.f.ImgShowSort, Qt::LeftButton, {}, QPoint(3, 3));
  t.clock.Advance(300);
  ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
  // The standing of the final place stays: the ended run has no entrants left to count.
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("3/16"));
  EXPECT_EQ(t.u.LblSortTime->text(), QStringLiteral("08:03:20"));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/2"));
  ASSERT_GE(t.u.sortPaint.size(), 12u);
  EXPECT_EQ(t.u.sortPaint[3].text, QStringLiteral("1"));
  EXPECT_EQ(t.u.sortPaint[10].text, QStringLiteral("自己"));
}

}  // namespace
}  // namespace qv::test
