// The ranking panel: the page drawer, the button that opens it, the refresh
// button, the drag and the hover looks.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "match/ranking_fixture.h"
#include "media/controls/inode_pic.h"
#include "protocol/match_frames.h"

namespace qv::test {
namespace {

// One DrawSortList case: ranks given, first rank asked, whether more than one page is reported,
// and the first rank, count and page label expected.
struct PageCase {
  const char* name;
  int ranks;
  int16_t first;
  bool many;
  int16_t drawnFirst;
  int drawnCount;
  const char* label;
};

// A page holds ten ranks and starts at 1, 11, 21 and so on. A first rank that is no such start,
// including 0 and negative values, lands on the last page. With 25 ranks and first 12, the pages
// are 1-10, 11-20 and 21-25, so ranks 21 to 25 are drawn with label "3/3".
TEST(RankingPanel, DrawSortListChoosesThePageAndTheRanksItDraws) {
  const PageCase cases[] = {
      {"ten ranks are one page", 10, 1, false, 1, 10, "1/1"},
      {"eleven ranks are two pages", 11, 1, true, 1, 10, "1/2"},
      {"rank 11 alone on page two", 11, 11, true, 11, 1, "2/2"},
      {"12 is no page start: the last page", 25, 12, true, 21, 5, "3/3"},
      {"the highest rank: the last page", 20, 20, true, 11, 10, "2/2"},
      {"a page start in the middle", 25, 11, true, 11, 10, "2/3"},
      {"a single rank", 1, 1, false, 1, 1, "1/1"},
      {"rank 0 is no page start", 25, 0, true, 21, 5, "3/3"},
      {"nor is a negative rank", 25, -9, true, 21, 5, "3/3"},
  };
  // One fixture serves every case, because each call replaces the drawn items and DrawnRanks then
  // sees only the latest page.
  RankingFixture t;
  for (const PageCase& k : cases) {
    SCOPED_TRACE(k.name);
    QString cur, total, label;
    int16_t first = k.first;
    // The call returns true when the ranking spans more than one page. first is read as the asked
    // rank and written back as the first rank drawn.
    EXPECT_EQ(t.match.DrawSortList(*t.f.Pic_sortDetail, RankingFixture::Ranks(k.ranks), cur, total,
                                   label, first),
              k.many);
    EXPECT_EQ(first, k.drawnFirst);
    EXPECT_EQ(label, QString::fromLatin1(k.label));
    // The label is always the current page and the total joined by a slash.
    EXPECT_EQ(cur + QLatin1Char('/') + total, label);
    const std::vector<QString> drawn = t.DrawnRanks();
    ASSERT_EQ(static_cast<int>(drawn.size()), k.drawnCount);
    for (int j = 0; j < k.drawnCount; ++j) EXPECT_EQ(drawn[j], QString::number(k.drawnFirst + j));
  }
}

TEST(RankingPanel, AnEmptyRankingClearsThePageAndKeepsThePageTexts) {
  RankingFixture t;
  QString cur = QStringLiteral("2"), total = QStringLiteral("3"), label = QStringLiteral("2/3");
  int16_t first = 11;
  // A real page is drawn first, so that there are items and texts for the empty calls to leave
  // alone.
  ASSERT_TRUE(t.match.DrawSortList(*t.f.Pic_sortDetail, RankingFixture::Ranks(25), cur, total,
                                   label, first));
  // cur is set to "x" so that any write to it would show.
  cur = QStringLiteral("x");
  // Ranks(0) holds only slot 0, and the empty vector holds nothing. Both count as having no ranks.
  for (const std::vector<MatchSortRow>& rows :
       {RankingFixture::Ranks(0), std::vector<MatchSortRow>{}}) {
    first = 5;
    // With no ranks, the call returns false, clears the drawn items and leaves cur, label and
    // first as they were.
    EXPECT_FALSE(t.match.DrawSortList(*t.f.Pic_sortDetail, rows, cur, total, label, first));
    EXPECT_TRUE(t.u.sortPaint.empty());
    EXPECT_EQ(cur, QStringLiteral("x"));
    EXPECT_EQ(label, QStringLiteral("2/3"));
    EXPECT_EQ(first, 5);
  }
}

TEST(RankingPanel, RowsArePlacedInColumnsAndTheTopThreeInTheirColours) {
  RankingFixture t;
  std::vector<MatchSortRow> rows = RankingFixture::Ranks(12);
  rows[2].name = QStringLiteral("玩家");
  rows[4].score = -5;
  QString cur, total, label;
  int16_t first = 1;
  t.match.DrawSortList(*t.f.Pic_sortDetail, rows, cur, total, label, first);
  const std::vector<SortPaintItem>& items = t.u.sortPaint;
  // Page one of twelve ranks has three header items plus ten rows of three items: 3 + 30 = 33.
  ASSERT_EQ(items.size(), 33u);
  QFont head(QStringLiteral("宋体"));
  head.setPointSize(12);
  QFont body(QStringLiteral("宋体"));
  body.setPointSize(11);
  // The heights come from the panel's font metrics, so the expected y values match the text
  // centring inside 28-pixel bands.
  const double headH = QFontMetrics(head, t.f.Pic_sortDetail).height();
  const double rowH = QFontMetrics(body, t.f.Pic_sortDetail).height();
  const char* const heads[] = {"名次", "昵称", "积分"};
  const int xs[] = {25, 80, 240};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(items[c].text, QString::fromUtf8(heads[c]));
    EXPECT_EQ(items[c].x, xs[c]);
    // The header band starts at y 68 and is 28 pixels high. The text is centred in it as 68 + (28
    // - headH) / 2, rounded.
    EXPECT_EQ(items[c].y, qRound(68 + (28 - headH) / 2));
    EXPECT_EQ(items[c].color, 0xFFFE00u);
    EXPECT_EQ(items[c].points, 12);
  }
  // Ranks 1 to 3 each have their own colour, and ranks from 4 on are white. std::min(k, 4) caps
  // the index for ranks 5 to 10.
  const uint32_t colours[] = {0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF, 0xFFFFFF};
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const int rank = k + 1;
    for (int c = 0; c < 3; ++c) {
      const SortPaintItem& it = items[3 + 3 * k + c];
      EXPECT_EQ(it.x, xs[c]);
      // The band for rank k + 1 starts at (k + 1) × 28 + 68, which is 96 for rank 1. The text is
      // centred in the band and moved 3 pixels down.
      EXPECT_EQ(it.y, qRound((k + 1) * 28 + 68 + (28 - rowH) / 2 + 3));
      EXPECT_EQ(it.color, colours[std::min(k, 4)]);
      EXPECT_EQ(it.points, 11);
    }
    EXPECT_EQ(items[3 + 3 * k].text, QString::number(rank));
    EXPECT_EQ(items[4 + 3 * k].text, rows[rank].name);
    EXPECT_EQ(items[5 + 3 * k].text, QString::number(rows[rank].score));
  }
  // rows[2] is rank 2, whose name is item 4 + 3 × 1 = 7. rows[4] is rank 4, whose score is item 5
  // + 3 × 3 = 14.
  EXPECT_EQ(items[7].text, QStringLiteral("玩家"));
  EXPECT_EQ(items[14].text, QStringLiteral("-5"));
}

// The rank printed is the row's index, whatever the row holds.
TEST(RankingPanel, TheRankComesFromThePositionAndTheLeaderIsPaintedInItsColour) {
  RankingFixture t;
  // Four entries hold three ranks after slot 0. Only rank 1 is filled, and its name "99" does not
  // change the rank printed.
  std::vector<MatchSortRow> rows(4);
  rows[1] = {QStringLiteral("99"), 5};
  QString cur, total, label;
  int16_t first = 1;
  t.match.DrawSortList(*t.f.Pic_sortDetail, rows, cur, total, label, first);
  ASSERT_EQ(t.DrawnRanks(), (std::vector<QString>{"1", "2", "3"}));
  EXPECT_EQ(t.u.sortPaint[4].text, QStringLiteral("99"));
  // Rank 2 is a default row, drawn with an empty name and a score of 0.
  EXPECT_TRUE(t.u.sortPaint[7].text.isEmpty());
  EXPECT_EQ(t.u.sortPaint[8].text, QStringLiteral("0"));
  // The panel paints the page over its picture: the leader's yellow shows.
  t.f.Pic_sortDetail->setGeometry(0, 0, 620, 400);
  t.f.Pic_sortDetail->show();
  const QImage shot = t.f.Pic_sortDetail->grab().toImage();
  int leader = 0;
  // y 96 to 123 is rank 1's band (1 × 28 + 68 = 96), and x 20 to 79 covers the rank column at x
  // 25.
  for (int y = 96; y < 124; ++y)
    for (int x = 20; x < 80; ++x)
      if (shot.pixelColor(x, y) == QColor(255, 229, 0)) ++leader;
  EXPECT_GT(leader, 0);
}

// One opening case: CMstate, RefreshStamp before the press, whether a 79 request is expected, and
// whether the refresh button is shown.
struct OpenCase {
  const char* name;
  uint8_t state;
  int64_t stamp;
  bool request;
  bool refreshShown;
};

TEST(RankingPanel, OpeningAsksForTheRankingOnlyForARunningMatchWithoutARecentRequest) {
  const OpenCase cases[] = {
      {"running, nothing asked yet", 1, 0, true, true},
      {"running, asked recently", 1, 3000, false, true},
      {"not begun", 0, 3000, false, false},
      {"over", 2, 0, false, false},
  };
  for (const OpenCase& k : cases) {
    SCOPED_TRACE(k.name);
    RankingFixture t;
    // The clock stands at 1000 ms. A stamp of 0 lets a running match ask, while the stamp 3000
    // blocks the request.
    t.clock.Advance(1000);
    t.Run().CMstate = k.state;
    t.match.RefreshStamp = k.stamp;
    RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
    RankingFixture::SetTag(t.u.LblSortInfo[0], QStringLiteral("3"));
    t.match.ImgShowSort_MouseDown();
    EXPECT_EQ(t.Requests79(), k.request ? std::vector<int32_t>{7} : std::vector<int32_t>{});
    // A request stamps the current time. A running match without a request keeps its stamp, and
    // any other state resets the stamp to 0.
    EXPECT_EQ(t.match.RefreshStamp, k.request ? t.clock.NowMs() : k.state == 1 ? k.stamp : 0);
    // A request clears the preset tag of LblSortInfo[0]. Otherwise it keeps "3".
    EXPECT_EQ(RankingFixture::Tag(t.u.LblSortInfo[0]), k.request ? QString() : QStringLiteral("3"));
    // In every case the refresh button gets tag "2", look 554 and is disabled. It is shown only
    // for the running state.
    EXPECT_EQ(RankingFixture::Tag(t.u.ImgRefresh), QStringLiteral("2"));
    EXPECT_EQ(t.u.ImgRefresh->ResId(), 554);
    EXPECT_FALSE(t.u.ImgRefresh->isEnabled());
    EXPECT_EQ(!t.u.ImgRefresh->isHidden(), k.refreshShown);
    // A running match shows the run's start time. The others show SortTime.
    EXPECT_EQ(t.u.LblSortTime->text(),
              k.state == 1 ? QStringLiteral("08:03:20") : QStringLiteral("排名时间 08:30"));
    EXPECT_FALSE(t.u.LblSortTime->isHidden());
    EXPECT_TRUE(t.u.LblSortInfo[3]->isHidden());
    EXPECT_TRUE(t.u.LblSortInfo[3]->text().isEmpty());
  }
}

TEST(RankingPanel, OpeningGrowsThePanelAndAPressMeanwhileIsIgnored) {
  RankingFixture t;
  t.Run().SortRows = RankingFixture::Ranks(3);
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  t.f.Pic_matchDetail->show();
  // The press hides the match detail and marks the panel busy while it grows.
  t.match.ImgShowSort_MouseDown();
  EXPECT_TRUE(t.f.Pic_matchDetail->isHidden());
  EXPECT_NE(t.match.SortPanelBusy, 0);
  t.clock.Advance(100);
  t.match.ImgShowSort_MouseDown();  // still growing: no second slide, no close
  EXPECT_FALSE(t.f.Pic_sortDetail->isHidden());
  // Only the first press sent a 79 request.
  EXPECT_EQ(t.Requests79().size(), 1u);
  t.clock.Advance(100);
  // After 200 ms the growth is done: 620 by 400, centred in Pic1.
  EXPECT_EQ(t.f.Pic_sortDetail->geometry(),
            QRect((t.f.Pic1->width() - 620) / 2, (t.f.Pic1->height() - 400) / 2, 620, 400));
  EXPECT_EQ(t.match.SortPanelBusy, 0);
  EXPECT_EQ(t.DrawnRanks(), (std::vector<QString>{"1", "2", "3"}));
  // One page: no pager.
  EXPECT_TRUE(t.u.ImgUppage[1]->isHidden());
  EXPECT_TRUE(t.u.LblshowPage[1]->isHidden());
  // A press after the growth closes the panel at once and leaves it idle.
  t.match.ImgShowSort_MouseDown();
  EXPECT_TRUE(t.f.Pic_sortDetail->isHidden());
  EXPECT_EQ(t.match.SortPanelBusy, 0);
}

TEST(RankingPanel, ARankingAnsweredWhileThePanelGrowsIsTheOneDrawn) {
  RankingFixture t;
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  // The rows are read when the growth ends, not at the press. Rows set at 100 ms are drawn at 200
  // ms.
  t.match.ImgShowSort_MouseDown();  // nothing ranked yet at the press
  t.clock.Advance(100);
  t.Run().SortRows = RankingFixture::Ranks(3);  // the answer to the press
  t.clock.Advance(100);
  EXPECT_EQ(t.match.SortPanelBusy, 0);
  EXPECT_EQ(t.DrawnRanks(), (std::vector<QString>{"1", "2", "3"}));
}

TEST(RankingPanel, ARankingOfSeveralPagesOpensOnPageOneWithItsPager) {
  RankingFixture t;
  t.Run().SortRows = RankingFixture::Ranks(25);
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  t.match.ImgShowSort_MouseDown();
  // The page is drawn once the panel has grown.
  t.clock.Advance(180);
  EXPECT_TRUE(t.DrawnRanks().empty());
  EXPECT_TRUE(t.u.LblshowPage[1]->isHidden());
  t.clock.Advance(20);
  // LblSortInfo[0]'s tag holds the first rank drawn, and LblshowPage[1]'s tag holds the page
  // count: 25 ranks make 3 pages.
  EXPECT_EQ(RankingFixture::Tag(t.u.LblSortInfo[0]), QStringLiteral("1"));
  EXPECT_EQ(RankingFixture::Tag(t.u.LblshowPage[1]), QStringLiteral("3"));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/3"));
  for (QWidget* w :
       {static_cast<QWidget*>(t.u.ImgUppage[1]), static_cast<QWidget*>(t.u.ImgDownpage[1])}) {
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(w->isEnabled());
  }
  EXPECT_FALSE(t.u.LblshowPage[1]->isHidden());
  EXPECT_EQ(t.DrawnRanks().size(), 10u);
}

TEST(RankingPanel, WithoutItsMatchThePanelStaysClosedAndNothingIsSent) {
  // Each tag is empty, not a number, or an id that no current match carries (only CurMatch[1]
  // holds 7), so the match lookup fails.
  for (const char* tag : {"", "0", "-7", "8", "abc"}) {
    SCOPED_TRACE(tag);
    RankingFixture t;
    RankingFixture::SetTag(t.u.ListSort, QString::fromLatin1(tag));
    t.match.ImgShowSort_MouseDown();
    t.clock.Advance(300);
    EXPECT_TRUE(t.f.Pic_sortDetail->isHidden());
    EXPECT_TRUE(t.Requests79().empty());
    EXPECT_EQ(t.match.SortPanelBusy, 0);
  }
}

// One gap case: ranks, own place, own score and the gap text expected.
struct GapCase {
  const char* name;
  int ranks;
  int16_t place;
  double score;
  const char* gap;
};

TEST(RankingPanel, TheGapToTheLeaderAndTheRulesAreShownOnOpening) {
  // In Ranks(5) the leader has 990: 990 - 740.5 = 249.5 and 990 - 900 = 90. The leader itself
  // shows 0, and with no rows the gap is 0.
  const GapCase cases[] = {
      {"behind the leader", 5, 3, 740.5, "249.5"},
      {"a whole gap", 5, 2, 900, "90"},
      {"the leader", 5, 1, 990, "0"},
      {"no ranking rows", 0, 3, 100, "0"},
  };
  for (const GapCase& k : cases) {
    SCOPED_TRACE(k.name);
    RankingFixture t;
    // AllMatch[1] holds the rules text, and MatchIndex 1 points the run at it.
    t.match.AllMatch.assign(2, MatchRec{});
    t.match.AllMatch[1].rl = QStringLiteral("先到先得");
    t.match.AllMatchNum = 1;
    t.Run().SortRows = RankingFixture::Ranks(k.ranks);
    t.Run().Place = k.place;
    t.Run().score = k.score;
    t.Run().MatchIndex = 1;
    RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
    t.match.ImgShowSort_MouseDown();
    EXPECT_EQ(t.u.LblSortInfo[2]->text(), QString::fromLatin1(k.gap));
    EXPECT_EQ(t.u.LblSortInfo[4]->text(), QStringLiteral("比赛规则：先到先得"));
  }
  RankingFixture t;
  t.Run().MatchIndex = 3;  // not among the configured matches
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  t.match.ImgShowSort_MouseDown();
  // With MatchIndex past AllMatchNum, only the rules prefix is shown.
  EXPECT_EQ(t.u.LblSortInfo[4]->text(), QStringLiteral("比赛规则："));
}

TEST(RankingPanel, RefreshAsksAgainOnlyForARunningMatch) {
  RankingFixture t;
  // The clock stands at 700 ms. A stopped match (CMstate 0) sends nothing and leaves the button
  // enabled.
  t.clock.Advance(700);
  RankingFixture::SetTag(t.u.LblSortInfo[0], QStringLiteral("2"));
  t.u.ImgRefresh->setEnabled(true);
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  t.Run().CMstate = 0;
  t.match.ImgRefresh_Click();
  EXPECT_TRUE(t.Requests79().empty());
  EXPECT_TRUE(t.u.ImgRefresh->isEnabled());
  // An empty ListSort tag finds no match even while running, so nothing is sent.
  RankingFixture::SetTag(t.u.ListSort, QString());
  t.Run().CMstate = 1;
  t.match.ImgRefresh_Click();
  EXPECT_TRUE(t.Requests79().empty());
  // With a running match and tag 7, the 79 request goes out. The stamp becomes 700, the first-rank
  // tag clears, and the button is disabled with tag "2" and look 554.
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  t.match.ImgRefresh_Click();
  EXPECT_EQ(t.Requests79(), std::vector<int32_t>{7});
  EXPECT_EQ(t.match.RefreshStamp, t.clock.NowMs());
  EXPECT_TRUE(RankingFixture::Tag(t.u.LblSortInfo[0]).isEmpty());
  EXPECT_FALSE(t.u.ImgRefresh->isEnabled());
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgRefresh), QStringLiteral("2"));
  EXPECT_EQ(t.u.ImgRefresh->ResId(), 554);
}

TEST(RankingPanel, HoverLooksComeAndGo) {
  RankingFixture t;
  // The first move over the refresh button loads look 553 and tags the button "1".
  t.match.ImgRefresh_MouseMove();
  EXPECT_EQ(t.u.ImgRefresh->ResId(), 553);
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgRefresh), QStringLiteral("1"));
  // The look is swapped to 552 while the tag stays "1". The second move keeps 552, so a look is
  // loaded only when the tag is not "1" already.
  t.c().media.SetPictureFromRes(552, QStringLiteral("GIF"), *t.u.ImgRefresh);
  t.match.ImgRefresh_MouseMove();  // already over it: nothing loaded
  EXPECT_EQ(t.u.ImgRefresh->ResId(), 552);

  // Over the panel the usable buttons go back to their normal look.
  for (PictureCtl* w : {t.u.ImgCloseList[1], t.u.ImgUppage[1], t.u.ImgDownpage[1], t.u.ImgRefresh})
    RankingFixture::SetTag(w, QStringLiteral("1"));
  t.u.ImgUppage[1]->show();
  t.u.ImgUppage[1]->setEnabled(true);
  t.u.ImgDownpage[1]->show();
  t.u.ImgDownpage[1]->setEnabled(false);
  t.u.ImgRefresh->hide();
  t.u.ImgRefresh->setEnabled(true);
  // A move with no button resets the close and page-up buttons to tag "0" and their normal looks.
  // Page-down (disabled) and refresh (hidden) keep "1".
  t.match.Pic_sortDetail_MouseMove(0, 50, 50);
  EXPECT_EQ(t.u.ImgCloseList[1]->ResId(), 514);
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgCloseList[1]), QStringLiteral("0"));
  EXPECT_EQ(t.u.ImgUppage[1]->ResId(), 529);
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgUppage[1]), QStringLiteral("0"));
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgDownpage[1]), QStringLiteral("1"));
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgRefresh), QStringLiteral("1"));
}

TEST(RankingPanel, ADragMovesThePanelOnlyFromFivePixels) {
  RankingFixture t;
  QWidget& p = *t.f.Pic_sortDetail;
  p.setGeometry(100, 100, 620, 400);
  // Only button 1 starts a drag. It tags the panel "1", with the grab point (10, 10).
  t.match.Pic_sortDetail_MouseDown(2, 10, 10);  // not the left button
  EXPECT_TRUE(RankingFixture::Tag(&p).isEmpty());
  t.match.Pic_sortDetail_MouseDown(1, 10, 10);
  EXPECT_EQ(RankingFixture::Tag(&p), QStringLiteral("1"));
  RankingFixture::SetTag(t.u.ImgCloseList[1], QStringLiteral("1"));
  // The offset from (10, 10) is (4, -4), below 5 on both axes, so there is no move and no hover
  // reset.
  t.match.Pic_sortDetail_MouseMove(1, 14, 6);
  EXPECT_EQ(p.pos(), QPoint(100, 100));
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgCloseList[1]), QStringLiteral("1"));  // no hover reset
  // The offset (5, 0) reaches 5 pixels: the panel moves to 105,100 and the hover looks reset as in
  // a plain move.
  t.match.Pic_sortDetail_MouseMove(1, 15, 10);
  EXPECT_EQ(p.pos(), QPoint(105, 100));
  EXPECT_EQ(RankingFixture::Tag(t.u.ImgCloseList[1]), QStringLiteral("0"));
  t.match.Pic_sortDetail_MouseMove(0, 40, 40);  // no button: no move
  EXPECT_EQ(p.pos(), QPoint(105, 100));
  // The release moves the panel by its offset from (10, 10), (2, 3), with no threshold, to 107,103
  // and ends the drag.
  t.match.Pic_sortDetail_MouseUp(1, 12, 13);
  EXPECT_EQ(p.pos(), QPoint(107, 103));
  EXPECT_TRUE(RankingFixture::Tag(&p).isEmpty());
  t.match.Pic_sortDetail_MouseMove(1, 40, 40);  // released: no drag
  EXPECT_EQ(p.pos(), QPoint(107, 103));
}

// Pixels of the leader's colour the ranking panel paints now.
int LeaderPixels(QWidget& panel) {
  const QImage shot = panel.grab().toImage();
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == QColor(255, 229, 0)) ++n;
  return n;
}

// The press on the ranking button, as the mouse gives it.
void PressRankingButton(RankingFixture& t) {
  // The press goes through a real mouse event at (3, 3) inside the button, rather than calling
  // ImgShowSort_MouseDown directly.
  QTest::mousePress(t.f.ImgShowSort, Qt::LeftButton, {}, QPoint(3, 3));
}

// A run that begins while its ranking is open clears the page drawn: the
// panel grows empty at the next press instead of showing the old page.
TEST(RankingPanel, ARunBegunWhileThePanelIsOpenLeavesNoOldPageToGrowWith) {
  RankingFixture t;
  t.Run().CPstate = 1;
  t.f.show();
  t.f.ImgShowSort->show();
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  // The panel is opened and grown in 300 ms. The page then arrives and is painted on the open
  // panel.
  PressRankingButton(t);
  t.clock.Advance(300);
  t.Dispatch(RankingFixture::Page79(1, 6));
  ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
  ASSERT_GT(LeaderPixels(*t.f.Pic_sortDetail), 0) << "the page is painted";

  // A state frame for match 7 at kStart with state 1 closes the panel, and nothing of the page
  // stays painted.
  t.Dispatch(BuildFrame(MatchState75{RankingFixture::kId, RankingFixture::kStart, 1, {}}));
  ASSERT_TRUE(t.f.Pic_sortDetail->isHidden());
  EXPECT_EQ(LeaderPixels(*t.f.Pic_sortDetail), 0);
  // At 100 ms and after the growth the panel shows no leader pixels, so no earlier page is left to
  // draw.
  PressRankingButton(t);
  t.clock.Advance(100);  // halfway grown
  ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
  EXPECT_EQ(LeaderPixels(*t.f.Pic_sortDetail), 0);
  t.clock.Advance(200);
  EXPECT_EQ(t.match.SortPanelBusy, 0);
  EXPECT_EQ(LeaderPixels(*t.f.Pic_sortDetail), 0);
}

// A page drawn earlier never grows with a reopened panel: every step of the
// growth shows the bare panel, and the page comes once it has grown.
TEST(RankingPanel, AReopenedPanelGrowsBareAndDrawsThePageAfterTheGrowth) {
  RankingFixture t;
  t.f.show();
  t.f.ImgShowSort->show();
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  PressRankingButton(t);
  t.clock.Advance(300);
  t.Dispatch(RankingFixture::Page79(1, 6));
  ASSERT_GT(LeaderPixels(*t.f.Pic_sortDetail), 0) << "the page is painted";
  // The second press closes the panel, and the third press reopens it.
  PressRankingButton(t);
  ASSERT_TRUE(t.f.Pic_sortDetail->isHidden());

  PressRankingButton(t);
  // Steps of 20 ms up to 180 ms cover the growth, and the bare panel shows at each one.
  for (int step = 1; step < 10; ++step) {
    SCOPED_TRACE(step);
    t.clock.Advance(20);
    ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
    EXPECT_EQ(LeaderPixels(*t.f.Pic_sortDetail), 0);
    EXPECT_TRUE(t.DrawnRanks().empty());
  }
  // At 200 ms the growth completes: full size, with ranks 1 to 6 drawn.
  t.clock.Advance(20);
  ASSERT_EQ(t.match.SortPanelBusy, 0);
  EXPECT_EQ(t.f.Pic_sortDetail->size(), QSize(620, 400));
  EXPECT_GT(LeaderPixels(*t.f.Pic_sortDetail), 0);
  EXPECT_EQ(t.DrawnRanks(), (std::vector<QString>{"1", "2", "3", "4", "5", "6"}));
}

// A new list of current matches during the growth moves the ranked match to
// another index; the page drawn at the end is still that match's.
TEST(RankingPanel, ANewMatchListDuringTheGrowthStillDrawsTheRankedMatch) {
  RankingFixture t;
  t.match.Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
  t.match.MatchUrl = QStringLiteral("http://h/m.xml");
  t.f.show();
  t.f.ImgShowSort->show();
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  PressRankingButton(t);
  t.clock.Advance(100);
  // The new list puts match 9 first and match 7 second, so match 7 moves from CurMatch[1] to
  // CurMatch[2] partway through the growth.
  t.Dispatch(RankingFixture::Frame82({{9, RankingFixture::kStart, 600, 1},
                                      {RankingFixture::kId, RankingFixture::kStart, 600, 1}}));
  ASSERT_EQ(t.match.CurMatch.at(2).CId, RankingFixture::kId);
  // Ranks 1 to 3 are stored on match 7 at its new index, and they are what the end of the growth
  // draws.
  t.Dispatch(RankingFixture::Page79(1, 3));
  t.clock.Advance(200);
  ASSERT_EQ(t.match.SortPanelBusy, 0);
  EXPECT_EQ(t.DrawnRanks(), (std::vector<QString>{"1", "2", "3"}));
  EXPECT_GT(LeaderPixels(*t.f.Pic_sortDetail), 0);
}

}  // namespace
}  // namespace qv::test
