// Real mouse events reach the match buttons, and the bare table puts their
// hover looks back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

TEST(MatchPanelRoutes, PressOnTheMatchButtonOpensThePanelAndTheToggleHidesIt) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  t.match.initMatchUI();
  f.ImgShowMatch->show();
  f.ImgOpenMatchBtn->show();
  f.ImgOpenMatchBtn->setEnabled(true);
  f.show();
  QApplication::setActiveWindow(&f);
  QTest::mousePress(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(f.ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
  t.clock.Advance(200);
  EXPECT_EQ(f.Pic_matchDetail->geometry(), QRect(202, 184, 620, 400));
  EXPECT_FALSE(f.Pic_matchDetail->isHidden());
  QTest::mouseClick(f.ImgOpenMatchBtn, Qt::LeftButton, {}, QPoint(2, 2));
  t.clock.Advance(50);
  EXPECT_TRUE(f.ImgShowMatch->isHidden());
  EXPECT_EQ(f.ImgOpenMatchBtn->ResId(), 562);
}

// A click gives a panel the keyboard; its Esc then closes that panel alone and
// the table's Esc (the exit window) never sees the key.
TEST(MatchPanelRoutes, AClickedPanelsEscClosesOnlyThatPanel) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  t.match.initMatchUI();
  f.show();
  QApplication::setActiveWindow(&f);
  f.Pic_matchDetail->setGeometry(202, 184, 620, 400);
  f.Pic_sortDetail->setGeometry(180, 150, 620, 400);
  struct Case {
    const char* name;
    QWidget* panel;
    QWidget* other;
  } cases[] = {{"match panel", f.Pic_matchDetail, f.Pic_sortDetail},
               {"ranking panel", f.Pic_sortDetail, f.Pic_matchDetail}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.panel->show();
    k.other->show();
    QTest::mouseClick(k.panel, Qt::LeftButton, {}, QPoint(300, 30));
    t.clock.Advance(50);
    ASSERT_EQ(QApplication::focusWidget(), k.panel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    t.clock.Advance(50);
    EXPECT_TRUE(k.panel->isHidden());
    EXPECT_FALSE(k.other->isHidden());
    EXPECT_FALSE(t.c().windows.ExitLoaded() && t.c().windows.frmExit().isVisible());
  }
}

TEST(MatchPanelRoutes, BareTableResetsHoverLooksOnlyOfUsableButtons) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  auto hover = [](PictureCtl* w) { w->setProperty("Tag", QStringLiteral("1")); };
  for (PictureCtl* w : {u.ImgCloseList[0], u.ImgCloseList[1], u.ImgUppage[0], u.ImgDownpage[0],
                        u.ImgUppage[1], u.ImgRefresh})
    hover(w);
  // The list pager is usable (panel open, enabled); the ranking panel is closed.
  f.Pic_matchDetail->show();
  u.ImgUppage[0]->setEnabled(true);
  u.ImgDownpage[0]->setEnabled(false);
  u.ImgUppage[1]->show();
  u.ImgUppage[1]->setEnabled(true);
  t.c().interaction.Pic1_MouseMove(1, 1);
  EXPECT_EQ(u.ImgCloseList[0]->ResId(), 514);
  EXPECT_EQ(u.ImgCloseList[1]->property("Tag").toString(), QStringLiteral("0"));
  EXPECT_EQ(u.ImgUppage[0]->ResId(), 535);
  EXPECT_EQ(u.ImgUppage[0]->property("Tag").toString(), QStringLiteral("0"));
  EXPECT_EQ(u.ImgDownpage[0]->property("Tag").toString(), QStringLiteral("1"));
  EXPECT_EQ(u.ImgUppage[1]->property("Tag").toString(), QStringLiteral("1"));
  EXPECT_EQ(u.ImgRefresh->property("Tag").toString(), QStringLiteral("1"));
  f.Pic_sortDetail->show();
  u.ImgRefresh->show();
  u.ImgRefresh->setEnabled(true);
  t.c().interaction.Pic1_MouseMove(1, 1);
  EXPECT_EQ(u.ImgUppage[1]->ResId(), 529);
  EXPECT_EQ(u.ImgRefresh->ResId(), 552);
  EXPECT_EQ(u.ImgRefresh->property("Tag").toString(), QStringLiteral("0"));
}

// The pointer over the toggle gives it its hover picture; the pointer on the
// bare table puts back the picture that says whether the match button shows.
TEST(MatchPanelRoutes, TheBareTablePutsTheTogglesPictureBack) {
  struct Case {
    bool matchButtonShown;
    int hover, back;
  } cases[] = {{true, 565, 564}, {false, 563, 562}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.matchButtonShown ? "match button shown" : "match button hidden");
    MatchFixture t;
    MainForm& f = *t.c().mainForm;
    t.match.initMatchUI();
    f.ImgShowMatch->setVisible(k.matchButtonShown);
    f.ImgOpenMatchBtn->show();
    f.ImgOpenMatchBtn->setEnabled(true);
    f.show();
    auto moveOver = [](QWidget* w, QPoint at) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &move);
    };
    moveOver(f.ImgOpenMatchBtn, QPoint(2, 2));
    t.clock.Advance(50);
    ASSERT_EQ(f.ImgOpenMatchBtn->ResId(), k.hover);
    moveOver(f.Pic1, QPoint(500, 20));
    t.clock.Advance(50);
    EXPECT_EQ(f.ImgOpenMatchBtn->ResId(), k.back);
    EXPECT_EQ(f.ImgOpenMatchBtn->property("Tag").toString(), QStringLiteral("0"));
  }
}

// The laid-out panel as the player sees it: every row's picture, name and
// start time, the title, the tips and the note draw where they stand, none of
// them covered by another control. Each is taken away in turn; the panel's
// picture must change inside its place. QORVANE_MATCH_GRAB=path saves the
// panel for a look by eye.
TEST(MatchPanelRoutes, LaidOutPanelShowsEveryRowAndText) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  for (long r = 0; r <= 4; ++r) {
    u.ImgMatch[r]->show();
    u.LblMathName[r]->setText(QStringLiteral("每日积分赛"));
    u.LblMathName[r]->show();
    u.LblMathStart[r]->setText(QStringLiteral("08:03:20"));
    u.LblMathStart[r]->adjustSize();
    u.LblMathStart[r]->show();
  }
  u.LblShowName->setText(QStringLiteral("每日积分赛"));
  for (long k = 0; k <= 3; ++k) u.LblShowTip[k]->show();
  u.LblNote->setText(QStringLiteral("比赛说明"));
  QWidget* panel = f.Pic_matchDetail;
  panel->setGeometry(202, 184, 620, 400);
  panel->show();
  const QImage shot = panel->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(620, 400));
  const QByteArray path = qgetenv("QORVANE_MATCH_GRAB");
  if (!path.isEmpty()) shot.save(QString::fromLocal8Bit(path));

  std::vector<std::pair<QString, QWidget*>> shown;
  for (long r = 0; r <= 4; ++r) {
    shown.emplace_back(QStringLiteral("row %1 picture").arg(r), u.ImgMatch[r]);
    shown.emplace_back(QStringLiteral("row %1 name").arg(r), u.LblMathName[r]);
    shown.emplace_back(QStringLiteral("row %1 start").arg(r), u.LblMathStart[r]);
  }
  shown.emplace_back(QStringLiteral("title"), u.LblShowName);
  for (long k = 0; k <= 3; ++k)
    shown.emplace_back(QStringLiteral("tip %1").arg(k), u.LblShowTip[k]);
  shown.emplace_back(QStringLiteral("note"), u.LblNote);
  for (const auto& [what, w] : shown) {
    SCOPED_TRACE(what.toStdString());
    ASSERT_TRUE(w->isVisibleTo(panel));
    const QRect place = QRect(w->mapTo(panel, QPoint()), w->size()) & shot.rect();
    ASSERT_FALSE(place.isEmpty()) << "it stands inside the panel";
    w->hide();
    const QImage without = panel->grab().toImage();
    w->show();
    EXPECT_TRUE(shot.copy(place) != without.copy(place)) << "it draws and nothing covers it";
  }
}

}  // namespace
}  // namespace qv::test
