// The list and ranking pagers: the page state read from the Tags, the bounds,
// the page drawn, and the buttons' mouse-over looks.
#include <gtest/gtest.h>

#include <QTest>

#include "interaction/interaction.h"
#include "match/ranking_fixture.h"
#include "match/shown_list_fixture.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

using RF = RankingFixture;

// A ranking of 25 ranks for match 7, shown on the given page of three.
struct RankingPages : RankingFixture {
  explicit RankingPages(const char* page) {
    Run().SortRows = Ranks(25);
    SetTag(u.ListSort, QStringLiteral("7"));
    SetTag(u.LblSortInfo[0], QString::fromLatin1(page));
    SetTag(u.LblshowPage[1], QStringLiteral("3"));
    u.LblshowPage[1]->setText(QStringLiteral("%1/3").arg(QString::fromLatin1(page)));
  }
};

struct TurnCase {
  const char* name;
  const char* page;
  bool next;
  const char* shown;  // null: nothing drawn
  int drawnFirst;
  int drawnCount;
};

TEST(RankingPager, TurnsWithinTheRankingAndStopsAtItsEnds) {
  const TurnCase cases[] = {
      {"previous from page 2", "2", false, "1", 1, 10},
      {"next from page 2", "2", true, "3", 21, 5},
      {"next from page 1", "1", true, "2", 11, 10},
      {"next on the last page", "3", true, nullptr, 0, 0},
      {"previous on page 1", "1", false, nullptr, 0, 0},
      {"previous with no page state", "", false, nullptr, 0, 0},
      {"next with no page state", "", true, "1", 1, 10},
  };
  for (const TurnCase& k : cases) {
    SCOPED_TRACE(k.name);
    RankingPages t(k.page);
    k.next ? t.match.ImgDownpage_Click(1) : t.match.ImgUppage_Click(1);
    if (!k.shown) {
      EXPECT_TRUE(t.u.sortPaint.empty());
      EXPECT_EQ(RF::Tag(t.u.LblSortInfo[0]), QString::fromLatin1(k.page));
      continue;
    }
    const std::vector<QString> drawn = t.DrawnRanks();
    ASSERT_EQ(static_cast<int>(drawn.size()), k.drawnCount);
    EXPECT_EQ(drawn.front(), QString::number(k.drawnFirst));
    EXPECT_EQ(RF::Tag(t.u.LblSortInfo[0]), QString::fromLatin1(k.shown));
    EXPECT_EQ(RF::Tag(t.u.LblshowPage[1]), QStringLiteral("3"));
    EXPECT_EQ(t.u.LblshowPage[1]->text(), QString::fromLatin1(k.shown) + QStringLiteral("/3"));
    for (QWidget* w :
         {static_cast<QWidget*>(t.u.ImgUppage[1]), static_cast<QWidget*>(t.u.ImgDownpage[1])}) {
      EXPECT_FALSE(w->isHidden());
      EXPECT_TRUE(w->isEnabled());
    }
    EXPECT_FALSE(t.u.LblshowPage[1]->isHidden());
  }
}

TEST(RankingPager, ARankingThatNowFitsOnePageHidesThePager) {
  RankingPages t("2");
  t.Run().SortRows = RF::Ranks(8);
  RF::SetTag(t.u.LblshowPage[1], QStringLiteral("2"));
  for (QWidget* w :
       {static_cast<QWidget*>(t.u.ImgUppage[1]), static_cast<QWidget*>(t.u.ImgDownpage[1]),
        static_cast<QWidget*>(t.u.LblshowPage[1])}) {
    w->show();
    w->setEnabled(true);
  }
  t.match.ImgUppage_Click(1);
  EXPECT_EQ(t.DrawnRanks().size(), 8u);
  for (QWidget* w :
       {static_cast<QWidget*>(t.u.ImgUppage[1]), static_cast<QWidget*>(t.u.ImgDownpage[1])}) {
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(w->isEnabled());
  }
  EXPECT_TRUE(t.u.LblshowPage[1]->isHidden());
  // The page state keeps its old values.
  EXPECT_EQ(RF::Tag(t.u.LblSortInfo[0]), QStringLiteral("2"));
  EXPECT_EQ(RF::Tag(t.u.LblshowPage[1]), QStringLiteral("2"));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("2/3"));
}

TEST(RankingPager, WithoutItsMatchNothingHappens) {
  for (const char* tag : {"", "0", "8", "-7"}) {
    SCOPED_TRACE(tag);
    RankingPages t("2");
    RF::SetTag(t.u.ListSort, QString::fromLatin1(tag));
    t.match.ImgDownpage_Click(1);
    t.match.ImgUppage_Click(1);
    EXPECT_TRUE(t.u.sortPaint.empty());
    EXPECT_EQ(RF::Tag(t.u.LblSortInfo[0]), QStringLiteral("2"));
  }
  // The ranking belongs to the current matches, not to the list shown.
  RankingPages t("2");
  t.match.CurMatchNum = 0;
  t.match.ImgDownpage_Click(1);
  EXPECT_TRUE(t.u.sortPaint.empty());
}

// A page number whose first rank does not fit a 16-bit rank draws nothing.
TEST(RankingPager, APageStatePastTheRanksDrawsNothing) {
  RankingPages t("4000");
  RF::SetTag(t.u.LblshowPage[1], QStringLiteral("9000"));
  t.match.ImgDownpage_Click(1);
  EXPECT_TRUE(t.u.sortPaint.empty());
  RF::SetTag(t.u.LblSortInfo[0], QStringLiteral("3000"));
  t.match.ImgDownpage_Click(1);  // first rank 30001: past 25, the last page
  EXPECT_EQ(t.DrawnRanks().front(), QStringLiteral("21"));
}

struct HoverCase {
  bool up;
  int index;
  int picture;
};

TEST(Pagers, MouseOverLooksOfBothPagers) {
  const HoverCase cases[] = {{true, 1, 530}, {false, 1, 533}, {true, 0, 536}, {false, 0, 539}};
  for (const HoverCase& k : cases) {
    SCOPED_TRACE(k.picture);
    RankingFixture t;
    PictureCtl* b = k.up ? t.u.ImgUppage[k.index] : t.u.ImgDownpage[k.index];
    b->show();
    auto move = [&] {
      k.up ? t.match.ImgUppage_MouseMove(k.index) : t.match.ImgDownpage_MouseMove(k.index);
    };
    move();
    EXPECT_EQ(b->ResId(), k.picture);
    EXPECT_EQ(RF::Tag(b), QStringLiteral("1"));
    t.c().media.SetPictureFromRes(501, QStringLiteral("GIF"), *b);
    move();  // already over it: nothing loaded
    EXPECT_EQ(b->ResId(), 501);
  }
  // A hidden previous button takes no look; other indexes do nothing.
  RankingFixture t;
  t.u.ImgUppage[1]->hide();
  t.match.ImgUppage_MouseMove(1);
  EXPECT_EQ(RF::Tag(t.u.ImgUppage[1]), QStringLiteral("0"));
  for (int i : {-1, 2}) {
    t.match.ImgUppage_MouseMove(i);
    t.match.ImgDownpage_MouseMove(i);
    t.match.ImgUppage_Click(i);
    t.match.ImgDownpage_Click(i);
  }
}

// Real clicks reach the ranking button and the ranking pager.
TEST(RankingPager, ClicksOnTheTableTurnTheRankingPages) {
  RankingFixture t;
  t.Run().SortRows = RF::Ranks(25);
  t.Run().CMstate = 2;
  RF::SetTag(t.u.ListSort, QStringLiteral("7"));
  t.f.ImgShowSort->show();
  t.f.ImgShowSort->setEnabled(true);
  t.f.show();
  QTest::mousePress(t.f.ImgShowSort, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(t.f.ImgShowSort, Qt::LeftButton, {}, QPoint(5, 5));
  t.clock.Advance(200);
  ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/3"));
  QTest::mouseClick(t.u.ImgDownpage[1], Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("2/3"));
  EXPECT_EQ(t.DrawnRanks().front(), QStringLiteral("11"));
  QTest::mouseClick(t.u.ImgUppage[1], Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/3"));
  // A drag of the panel by its background.
  const QPoint at = t.f.Pic_sortDetail->pos();
  QTest::mousePress(t.f.Pic_sortDetail, Qt::LeftButton, {}, QPoint(100, 20));
  QMouseEvent drag(QEvent::MouseMove, QPointF(130, 20),
                   t.f.Pic_sortDetail->mapToGlobal(QPointF(130, 20)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(t.f.Pic_sortDetail, &drag);
  EXPECT_EQ(t.f.Pic_sortDetail->pos(), at + QPoint(30, 0));
  QTest::mouseRelease(t.f.Pic_sortDetail, Qt::LeftButton, {}, QPoint(100, 20));
}

// Twelve matches make three pages of the list: the pager's clicks turn them
// within their bounds, and the detail follows to the first row of the page
// shown, whichever row the player had opened.
TEST(ListPager, ClicksTurnTheListAndTheDetailShowsThePagesFirstRow) {
  struct Step {
    const char* what;
    bool next;
    int openRow;  // a row clicked before the turn; -1 none
    const char* page;
    const char* shown;
  } steps[] = {
      {"previous on page 1", false, -1, "1/3", "TeskM1"},
      {"next from page 1", true, -1, "2/3", "TeskM6"},
      {"next from page 2 with its third row open", true, 2, "3/3", "TeskM11"},
      {"next on the last page", true, -1, "3/3", "TeskM11"},
      {"previous from page 3 with its second row open", false, 1, "2/3", "TeskM6"},
  };
  ShownList t(ShownList::Numbered(12));
  t.PressMatchButton();
  ASSERT_EQ(t.PageText(), QStringLiteral("1/3"));
  MatchControls& u = t.u();
  for (const Step& k : steps) {
    SCOPED_TRACE(k.what);
    if (k.openRow >= 0) {
      ShownList::Click(u.LblMathStart[k.openRow]);
      ASSERT_NE(t.ShownName(), QString::fromUtf8(k.shown));
    }
    ShownList::Click(k.next ? u.ImgDownpage[0] : u.ImgUppage[0]);
    EXPECT_EQ(t.PageText(), QString::fromUtf8(k.page));
    EXPECT_EQ(u.LblMathName[0]->text(), QString::fromUtf8(k.shown));
    EXPECT_EQ(t.ShownName(), QString::fromUtf8(k.shown));
  }
}

}  // namespace
}  // namespace qv::test
