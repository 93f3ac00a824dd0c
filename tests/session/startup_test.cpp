/*
 * Starts the client from a lobby command line of '$'-separated fields and checks the results
 * through the fakes in ClientFixture once Start returns. The checks cover window size and scale
 * from the screen, refusal of an empty line or a second instance, the direct connection and the
 * login frame, caption mode, spectator lines, the hand-over of the screen from the lobby window,
 * ending on bad fields, and when the sound device opens.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

// Fields by position from 0: name, password, host, port, room, then 0 at field 5. Field 10 is 0
// here, and the caption-mode test sets it to 1. Field 11 names the lobby window.
const QString kLine = QStringLiteral("alice$pw$127.0.0.1$9000$一号桌$0$$0$$$0$Vundo山庄$$0$0$");

class StartupTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
  WindowId lobby = 0;

  // This caption matches field 11 of kLine, so the hand-over finds the window.
  void SetUp() override { lobby = fx.lobby.AddWindow(QStringLiteral("Vundo山庄")); }
  void Start(const QString& line) { fx.c().Start(line); }
};

TEST_F(StartupTest, WindowGeometryAndScalesFollowTheScreen) {
  const struct {
    QSize screen;
    QRect window, pic1;
    float scale;
  } cases[] = {
      {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0f},
      {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, 1.0f},
      {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125f},
      {{1024, 600}, {0, 0, 1024, 600}, {0, 0, 1024, 600}, 0.78125f},
  };
  for (const auto& k : cases) {
    ClientFixture local;
    local.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    local.screen.size = k.screen;
    local.c().Start(kLine);
    ASSERT_FALSE(local.ender.ended) << local.ender.reason;
    MainForm& m = *local.c().mainForm;
    EXPECT_EQ(m.geometry().size(), k.window.size()) << k.screen.width();
    EXPECT_EQ(m.Pic1->geometry(), k.pic1) << k.screen.width();
    EXPECT_FLOAT_EQ(local.s().ScaleX, k.scale);
    EXPECT_FLOAT_EQ(local.s().ScaleY, k.scale);
    // Only scaled layouts check the moved labels and the 8-point message font.
    if (k.scale < 1.0f) {
      EXPECT_EQ(m.Host->pos(), QPoint(6, 190));
      EXPECT_EQ(m.Zhuang->pos(), QPoint(45, 190));
      EXPECT_EQ(m.Sysmsg[0]->font().pointSize(), 8);
    }
  }
}

TEST_F(StartupTest, EmptyCommandLineWarnsAndEndsWithoutTheLobby) {
  Start(QStringLiteral("   "));
  ASSERT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
  EXPECT_EQ(fx.dialogs.shown[0].title, QStringLiteral("警告"));
  EXPECT_TRUE(fx.ender.ended);
  // The client ends before the lobby window is restored and before any connection.
  EXPECT_TRUE(fx.lobby.restored.empty());
  EXPECT_EQ(fx.socket.connects, 0);
}

TEST_F(StartupTest, SecondInstanceWarnsAndEnds) {
  fx.instance.another = true;
  Start(kLine);
  ASSERT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("Qorvane游戏已经运行！"));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.socket.connects, 0);
}

TEST_F(StartupTest, PlayerLineConnectsDirectlyAndHandsTheScreenOver) {
  Start(kLine);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(fx.socket.host, "127.0.0.1");
  EXPECT_EQ(fx.socket.port, 9000);
  EXPECT_EQ(fx.socket.connects, 1);
  EXPECT_TRUE(s.TimerBong->Enabled());
  EXPECT_TRUE(s.LoginPending);
  // The login frame holds 18 at byte 3, the name from byte 16 and the password from byte 32.
  EXPECT_EQ(s.LoginBuff[3], 18);
  EXPECT_EQ(s.LoginBuff[16], 'a');
  EXPECT_EQ(s.LoginBuff[32], 'p');
  EXPECT_EQ(g.custom[0].name, "alice");
  EXPECT_EQ(f.Location->text(), QStringLiteral("一号桌"));
  EXPECT_EQ(f.Sysmsg[0]->item(0)->text(), QStringLiteral("正在连接服务器..."));
  // The lobby window is restored once and minimised once, and the lobby is given this form's
  // window id.
  EXPECT_EQ(fx.lobby.restored, std::vector<WindowId>{lobby});
  EXPECT_EQ(fx.lobby.minimized, std::vector<WindowId>{lobby});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(s.LobbyCaption, QStringLiteral("Vundo山庄"));
  // Without caption mode the countdown default is 10; the next test expects 2, fixed, in caption
  // mode.
  EXPECT_EQ(g.CountDownDef, 10);
  EXPECT_EQ(fx.lobby.own, static_cast<WindowId>(f.winId()));
}

TEST_F(StartupTest, CaptionModeKeepsTheLobbyCaptionAndFixesTheCountdown) {
  fx.lobby.AddWindow(QStringLiteral("大厅甲"));
  // Field 10 is 1, so the title comes from field 12 and the caption from field 11.
  Start(QStringLiteral("a$b$h$9000$R$0$$0$$$1$大厅甲$我的桌子$0$0$"));
  ASSERT_FALSE(fx.ender.ended);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("我的桌子"));
  EXPECT_EQ(s.LobbyCaption, QStringLiteral("大厅甲"));
  EXPECT_EQ(g.CountDownDef, 2);
  EXPECT_TRUE(g.CountDownFixed);
}

TEST_F(StartupTest, FieldsOneToFiveOnlyReplaceTheLobbyCaptionAfterTheStart) {
  // With only five fields no caption is set while starting, so nothing is restored, yet the
  // connection is still made.
  Start(QStringLiteral("a$b$10.0.0.1$8000$Room$"));
  ASSERT_FALSE(fx.ender.ended);
  EXPECT_TRUE(fx.lobby.restored.empty());  // the caption was still empty then
  EXPECT_EQ(s.LobbyCaption, QStringLiteral("Vundo山庄"));
  EXPECT_EQ(fx.socket.connects, 1);
}

TEST_F(StartupTest, SpectatorLineConnectsDirectly) {
  // A sixth field of 12345 is taken as the user id to watch.
  Start(QStringLiteral("a$b$10.0.0.1$8000$Room$12345"));
  ASSERT_FALSE(fx.ender.ended);
  EXPECT_TRUE(g.isWatching);
  EXPECT_EQ(g.Detail[0].userId, 12345.0);
  EXPECT_EQ(fx.socket.connects, 1);
}

TEST_F(StartupTest, HighPortIsLegal) {
  // 40000 is above the signed 16-bit range, yet it is accepted as the port.
  Start(QStringLiteral("a$b$h$40000$R$0$$0$$$0$Vundo山庄$$0$0$"));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(fx.socket.port, 40000);
}

TEST_F(StartupTest, OtherProxyKindsConnectNothing) {
  // With 3 in field 5 there is no connection, no running TimerBong and no pending login.
  Start(QStringLiteral("a$b$h$9000$R$3$$0$$$0$Vundo山庄$$0$0$"));
  ASSERT_FALSE(fx.ender.ended);
  EXPECT_EQ(fx.socket.connects, 0);
  EXPECT_FALSE(s.TimerBong->Enabled());
  EXPECT_FALSE(s.LoginPending);
}

TEST_F(StartupTest, BadFieldsTakeTheTrap) {
  const struct {
    const char* line;
    bool restored;
  } cases[] = {
      {"a$b$h$port$R$0$$0$$$0$Vundo山庄$$0$0$", false},  // caption not read yet
      {"a$b$h$9000$R$0$$0$$$0$Vundo山庄$$x$0$", true},   // caption read before the bad field
      {"名$b$h$9000$R$0$$0$$$0$Vundo山庄$$0$0$", true},  // name without a single-byte code
  };
  for (const auto& k : cases) {
    ClientFixture local;
    const WindowId w = local.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    local.c().Start(QString::fromUtf8(k.line));
    EXPECT_TRUE(local.ender.ended) << k.line;
    EXPECT_EQ(local.lobby.restored == std::vector<WindowId>{w}, k.restored) << k.line;
    EXPECT_EQ(local.socket.connects, 0);
  }
}

TEST_F(StartupTest, NoLobbyWindowEndsAtTheHandOver) {
  // The caption names no existing window, so the client ends at the hand-over and the form stays
  // hidden.
  Start(QStringLiteral("a$b$h$9000$R$0$$0$$$0$别的大厅$$0$0$"));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(StartupTest, CredentialIsNotKeptForDisplay) {
  Start(kLine);
  // The password "pw" appears in neither the message list nor the window title.
  for (int i = 0; i < f.Sysmsg[0]->count(); ++i)
    EXPECT_FALSE(f.Sysmsg[0]->item(i)->text().contains("pw"));
  EXPECT_FALSE(f.windowTitle().contains("pw"));
}

// Opening the sound device is slow: the window must not wait for it, and the
// table music still starts once the window is on screen.
TEST_F(StartupTest, TheSoundDeviceOpensOnceTheWindowIsShown) {
  // The dummy SDL driver lets the device open without sound hardware.
  qputenv("SDL_AUDIODRIVER", "dummy");
  Audio& audio = fx.c().media.audio;
  Start(kLine);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_TRUE(f.isVisible());
  // Right after Start the form is visible but the device is still closed. It opens only once the
  // window is exposed, polled here for up to 100 × 10 ms.
  EXPECT_FALSE(audio.IsOpen());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  for (int i = 0; i < 100 && !audio.IsOpen(); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(audio.IsOpen());
  EXPECT_TRUE(fx.c().media.VoiceOn);
  audio.Close();
  qputenv("SDL_AUDIODRIVER", "dummy");  // the suites' default
}

}  // namespace
}  // namespace qv::test
