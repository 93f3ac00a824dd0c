// The player's place and score (77, 78) and the ranking pages (79).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "match/ranking_fixture.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

using RF = RankingFixture;

// Reads the chat history shown in Text1 in display order, trimmed, so the award checks can compare
// its last two lines without stray spacing.
QStringList History(RankingFixture& t) {
  QStringList out;
  const QListWidget& list = *t.c().chat.Talk().Text1;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text().trimmed();
  return out;
}

// Nothing a dropped message could have touched moved.
void ExpectUntouched(RankingFixture& t, const char* why) {
  SCOPED_TRACE(why);
  // An accepted placing or ranking frame tags ListSort with its match id ("7" in the later tests),
  // so an empty tag shows that no frame reached the ranking state.
  EXPECT_TRUE(RF::Tag(t.u.ListSort).isEmpty());
  EXPECT_TRUE(t.f.ImgShowSort->isHidden());
  // Place 4 and score 50 are what each case sets before dispatch, and a single SortRows entry is
  // the ranking the fixture starts with, since any accepted page adds ranks after slot 0.
  EXPECT_EQ(t.Run().Place, 4);
  EXPECT_EQ(t.Run().score, 50);
  EXPECT_EQ(t.Run().SortRows.size(), 1u);
}

// Each case gets a fresh fixture, so a frame taken by mistake in one case cannot shift the state
// that the next case checks.
TEST(PlacingMessages, MessagesForAnotherRunOrWithoutAConfigurationAreDropped) {
  struct Case {
    const char* name;
    QByteArray frame;
    // ready defaults to true and only the first two cases clear it, with loading left false, so
    // those two are dropped for lack of a configuration alone.
    bool ready = true;
    bool loading = false;
  };
  // The place must fit a signed 16-bit value, so 0xFFFFFFFF and 40000 are rejected. A 79 page's
  // first rank is a 16-bit field: 0 and 40000 are out of range, and 32766 plus three rows would
  // end at rank 32768, past 32767.
  const Case cases[] = {
      {"77 without a configuration", RF::FramePlace(77, 7, RF::kStart, 2, 90), false},
      {"79 without a configuration", RF::Page79(1, 3), false},
      {"78 of another match", RF::FramePlace(78, 8, RF::kStart, 2, 90)},
      {"77 of an older run", RF::FramePlace(77, 7, RF::kStart - 60, 2, 90)},
      {"79 of an older run", RF::Frame79(7, RF::kStart + 1, 1, {{"p1", 9}})},
      {"77 place with the top bit", RF::FramePlace(77, 7, RF::kStart, 0xFFFFFFFF, 90)},
      {"78 place above 32767", RF::FramePlace(78, 7, RF::kStart, 40000, 90)},
      {"79 first rank 0", RF::Frame79(7, RF::kStart, 0, {{"p1", 9}})},
      {"79 first rank 40000", RF::Frame79(7, RF::kStart, 40000, {{"p1", 9}})},
      {"79 past rank 32767", RF::Frame79(7, RF::kStart, 32766, {{"a", 1}, {"b", 2}, {"c", 3}})},
  };
  for (const Case& k : cases) {
    RankingFixture t;
    t.match.MatchConfigReady = k.ready;
    t.match.MatchConfigLoading = k.loading;
    t.Run().Place = 4;
    t.Run().score = 50;
    t.Dispatch(k.frame);
    ExpectUntouched(t, k.name);
  }
}

TEST(PlacingMessages, APlaceDuringTheRunShowsTheStandingAndTheRankingButton) {
  RankingFixture t;
  t.match.MatchConfigReady = false;
  t.match.MatchConfigLoading = true;  // a download under way lets them pass
  t.Dispatch(RF::FramePlace(77, 7, RF::kStart, 0, 120));
  // The accepted place frame tags the ranking list with its match id 7.
  EXPECT_EQ(RF::Tag(t.u.ListSort), QStringLiteral("7"));
  EXPECT_EQ(t.Run().Place, 0);
  EXPECT_EQ(t.Run().score, 120);
  // A place of 0 shows the no-place text instead of a place/count pair.
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("无排名"));
  EXPECT_EQ(t.u.LblSortInfo[1]->text(), QStringLiteral("120"));
  // The gap to the leader is 0 because no ranked row exists yet to measure it against.
  EXPECT_EQ(t.u.LblSortInfo[2]->text(), QStringLiteral("0"));
  EXPECT_FALSE(t.f.ImgShowSort->isHidden());
  EXPECT_TRUE(t.f.ImgShowSort->isEnabled());

  // Ranks(5) gives rank 1 a score of 990, so place 3 with score 730 shows "3/20" against SignNum
  // 20 and a gap of 990 - 730 = 260.
  t.Run().SortRows = RF::Ranks(5);
  t.Dispatch(RF::FramePlace(77, 7, RF::kStart, 3, 730));
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("3/20"));
  EXPECT_EQ(t.u.LblSortInfo[2]->text(), QStringLiteral("260"));
  // A place of 0 keeps the place known; the score is taken.
  t.Dispatch(RF::FramePlace(77, 7, RF::kStart, 0, 0xFFFFFF9C));
  EXPECT_EQ(t.Run().Place, 3);
  // 0xFFFFFF9C, read as a signed 32-bit score, is -100.
  EXPECT_EQ(t.Run().score, -100);
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("3/20"));
  EXPECT_EQ(t.u.LblSortInfo[1]->text(), QStringLiteral("-100"));
  for (long k = 0; k <= 2; ++k) EXPECT_FALSE(t.u.LblSortInfo[k]->isHidden());
}

// One final-placing (78) case, with the place sent and the prize text expected in the
// congratulation.
struct AwardCase {
  const char* name;
  uint32_t place;
  const char* prize;  // null: no award lines
};

// Prize rows 1 to 4 hold a single place, places 2-3, places 4-10 and a three-number range. Place 3
// finds row 2 and place 10 finds row 3. Place 11 is past every usable row, and place 0 is no place
// at all.
TEST(PlacingMessages, TheFinalPlaceFindsItsPrizeRow) {
  const AwardCase cases[] = {
      {"the single place", 1, "金币100"}, {"inside a range", 3, "金币50"},
      {"the range's end", 10, "翡翠1"},   {"past every row", 11, nullptr},
      {"no place", 0, nullptr},
  };
  for (const AwardCase& k : cases) {
    SCOPED_TRACE(k.name);
    RankingFixture t;
    PrizeTable& p = t.Run().PrizeList;
    // Resize(5) leaves row 0 unused. Rows 1 to 4 hold the place text in column 0 and the prize in
    // column 1.
    p.Resize(5);
    const char* ranges[] = {"第1名", "第2-3名", "第4-10名", "第1-2-3名"};
    const char* prizes[] = {"金币100", "金币50", "翡翠1", "不该"};
    for (int r = 1; r <= 4; ++r) {
      p.at(0, r) = QString::fromUtf8(ranges[r - 1]);
      p.at(1, r) = QString::fromUtf8(prizes[r - 1]);
    }
    // The refresh button is shown and enabled, with stamp 5, so the checks below prove that a 78
    // ends the refresh state.
    t.u.ImgRefresh->show();
    t.u.ImgRefresh->setEnabled(true);
    t.match.RefreshStamp = 5;
    t.Dispatch(RF::FramePlace(78, 7, RF::kStart, k.place, 880));
    // The place is stored as a signed 16-bit value, so it is compared with the sent place cast the
    // same way.
    EXPECT_EQ(t.Run().Place, static_cast<int16_t>(k.place));
    EXPECT_EQ(t.Run().score, 880);
    EXPECT_EQ(t.match.RefreshStamp, 0);
    EXPECT_TRUE(t.u.ImgRefresh->isHidden());
    EXPECT_FALSE(t.u.ImgRefresh->isEnabled());
    EXPECT_FALSE(t.f.ImgShowSort->isHidden());
    // An empty card line receives this text. The next test shows that a filled one is kept.
    EXPECT_EQ(t.u.LblInfoLMatch[4]->text(), QStringLiteral("无"));
    const QStringList lines = History(t);
    if (!k.prize) {
      EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("恭喜")));
      // The no-place text is expected only for place 0. Place 11 is a real place that simply has
      // no prize.
      if (k.place == 0) {
        EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("无排名"));
      }
      continue;
    }
    ASSERT_GE(lines.size(), 2);
    // The start time is kStart, 29000 seconds: 8 × 3600 + 3 × 60 + 20 = 29000, written as
    // 08:03:20.
    EXPECT_EQ(lines[lines.size() - 2],
              QStringLiteral("恭喜您在08:03:20开始的比赛中取得第%1名!").arg(k.place));
    EXPECT_EQ(lines.back(), QStringLiteral("获得%1!").arg(QString::fromUtf8(k.prize)));
  }
}

// Place 2 lies between the outer numbers of the range 1-2-3, yet that range yields no
// congratulation.
TEST(PlacingMessages, ARangeOfThreeNumbersNeverMatchesAndAFilledCardLineStays) {
  RankingFixture t;
  PrizeTable& p = t.Run().PrizeList;
  p.Resize(2);
  p.at(0, 1) = QStringLiteral("第1-2-3名");
  p.at(1, 1) = QStringLiteral("金币");
  t.u.LblInfoLMatch[4]->setText(QStringLiteral("奖"));
  t.Dispatch(RF::FramePlace(78, 7, RF::kStart, 2, 1));
  EXPECT_FALSE(History(t).join(QString()).contains(QStringLiteral("恭喜")));
  EXPECT_EQ(t.u.LblInfoLMatch[4]->text(), QStringLiteral("奖"));
}

TEST(PlacingMessages, RankingPagesGrowAndShrinkTheRanking) {
  RankingFixture t;
  // Ranks 1 to 6 follow slot 0, giving size 7. Rank 6 scores 1000 - 60 = 940.
  t.Dispatch(RF::Page79(1, 6));
  EXPECT_EQ(RF::Tag(t.u.ListSort), QStringLiteral("7"));
  ASSERT_EQ(t.Run().SortRows.size(), 7u);
  EXPECT_EQ(t.Run().SortRows[6].name, QStringLiteral("p6"));
  EXPECT_EQ(t.Run().SortRows[6].score, 940);
  // Ranks 7 to 10 extend the ranking to 11 entries, and the earlier rows are kept.
  t.Dispatch(RF::Page79(7, 4));
  ASSERT_EQ(t.Run().SortRows.size(), 11u);
  EXPECT_EQ(t.Run().SortRows[1].name, QStringLiteral("p1"));
  // Ranks 11 to 16 bring the size to 17.
  t.Dispatch(RF::Page79(11, 6));
  EXPECT_EQ(t.Run().SortRows.size(), 17u);
  // The ranking streamed again from rank 1 cuts back to its first page.
  t.Dispatch(RF::Frame79(7, RF::kStart, 1, {{"x", 5}, {"y", 4}, {"z", 3}}));
  // Three rows from rank 1 leave slot 0 plus ranks 1 to 3.
  ASSERT_EQ(t.Run().SortRows.size(), 4u);
  EXPECT_EQ(t.Run().SortRows[3].name, QStringLiteral("z"));
  // A page without rows changes nothing.
  t.Dispatch(RF::Frame79(7, RF::kStart, 5, {}));
  EXPECT_EQ(t.Run().SortRows.size(), 4u);
  EXPECT_FALSE(t.f.ImgShowSort->isHidden());
}

TEST(PlacingMessages, ACountPastTheFrameReadsTheSixRowsItHolds) {
  RankingFixture t;
  std::vector<RF::Row> rows;
  // Row j scores 0x80000000 + j, so row 0 carries exactly the top bit.
  for (int j = 0; j < 6; ++j) rows.push_back({QStringLiteral("r%1").arg(j), 0x80000000u + j});
  // Each count claims 7 or more rows, yet only the six row slots in the frame are read: ranks 1 to
  // 6 give size 7, and rank 6 is r5.
  for (int count : {7, 0xFFFF, 32768}) {
    SCOPED_TRACE(count);
    t.Dispatch(RF::Frame79(7, RF::kStart, 1, rows, count));
    ASSERT_EQ(t.Run().SortRows.size(), 7u);
    EXPECT_EQ(t.Run().SortRows[6].name, QStringLiteral("r5"));
    // A score with the top bit set reads negative; nothing is indexed by it.
    EXPECT_EQ(t.Run().SortRows[1].score, INT32_MIN);
  }
  // The highest rank a page may reach.
  t.Dispatch(RF::Frame79(7, RF::kStart, 32765, {{"a", 1}, {"b", 2}, {"c", 3}}));
  // First rank 32765 plus three rows ends at rank 32767, the largest signed 16-bit value, so
  // SortRows holds 32768 entries.
  ASSERT_EQ(t.Run().SortRows.size(), 32768u);
  EXPECT_EQ(t.Run().SortRows[32767].name, QStringLiteral("c"));
}

// The own row is the one whose name equals Detail[0].username, which the fixture sets to 自己.
TEST(PlacingMessages, TheOwnRowGivesThePlaceAndScore) {
  RankingFixture t;
  t.Run().Place = 9;
  t.Run().score = 1;
  // Neither row carries the own name, so the preset place 9 and score 1 survive.
  t.Dispatch(RF::Frame79(7, RF::kStart, 1, {{"p1", 500}, {"他人", 400}}));
  EXPECT_EQ(t.Run().Place, 9);  // no row of ours
  EXPECT_EQ(t.Run().score, 1);
  // Starting at rank 4, 自己 is rank 5 with 250. 自己x at rank 6 only begins with the own name and
  // does not replace it.
  t.Dispatch(RF::Frame79(7, RF::kStart, 4, {{"p4", 300}, {"自己", 250}, {"自己x", 200}}));
  EXPECT_EQ(t.Run().Place, 5);
  EXPECT_EQ(t.Run().score, 250);
}

TEST(PlacingMessages, AnOpenPanelRedrawsTheFirstPageWhileItsRanksArrive) {
  RankingFixture t;
  // With the panel shown and the own name set to p3, Page79(1, 6) gives place 3 of 20. The score
  // is 1000 - 30 = 970, and the gap is 990 - 970 = 20. Six ranks fit on one page, so the pager
  // stays hidden.
  t.f.Pic_sortDetail->show();
  t.c().game.Detail[0].username = QStringLiteral("p3");
  t.Dispatch(RF::Page79(1, 6));
  EXPECT_EQ(t.DrawnRanks().size(), 6u);
  EXPECT_TRUE(t.u.ImgUppage[1]->isHidden());
  EXPECT_TRUE(t.u.LblshowPage[1]->isHidden());
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("3/20"));
  EXPECT_EQ(t.u.LblSortInfo[1]->text(), QStringLiteral("970"));
  EXPECT_EQ(t.u.LblSortInfo[2]->text(), QStringLiteral("20"));
  // Ranks 7 to 11 make eleven ranks, which is two pages. Page one is redrawn with ranks 1 to 10.
  // The tag of LblSortInfo[0] holds the first rank drawn, and the tag of LblshowPage[1] holds the
  // page count.
  t.Dispatch(RF::Page79(7, 5));
  EXPECT_EQ(t.DrawnRanks().size(), 10u);
  EXPECT_EQ(t.DrawnRanks().front(), QStringLiteral("1"));
  EXPECT_FALSE(t.u.ImgUppage[1]->isHidden());
  EXPECT_TRUE(t.u.ImgDownpage[1]->isEnabled());
  EXPECT_FALSE(t.u.LblshowPage[1]->isHidden());
  EXPECT_EQ(RF::Tag(t.u.LblSortInfo[0]), QStringLiteral("1"));
  EXPECT_EQ(RF::Tag(t.u.LblshowPage[1]), QStringLiteral("2"));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/2"));
  // A page past the first only counts the pages; the page shown stays.
  const std::vector<SortPaintItem> before = t.u.sortPaint;
  // Ranks 21 and 22 raise the count to 22, which is three pages, while page one's ten drawn ranks
  // stay as they were.
  t.Dispatch(RF::Page79(21, 2));
  EXPECT_EQ(t.u.sortPaint.size(), before.size());
  EXPECT_EQ(t.DrawnRanks().back(), QStringLiteral("10"));
  EXPECT_EQ(RF::Tag(t.u.LblshowPage[1]), QStringLiteral("3"));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/3"));
}

TEST(PlacingMessages, AHiddenPanelStillTakesTheRowsButNotItsLabels) {
  RankingFixture t;
  t.u.LblSortInfo[0]->setText(QStringLiteral("before"));
  RF::SetTag(t.u.LblshowPage[1], QStringLiteral("1"));
  // The own row at rank 11 sets place 11, score 77 and size 12. The preset label and page tag
  // stay, and nothing is painted while the panel is hidden.
  t.Dispatch(RF::Frame79(7, RF::kStart, 11, {{"自己", 77}}));
  EXPECT_EQ(t.Run().SortRows.size(), 12u);
  EXPECT_EQ(t.Run().Place, 11);
  EXPECT_EQ(t.Run().score, 77);
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("before"));
  EXPECT_EQ(RF::Tag(t.u.LblshowPage[1]), QStringLiteral("1"));
  EXPECT_TRUE(t.u.sortPaint.empty());
  EXPECT_FALSE(t.f.ImgShowSort->isHidden());
}

// Pages that arrive while the panel is closed move the own place; opening
// the panel shows that place beside the list it draws, not the older one.
TEST(PlacingMessages, OpeningThePanelShowsTheStandingOfTheListItDraws) {
  RankingFixture t;
  t.f.show();
  // With the panel closed, place 0 shows the no-place text.
  t.Dispatch(RF::FramePlace(77, 7, RF::kStart, 0, 120));
  ASSERT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("无排名"));
  // The own row arrives at rank 1 with 990 while the panel is closed, and the labels are not
  // touched yet.
  t.Dispatch(RF::Frame79(7, RF::kStart, 1, {{"自己", 990}, {"p2", 980}}));
  ASSERT_FALSE(t.f.ImgShowSort->isHidden());
  QTest::mousePress(t.f.ImgShowSort, Qt::LeftButton, {}, QPoint(3, 3));
  // 300 ms covers the panel's growth, after which the page and the labels are drawn.
  t.clock.Advance(300);
  ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
  ASSERT_FALSE(t.DrawnRanks().empty());
  EXPECT_EQ(t.DrawnRanks().front(), QStringLiteral("1"));
  // The labels now follow the list drawn: place 1 of 20, the own score 990, and gap 0 as the
  // leader.
  EXPECT_EQ(t.u.LblSortInfo[0]->text(), QStringLiteral("1/20"));
  EXPECT_EQ(t.u.LblSortInfo[1]->text(), QStringLiteral("990"));
  EXPECT_EQ(t.u.LblSortInfo[2]->text(), QStringLiteral("0"));
  for (long k = 0; k <= 2; ++k) EXPECT_FALSE(t.u.LblSortInfo[k]->isHidden());
}

}  // namespace
}  // namespace qv::test
