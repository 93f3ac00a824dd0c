// The match button, its toggle and the panel slide, on the fake clock.
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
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

TEST(MatchPanelSlide, ANewSlideClosesTheOneUnderWay) {
  SlideFixture t;
  int ends = 0;
  t.match.AnimatePanel(*t.f.Pic_sortDetail, 0, 0, 100, 100, 620, 400, [&] { ++ends; });
  t.clock.Advance(40);
  ASSERT_FALSE(t.f.Pic_sortDetail->isHidden());
  t.match.ImgShowMatch_MouseDown();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(t.f.Pic_sortDetail->isHidden());
  t.clock.Advance(200);
  EXPECT_EQ(t.f.Pic_matchDetail->geometry(), QRect(202, 184, 620, 400));
  EXPECT_TRUE(t.f.Pic_sortDetail->isHidden());
  EXPECT_EQ(ends, 1);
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
