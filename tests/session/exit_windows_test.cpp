/*
 * Checks the Esc exit window and the window a players-left notice opens. The checks cover the
 * owner, when the warning line shows, the pictures, and what OK and Cancel do: the leave frame,
 * socket close, lobby restore and reset. ExitWindowsTest registers a lobby window and stores its
 * id, so that restores can be compared against it. The plug-in test measures fake-clock time from
 * the OK click to the leave frame, with and without an active props plug-in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "desk/dialog_window.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "shop/props_table.h"
#include "support/fakes.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

class ExitWindowsTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  // Set in SetUp; tests compare fx.lobby.restored against this id.
  WindowId lobby = 0;

  void SetUp() override {
    lobby = fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    // The session's lobby caption is set equal to the registered window's title.
    s.LobbyCaption = QStringLiteral("Vundo山庄");
  }
};

// Both exit windows are owned by the table, so that a window manager keeps
// them above it when a click raises the table: Esc's exit window, and the
// window a players-left notice brings.
TEST(ExitWindowsOwner, BothExitWindowsAreOwnedByTheTable) {
  TableFixture fx;
  fx.SeatFourPlayers();
  MainForm& f = *fx.c().mainForm;
  f.show();
  QApplication::setActiveWindow(&f);
  f.Pic1->setFocus();
  // The first Esc opens the exit window and the second closes it; focus is set again before each
  // key.
  QTest::keyClick(f.Pic1, Qt::Key_Escape);
  QWidget& exit = fx.c().windows.frmExit();
  ASSERT_TRUE(exit.isVisible());
  ASSERT_NE(exit.windowHandle(), nullptr);
  EXPECT_EQ(exit.windowHandle()->transientParent(), f.windowHandle());
  QApplication::setActiveWindow(&f);
  f.Pic1->setFocus();
  QTest::keyClick(f.Pic1, Qt::Key_Escape);
  EXPECT_FALSE(exit.isVisible());

  fx.socket.Arrive(ServerFrame(CMD_CONTINUE, 15 - 8, 0, {0, 0, 0, 1}));  // seat bit 8 left
  // The notice reaches the dispatcher through the clock's ticks, so up to twenty 50 ms ticks are
  // run until the window loads.
  for (int tick = 0; tick < 20 && !fx.c().windows.OtherExitLoaded(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(fx.c().windows.OtherExitLoaded());
  QWidget& other = fx.c().windows.frmOtherExit();
  ASSERT_TRUE(other.isVisible());
  ASSERT_NE(other.windowHandle(), nullptr);
  EXPECT_EQ(other.windowHandle()->transientParent(), f.windowHandle());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

TEST_F(ExitWindowsTest, WarningLineShowsOnlyForAPlayerDuringAHand) {
  const struct {
    bool gaming, watching, shown;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& k : cases) {
    g.isGaming = k.gaming;
    g.isWatching = k.watching;
    EXPECT_EQ(!fx.c().windows.frmExit().Label2->isHidden(), k.shown);
    EXPECT_EQ(fx.c().windows.frmExit().windowTitle(), QStringLiteral("退出"));
    // Unloaded after each case so the next case starts from a fresh window.
    fx.c().windows.UnloadExit();
  }
}

TEST_F(ExitWindowsTest, BothWindowsShowTheirBackgroundAndButtonPictures) {
  ExitForm& exit = fx.c().windows.frmExit();
  // Both windows have 320 x 180 backgrounds. The exit buttons are 65 x 30 and the notice window's
  // buttons are 70 x 30.
  EXPECT_EQ(WindowPicture(exit).size(), QSize(320, 180));
  EXPECT_EQ(exit.pbCloseMe->ResId(), 130);
  EXPECT_EQ(exit.pbCancel->ResId(), 132);
  for (PictureCtl* b : {exit.pbCloseMe, exit.pbCancel}) {
    EXPECT_FALSE(b->Picture().isNull());
    EXPECT_EQ(b->size(), QSize(65, 30));
  }
  OtherExitForm& other = fx.c().windows.frmOtherExit();
  EXPECT_EQ(WindowPicture(other).size(), QSize(320, 180));
  for (PictureCtl* b : {other.imgOK, other.imgCancel}) {
    EXPECT_FALSE(b->Picture().isNull());
    EXPECT_EQ(b->size(), QSize(70, 30));
  }
  // OK and Cancel on the notice window must not share one picture.
  EXPECT_NE(other.imgOK->Picture().toImage(), other.imgCancel->Picture().toImage());
}

TEST_F(ExitWindowsTest, BackgroundGoesWhileTheSeatChangeShows) {
  g.ShuffleShown = true;
  EXPECT_TRUE(WindowPicture(fx.c().windows.frmExit()).isNull());
}

TEST_F(ExitWindowsTest, StartWarningStaysHiddenUntilAskedFor) {
  ExitForm& exit = fx.c().windows.frmExit();
  EXPECT_FALSE(exit.Label1->isHidden());
  EXPECT_TRUE(exit.Label3->isHidden());
}

TEST_F(ExitWindowsTest, ExitOkLeavesResetsAndReturnsToTheLobby) {
  fx.socket.state = sckConnected;
  g.custom[0].seat = 2;
  g.GameWillStart = true;
  fx.c().windows.frmExit().show();
  // Loads the reconnect window so that OK can be seen to unload it too.
  fx.c().session.frmReconnect();
  fx.c().conductor.frmExit_OK();
  // Exactly one frame is sent: command 16 with the own seat 2 at byte 6. Then the socket is closed
  // and the lobby restored once.
  ASSERT_EQ(fx.socket.sent.size(), 1u);
  EXPECT_EQ(fx.socket.sent[0][3], 16);
  EXPECT_EQ(fx.socket.sent[0][6], 2);
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_FALSE(fx.c().windows.ExitLoaded());
  EXPECT_FALSE(fx.c().session.ReconnectLoaded());
  EXPECT_TRUE(fx.c().mainForm->isMinimized());
  EXPECT_EQ(fx.lobby.restored, std::vector<WindowId>{lobby});
  EXPECT_FALSE(g.GameWillStart);
  EXPECT_FALSE(fx.ender.ended);
}

// OK tells an active props plug-in first and gives it a quarter second
// before the table is left; without the plug-in the leave starts at once.
TEST(ExitWindowsProps, OkTellsAnActivePluginAndWaitsBeforeLeaving) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "plug-in active" : "no plug-in");
    PropsTable t;
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) t.Dispatch(NameFrame(1 << i, names[i]));
    // A record without the server's mark starts the plug-in.
    t.Dispatch(PropsTable::Info(15, "alice", QStringLiteral("自己"), "m1", 500, !active));
    ASSERT_EQ(t.shop.Prop_GameDllState > 0, active);
    MainForm& f = *t.c().mainForm;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Pic1->setFocus();
    QTest::keyClick(f.Pic1, Qt::Key_Escape);
    ExitForm& exit = t.c().windows.frmExit();
    ASSERT_TRUE(exit.isVisible());
    t.plugin.calls.clear();
    const std::size_t sentBefore = t.socket.sent.size();
    int64_t toldAt = -1;
    // Records the clock time at which the plug-in hears UpdataMyProp.
    t.plugin.onCall = [&](const QString& call) {
      if (call.startsWith(QStringLiteral("UpdataMyProp"))) toldAt = t.clock.NowMs();
    };
    const int64_t clickedAt = t.clock.NowMs();
    QTest::mouseClick(exit.pbCloseMe, Qt::LeftButton, {}, QPoint(5, 5));
    t.plugin.onCall = nullptr;
    ASSERT_GT(t.socket.sent.size(), sentBefore);
    EXPECT_EQ(t.socket.sent.back()[3], 16) << "the leave frame went";
    const int64_t took = t.clock.NowMs() - clickedAt;
    if (active) {
      EXPECT_EQ(t.plugin.Count(QStringLiteral("UpdataMyProp")), 1);
      EXPECT_EQ(t.plugin.calls.value(0), QStringLiteral("UpdataMyProp(0)"));
      EXPECT_EQ(toldAt, clickedAt);
      // 250 ms for the plug-in plus the leave's own wait of 400 to 450 ms, as the no-plug-in case
      // measures.
      EXPECT_GE(took, 650) << "a quarter second, then the leave's own wait";
      EXPECT_LT(took, 700);
    } else {
      EXPECT_EQ(t.plugin.Count(QStringLiteral("UpdataMyProp")), 0);
      EXPECT_GE(took, 400) << "the leave's own wait alone";
      EXPECT_LT(took, 450);
    }
  }
}

TEST_F(ExitWindowsTest, ExitOkWithoutALobbyEndsAfterTheReset) {
  fx.lobby.windows.clear();
  g.custom[0].name = "me";
  // Run inside AtBoundary because, with no lobby window to restore, OK ends the client after the
  // reset has cleared the own name.
  fx.c().AtBoundary([&] { fx.c().conductor.frmExit_OK(); });
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_TRUE(g.custom[0].name.isEmpty());
}

TEST_F(ExitWindowsTest, ExitCancelOnlyCloses) {
  fx.socket.state = sckConnected;
  // Loads the exit window so that Cancel can be seen to unload it.
  fx.c().windows.frmExit();
  fx.c().conductor.frmExit_Cancel();
  EXPECT_FALSE(fx.c().windows.ExitLoaded());
  EXPECT_TRUE(fx.socket.sent.empty());
  EXPECT_EQ(fx.socket.State(), sckConnected);
}

TEST_F(ExitWindowsTest, SessionEndOkResetsAndReturns) {
  g.juNum = 4;
  fx.c().windows.frmOtherExit().show();
  // OK on the notice window resets juNum, restores the lobby and sends nothing.
  fx.c().conductor.frmOtherExit_OK();
  EXPECT_EQ(g.juNum, 0);
  EXPECT_FALSE(fx.c().windows.OtherExitLoaded());
  EXPECT_EQ(fx.lobby.restored, std::vector<WindowId>{lobby});
  EXPECT_TRUE(fx.socket.sent.empty());
}

TEST_F(ExitWindowsTest, SessionEndCancelKeepsTheTableForTheStartButton) {
  g.juNum = 4;
  g.custom[1].name = "other";
  fx.c().windows.frmOtherExit().show();
  // Cancel keeps the other seats' records and sets BackToLobby instead of restoring the lobby.
  fx.c().conductor.frmOtherExit_Cancel();
  EXPECT_TRUE(g.BackToLobby);
  EXPECT_EQ(g.juNum, 0);
  EXPECT_EQ(g.custom[1].name, "other");
  EXPECT_FALSE(fx.c().windows.OtherExitLoaded());
}

}  // namespace
}  // namespace qv::test
