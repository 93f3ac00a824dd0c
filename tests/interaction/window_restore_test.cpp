// Minimising, restoring and resizing the main window: what leaves the screen
// with it, and what coming back ends or puts right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "chat/react_fixture.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

void Restore(MainForm& f) { f.setWindowState(Qt::WindowNoState); }

class WindowRestore : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override {
    Start();
    f.show();
    QApplication::setActiveWindow(&f);
  }
};

// The hide-all key fixes a countdown of nothing; coming back ends that, while
// a plain minimise and restore keep the countdown the session had.
TEST_F(WindowRestore, ComingBackFromHideAllEndsItsCountdown) {
  for (bool hideAll : {true, false}) {
    SCOPED_TRACE(hideAll ? "hide-all key" : "minimised");
    g.CountDownDef = 2;  // as caption mode fixes it
    g.CountDownFixed = true;
    if (hideAll) {
      f.Pic1->setFocus();
      QTest::keyClick(f.Pic1, Qt::Key_F1);
      ASSERT_TRUE(g.HideAllMode);
    } else {
      f.setWindowState(Qt::WindowMinimized);
    }
    ASSERT_TRUE(f.isMinimized());
    Restore(f);
    EXPECT_FALSE(g.HideAllMode);
    EXPECT_EQ(g.CountDownDef, hideAll ? 10 : 2);
    EXPECT_EQ(g.CountDownFixed, !hideAll);
  }
}

TEST_F(WindowRestore, MinimisingHidesTheBombAndItsBackground) {
  f.bombPlayer->show();
  f.Img_bg->show();
  f.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(f.bombPlayer->isHidden());
  EXPECT_TRUE(f.Img_bg->isHidden());
  Restore(f);
  EXPECT_TRUE(f.bombPlayer->isHidden()) << "coming back does not bring them back";
  EXPECT_TRUE(f.Img_bg->isHidden());
}

// Once a hand has been played, coming back to the window (restored or
// resized) ends every speech bubble's fade and leaves it clear and hidden,
// on top for its next phrase; before the first hand bubbles fade on.
TEST(WindowRestoreBubbles, AfterAHandComingBackClearsTheBubbles) {
  const struct {
    const char* what;
    bool minimiseFirst;
    int juNum;
    bool cleared;
  } cases[] = {
      {"restored, hand 1", true, 1, true},
      {"maximised, hand 1", false, 1, true},
      {"restored, before any hand", true, 0, false},
      {"maximised, before any hand", false, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ReactTable t;
    MainForm& f = t.f;
    f.show();
    t.g.juNum = k.juNum;
    t.chat.PlayChatPhrase(1, 1, 1, false);
    t.chat.PlayChatPhrase(3, 1, 1, false);
    t.fx.clock.Advance(10);
    ASSERT_EQ(t.chat.SpeakBoxes().size(), 2u);
    if (k.minimiseFirst) {
      f.setWindowState(Qt::WindowMinimized);
      Restore(f);
    } else {
      f.setWindowState(Qt::WindowMaximized);
    }
    for (frmSpeakBox* w : t.chat.SpeakBoxes()) {
      EXPECT_EQ(w->tmrFadeIn->Enabled(), !k.cleared);
      if (k.cleared) {
        EXPECT_TRUE(w->isHidden());
        EXPECT_EQ(w->Alpha(), 0);
        EXPECT_TRUE(w->TopMost());
      } else {
        EXPECT_EQ(w->isHidden(), k.minimiseFirst) << "only minimising hid it";
      }
    }
  }
}

// The props plug-in puts its own windows right when the table comes back,
// only while it runs.
TEST(WindowRestoreProps, ThePlugInPlacesItsWindowsAgainOnlyWhileItRuns) {
  for (bool shutOut : {false, true}) {
    SCOPED_TRACE(shutOut ? "shut out" : "running");
    PropsTable fx;
    MainForm& f = *fx.c().mainForm;
    fx.SeatFour();
    ASSERT_GT(fx.shop.Prop_GameDllState, 0);
    if (shutOut) {
      fx.Dispatch(PropsTable::Info(kDaveBit, "dave", QStringLiteral("大卫"), "m10", 300, true));
      ASSERT_EQ(fx.shop.Prop_GameDllState, -1);
    }
    f.show();
    fx.plugin.calls.clear();
    f.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(fx.plugin.Count(QStringLiteral("FixBuffPos()")), 0) << "not while minimised";
    Restore(f);
    EXPECT_EQ(fx.plugin.Count(QStringLiteral("FixBuffPos()")), shutOut ? 0 : 1)
        << fx.plugin.calls.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace qv::test
