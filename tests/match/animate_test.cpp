// The match button, its toggle and the panel slide, on the fake clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "match/ranking_fixture.h"
#include "match/shown_list_fixture.h"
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

// Confirming the exit while the panel grows stops the slide where it stands
// for the whole leave; the next login reply lets the panel open again.
TEST(MatchPanelSlide, TheExitStopsTheSlideUntilTheNextLogin) {
  SlideFixture t;
  QWidget& panel = *t.f.Pic_matchDetail;
  t.f.show();
  QApplication::setActiveWindow(&t.f);
  auto press = [&] {
    t.f.ImgShowMatch->show();
    t.f.ImgShowMatch->setEnabled(true);
    QTest::mousePress(t.f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(t.f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
  };
  press();
  t.clock.Advance(60);
  ASSERT_FALSE(panel.isHidden());
  const QSize grown = panel.size();
  t.f.Pic1->setFocus();
  QTest::keyClick(t.f.Pic1, Qt::Key_Escape);
  ExitForm& exit = t.c().windows.frmExit();
  ASSERT_TRUE(exit.isVisible());
  QTest::mouseClick(exit.pbCloseMe, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(panel.isHidden());
  EXPECT_EQ(panel.size(), grown) << "stopped at its size when the leave began";
  EXPECT_EQ(t.match.MatchPanelBusy, 0);

  // Still leaving: a new slide stops at its first step.
  press();
  t.clock.Advance(1000);
  EXPECT_TRUE(panel.isHidden());

  t.Dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
  t.f.showNormal();
  press();
  t.clock.Advance(200);
  EXPECT_FALSE(panel.isHidden());
  EXPECT_EQ(panel.geometry(), QRect(202, 184, 620, 400));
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

// Opening the panel again draws the list afresh on the page it showed last,
// with what changed while it was closed, and the detail shows that page's
// first row, not the row the player had opened.
TEST(MatchPanelSlide, OpeningRedrawsTheLastPageAndShowsItsFirstRow) {
  ShownList t(ShownList::Numbered(12));
  MatchControls& u = t.u();
  t.PressMatchButton();
  ShownList::Click(u.ImgDownpage[0]);
  ShownList::Click(u.LblMathStart[2]);
  ASSERT_EQ(t.ShownName(), QStringLiteral("TeskM8"));
  t.PressMatchButton();  // closes
  ASSERT_TRUE(t.f.Pic_matchDetail->isHidden());
  // Match 6, first on page 2, moves on to its next run meanwhile.
  MatchNext83 next;
  next.id = 6;
  next.nextStart = ShownList::kAt + 3600;
  next.duration = 600;
  t.Send(next);
  t.PressMatchButton();
  ASSERT_FALSE(t.f.Pic_matchDetail->isHidden());
  EXPECT_EQ(t.PageText(), QStringLiteral("2/3"));
  EXPECT_EQ(u.LblMathName[0]->text(), QStringLiteral("TeskM6"));
  EXPECT_EQ(u.LblMathStart[0]->text(), QStringLiteral("09:03:20"));
  EXPECT_EQ(t.ShownName(), QStringLiteral("TeskM6"));
  EXPECT_EQ(t.ShownStart(), QStringLiteral("09:03:20"));
}

}  // namespace
}  // namespace qv::test
