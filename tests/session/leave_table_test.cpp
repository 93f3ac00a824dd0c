/*
 * Tests the conductor's LeaveTable and ResetTable on a fixture whose lobby window is registered
 * under the session's caption. LeaveTable sends one leave frame only while connected, stops the
 * loop's timers and flags, and then waits on the fixture clock. ResetTable closes the socket and
 * clears the seats, the desk and a record file, but keeps the fields a spectator needs to find the
 * watched player again. The Seat helper fills every seat so that the reset has something to clear.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

class LeaveTableTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  // These references bind to the fixture's client, and they stay valid because fx is declared, and
  // so built, before them.
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
  }
  void Seat() {
    for (long i = 0; i <= 3; ++i) {
      g.custom[i].name = QStringLiteral("p%1").arg(i);
      g.custom[i].seat = static_cast<uint8_t>(1 << i);
      g.Detail[i].username = QStringLiteral("昵称");
      g.Detail[i].gold = 500;
      g.Detail[i].uid = QStringLiteral("p%1").arg(i);
      g.Detail[i].userId = 100 + i;
      g.Detail[i].voice1 = "27";
      f.Nid[i]->setText("x");
    }
  }
};

TEST_F(LeaveTableTest, LeaveFrameIsExactWhenConnected) {
  fx.socket.state = sckConnected;
  g.custom[0].seat = 8;
  s.CurSeqNum[0] = 0x44;
  s.ReconId = 0x01020304;
  fx.c().conductor.LeaveTable();
  ASSERT_EQ(fx.socket.sent.size(), 1u);
  const QByteArray leave = fx.socket.sent[0];
  ASSERT_EQ(leave.size(), 272);
  // Only byte 3 (16) and byte 6 (the own seat, 8) are set. The sequence number 0x44 and the
  // reconnect id set above do not appear in the leave frame.
  for (int k = 0; k < 272; ++k) ASSERT_EQ(leave[k], k == 3 ? 16 : k == 6 ? 8 : 0) << k;
}

TEST_F(LeaveTableTest, LeaveStopsTheLoopAndWaits) {
  s.TimerBong->SetEnabled(true);
  s.TimerKeepAlive->SetEnabled(true);
  s.WatchConn = s.SendPending = g.BlinkOn = g.NextCountOn = true;
  g.g_bCanRecon = true;
  g.ShuffleWanted = true;
  // The wait runs on the fixture clock: just over 400 ms normally, and more than 800 ms once
  // Reconnected is set.
  const int64_t before = fx.clock.NowMs();
  fx.c().conductor.LeaveTable();
  EXPECT_TRUE(fx.socket.sent.empty());  // not connected: nothing sent
  EXPECT_GT(fx.clock.NowMs() - before, 400);
  EXPECT_LE(fx.clock.NowMs() - before, 420);
  EXPECT_FALSE(s.TimerBong->Enabled());
  EXPECT_FALSE(s.TimerKeepAlive->Enabled());
  EXPECT_FALSE(s.WatchConn || s.SendPending || g.BlinkOn || g.NextCountOn);
  EXPECT_FALSE(g.g_bCanRecon);
  EXPECT_FALSE(g.ShuffleWanted);

  g.Reconnected = true;
  const int64_t second = fx.clock.NowMs();
  fx.c().conductor.LeaveTable();
  EXPECT_GT(fx.clock.NowMs() - second, 800);
}

TEST_F(LeaveTableTest, ResetClearsTheSeatsButKeepsWhatSurvives) {
  // Sets up a played hand, a connected socket, a status line and an empty info.qv record in the
  // app directory; the reset must undo each of these.
  Seat();
  fx.socket.state = sckConnected;
  g.isGaming = true;
  g.juNum = 5;
  s.loginSent = true;
  g.SeatBeishu[1] = 3;
  s.CurSeqNum[0] = 9;
  s.ProxyDone = true;
  f.Sysmsg[0]->addItem("line");
  QFile record(QDir(fx.appDir.path()).filePath("info.qv"));
  ASSERT_TRUE(record.open(QIODevice::WriteOnly));
  record.close();

  fx.c().conductor.ResetTable();
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_FALSE(g.isGaming);
  EXPECT_EQ(g.juNum, 0);
  EXPECT_FALSE(s.loginSent);
  EXPECT_TRUE(fx.c().table.AnNiuDisabled[2]);
  EXPECT_EQ(f.Sysmsg[0]->count(), 0);
  EXPECT_EQ(g.SeatBeishu[1], 0);
  EXPECT_TRUE(f.isMinimized());
  EXPECT_FALSE(QFile::exists(record.fileName()));
  for (long i = 0; i <= 3; ++i) {
    EXPECT_TRUE(g.custom[i].name.isEmpty());
    EXPECT_EQ(g.custom[i].seat, 0);
    EXPECT_TRUE(g.Detail[i].username.isEmpty());
    EXPECT_EQ(g.Detail[i].gold, 0);
    EXPECT_TRUE(f.Nid[i]->text().isEmpty());
    // What a spectator needs to find the watched player again survives.
    EXPECT_EQ(g.Detail[i].uid, QStringLiteral("p%1").arg(i));
    EXPECT_EQ(g.Detail[i].userId, 100 + i);
    EXPECT_EQ(g.Detail[i].voice1, "27");
  }
  // The sequence number and ProxyDone survive the reset, like the spectator fields above.
  EXPECT_EQ(s.CurSeqNum[0], 9);
  EXPECT_TRUE(s.ProxyDone);

  // Twice is the same as once.
  fx.c().conductor.ResetTable();
  EXPECT_TRUE(g.custom[0].name.isEmpty());
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(LeaveTableTest, ResetDoesNotWaitForeverOnASocketThatStaysConnected) {
  // Close counts its calls but leaves the state at connected. The reset must therefore give up
  // within 2100 ms after exactly one Close.
  struct StuckSocket : FakeSocket {
    void Close() override { ++closes; }  // keeps reporting connected
  } stuck;
  stuck.state = sckConnected;
  // A separate Client is built over the same fakes except for the socket, so the fixture's own
  // client is not touched.
  Services svc{&fx.clock,  &stuck,       &fx.lobby,  &fx.dialogs,     &fx.ender,
               &fx.screen, &fx.instance, &fx.random, fx.appDir.path()};
  Client local(svc);
  const int64_t before = fx.clock.NowMs();
  local.conductor.ResetTable();
  EXPECT_LE(fx.clock.NowMs() - before, 2100);
  EXPECT_EQ(stuck.closes, 1);
}

}  // namespace
}  // namespace qv::test
