// The match button, its toggle and the panel slide, on the fake clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "match/ranking_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

struct SlideFixture : MatchFixture {
  MainForm& f = *c().mainForm;
  SlideFixture() {
    match.initMatchUI();
    f.ImgShowMatch->show();
    f.ImgOpenMatchBtn->show();
  }
};

TEST(MatchPanelSlide, OpensInTenStepsFromTheButtonToTheCentre) {
  SlideFixture t;
  QWidget& panel = *t.f.Pic_matchDetail;
  t.f.Pic_sortDetail->show();
  ASSERT_EQ(t.f.Pic1->size(), QSize(1024, 768));
  t.match.ImgShowMatch_MouseDown();
  EXPECT_TRUE(t.f.Pic_sortDetail->isHidden());
  EXPECT_TRUE(panel.isHidden()) << "nothing shows before the first step";
  EXPECT_NE(t.match.MatchPanelBusy, 0);
  // The button is at (3,230); the centre at (202,184).
  t.clock.Advance(20);
  EXPECT_FALSE(panel.isHidden());
  EXPECT_EQ(panel.geometry(), QRect(23, 225, 62, 40));
  t.clock.Advance(20 * 4);
  EXPECT_EQ(panel.geometry(), QRect(103, 207, 310, 200));
  t.match.ImgShowMatch_MouseDown();  // still busy: ignored
  EXPECT_FALSE(panel.isHidden());
  t.clock.Advance(20 * 4);
  EXPECT_NE(t.match.MatchPanelBusy, 0);
  t.clock.Advance(20);
  EXPECT_EQ(panel.geometry(), QRect(202, 184, 620, 400));
  EXPECT_EQ(t.match.MatchPanelBusy, 0);
  t.clock.Advance(1000);
  EXPECT_EQ(panel.geometry(), QRect(202, 184, 620, 400));

  // Open: the next press closes at once.
  t.match.ImgShowMatch_MouseDown();
  EXPECT_TRUE(panel.isHidden());
  EXPECT_EQ(t.match.MatchPanelBusy, 0);
}

TEST(MatchPanelSlide, LeavingTheTableStopsTheSlideHidden) {
  SlideFixture t;
  QWidget& panel = *t.f.Pic_matchDetail;
  t.match.ImgShowMatch_MouseDown();
  t.clock.Advance(60);
  ASSERT_FALSE(panel.isHidden());
  const QRect where = panel.geometry();
  t.c().game.MatchPanelClosing = true;
  t.clock.Advance(20);
  EXPECT_TRUE(panel.isHidden());
  EXPECT_EQ(panel.geometry(), where);
  EXPECT_EQ(t.match.MatchPanelBusy, 0);
  t.clock.Advance(1000);
  EXPECT_TRUE(panel.isHidden());
}

// The ranking button pressed while the match panel grows: the ranking panel
// waits for that slide to end, then grows itself, and its first page is
// drawn once it has grown.
TEST(MatchPanelSlide, ASlideAskedForDuringAnotherWaitsForItThenRuns) {
  RankingFixture t;
  MainForm& f = t.f;
  t.Run().SortRows = RankingFixture::Ranks(12);
  RankingFixture::SetTag(t.u.ListSort, QStringLiteral("7"));
  for (inode_pic* b : {f.ImgShowMatch, f.ImgShowSort}) {
    b->show();
    b->setEnabled(true);
  }
  f.show();
  QApplication::setActiveWindow(&f);
  QTest::mouseClick(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
  t.clock.Advance(40);
  ASSERT_EQ(f.Pic_matchDetail->size(), QSize(124, 80));
  QTest::mouseClick(f.ImgShowSort, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(f.Pic_sortDetail->isHidden());
  EXPECT_TRUE(f.Pic_matchDetail->isHidden()) << "the ranking press closes the match panel";
  t.clock.Advance(20);
  EXPECT_FALSE(f.Pic_matchDetail->isHidden()) << "its slide goes on";
  t.clock.Advance(140);
  EXPECT_EQ(f.Pic_matchDetail->geometry(), QRect(202, 184, 620, 400));
  EXPECT_EQ(t.match.MatchPanelBusy, 0);
  EXPECT_TRUE(f.Pic_sortDetail->isHidden());
  EXPECT_NE(t.match.SortPanelBusy, 0);
  // The ranking panel's own ten steps from its button.
  t.clock.Advance(20);
  EXPECT_FALSE(f.Pic_sortDetail->isHidden());
  EXPECT_EQ(f.Pic_sortDetail->size(), QSize(62, 40));
  EXPECT_TRUE(t.DrawnRanks().empty()) << "the page waits for the panel to grow";
  EXPECT_TRUE(t.u.LblshowPage[1]->isHidden());
  t.clock.Advance(160);
  EXPECT_TRUE(t.DrawnRanks().empty());
  t.clock.Advance(20);
  EXPECT_EQ(f.Pic_sortDetail->geometry(), QRect(202, 184, 620, 400));
  EXPECT_EQ(t.DrawnRanks().size(), 10u);
  EXPECT_EQ(t.u.LblshowPage[1]->text(), QStringLiteral("1/2"));
  EXPECT_FALSE(t.u.LblshowPage[1]->isHidden());
  EXPECT_EQ(t.match.SortPanelBusy, 0);
  EXPECT_FALSE(f.Pic_matchDetail->isHidden());
}

TEST(MatchPanelSlide, ToggleHidesAndShowsTheMatchButton) {
  SlideFixture t;
  PictureCtl& toggle = *t.f.ImgOpenMatchBtn;
  t.match.ImgOpenMatchBtn_MouseMove();
  EXPECT_EQ(toggle.ResId(), 565);
  EXPECT_EQ(toggle.property("Tag").toString(), QStringLiteral("1"));
  t.match.ImgOpenMatchBtn_MouseUp();
  EXPECT_TRUE(t.f.ImgShowMatch->isHidden());
  EXPECT_EQ(toggle.ResId(), 562);
  EXPECT_EQ(toggle.pos(), QPoint(3, 230));
  EXPECT_EQ(toggle.property("Tag").toString(), QStringLiteral("0"));
  t.match.ImgOpenMatchBtn_MouseMove();
  EXPECT_EQ(toggle.ResId(), 563);
  t.f.ImgShowMatch->move(50, 230);
  t.match.ImgOpenMatchBtn_MouseUp();
  EXPECT_FALSE(t.f.ImgShowMatch->isHidden());
  EXPECT_EQ(t.f.ImgShowMatch->pos(), QPoint(3, 230));
  EXPECT_EQ(toggle.pos(), QPoint(97, 230));
  EXPECT_EQ(toggle.ResId(), 564);
}

}  // namespace
}  // namespace qv::test
