/*
 * Drives the reconnect path of a logged-in client on a fake socket and clock. ReconnectServer
 * rewrites the login buffer into a reconnect frame, with the reconnect id little-endian at bytes
 * 268–271 and the sequence byte at 260. Once the socket is lost, a watch loads a hidden reconnect
 * window that tries to connect 4 s after the loss and every 3 s after, sends the reconnect frame
 * when the connection returns, and then unloads. The step after try 2001 shows one failure box and
 * ends the client with the lobby restored.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>

#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "platform/clock.h"
#include "session/reconnect_window.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

class ReconnectTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    // The argument string is $-separated; the lobby window with the caption it names is added
    // before Start.
    fx.c().Start(QStringLiteral("alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
    ASSERT_FALSE(fx.ender.ended);
    fx.socket.state = sckConnected;
    fx.clock.Advance(200);  // the login goes out
    // Cleared so tests see only frames sent after the login.
    fx.socket.sent.clear();
    // The flag the loopback test waits on as the sign of a login reply.
    g.g_bCanRecon = true;
  }
};

TEST_F(ReconnectTest, FrameCarriesIdSequenceAndReconnectId) {
  const struct {
    uint32_t id;
    const char* hex;
  } cases[] = {{0x000001FF, "ff010000"}, {0x12345678, "78563412"}, {0, "00000000"}};
  for (const auto& k : cases) {
    s.ReconId = k.id;
    s.CurSeqNum[0] = 0x21;
    s.CurSeqNum[1] = 0x43;
    // Rewrites LoginBuff in place: the frame id in byte 3 becomes the reconnect id, byte 260 takes
    // CurSeqNum[0] and the name at byte 16 stays. The call also sets LoginPending and puts the
    // reconnecting line first in the system list.
    s.ReconnectServer(s.LoginBuff);
    EXPECT_EQ(s.LoginBuff[3], CMD_RECONNECT);
    EXPECT_EQ(s.LoginBuff[260], 0x21);
    EXPECT_EQ(FromFrame(s.LoginBuff).mid(268, 4).toHex(), k.hex);
    EXPECT_EQ(s.LoginBuff[16], 'a');  // still the login's name
    EXPECT_TRUE(s.LoginPending);
    EXPECT_EQ(fx.c().mainForm->Sysmsg[0]->item(0)->text(), QStringLiteral("正在重新连接服务器..."));
  }
}

TEST_F(ReconnectTest, LostConnectionTriesAfterFourSecondsThenEveryThree) {
  s.ReconId = 0x0102;
  fx.socket.state = sckClosed;
  fx.clock.Advance(50);  // the watch loads the hidden reconnect window
  ASSERT_TRUE(fx.c().session.ReconnectLoaded());
  const int before = fx.socket.connects;
  // 50 + 3950 is 4000 ms since the loss, and no try has been made yet; 60 ms more brings the
  // first, and each further 3000 ms one more.
  fx.clock.Advance(3950);
  EXPECT_EQ(fx.socket.connects, before);
  fx.clock.Advance(60);
  EXPECT_EQ(fx.socket.connects, before + 1);
  fx.clock.Advance(3000);
  EXPECT_EQ(fx.socket.connects, before + 2);
  // The connection comes back: the login step sends the reconnect frame.
  fx.socket.state = sckConnected;
  // 250 ms lets the login step send the reconnect frame, where 0x0102 appears as 02 01 00 00.
  fx.clock.Advance(250);
  ASSERT_FALSE(fx.socket.sent.empty());
  const QByteArray frame = fx.socket.sent.back();
  EXPECT_EQ(frame[3], CMD_RECONNECT);
  EXPECT_EQ(frame.mid(268, 4).toHex(), "02010000");
  // Three seconds after the reconnect frame, the window is unloaded again.
  fx.clock.Advance(3000);
  EXPECT_FALSE(fx.c().session.ReconnectLoaded());
}

TEST_F(ReconnectTest, ConnectionBackBeforeTheFirstTrySendsNothing) {
  fx.socket.state = sckClosed;
  fx.clock.Advance(50);
  ASSERT_TRUE(fx.c().session.ReconnectLoaded());
  // With TimerBong off and the socket connected again before the first 4 s pass, no connect is
  // tried and the window unloads.
  s.TimerBong->SetEnabled(false);
  fx.socket.state = sckConnected;
  const int before = fx.socket.connects;
  fx.clock.Advance(4100);
  EXPECT_EQ(fx.socket.connects, before);
  EXPECT_FALSE(fx.c().session.ReconnectLoaded());
}

// QPointer goes null when its object is destroyed, so the two pointers show whether the windows
// went with the client.
TEST(UnloadedWindows, GoWithTheClientAndTryNoMoreOnceUnloaded) {
  QPointer<QObject> reconnect, exitForm;
  {
    ClientFixture local;
    ReconnectWindow& w = local.c().session.frmReconnect();
    reconnect = &w;
    exitForm = &local.c().windows.frmExit();
    const int connects = local.socket.connects;
    local.c().session.UnloadReconnect();
    local.c().windows.UnloadExit();
    // Unloaded: no more tries, however long the wait.
    local.clock.Advance(10000);
    EXPECT_EQ(local.socket.connects, connects);
    ASSERT_FALSE(reconnect.isNull()) << "deleted inside the unloading handler";
  }
  // The client is gone and so are its windows; a later turn of the event
  // loop must find nothing left that holds the client or its clock.
  EXPECT_TRUE(reconnect.isNull());
  EXPECT_TRUE(exitForm.isNull());
  // Flushes deferred deletes after the client is gone; none still pending may reach the destroyed
  // client or its clock.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReconnectTest, GivesUpAfter2001Tries) {
  fx.socket.state = sckClosed;
  fx.clock.Advance(50);
  ReconnectWindow& w = fx.c().session.frmReconnect();
  // Preset so the next try is number 2001; the box and the end come only at the step after it.
  w.ReconTry = 2000;
  s.TimerBong->SetEnabled(false);
  fx.clock.Advance(4000);  // try 2001
  EXPECT_EQ(w.ReconTry, 2001);
  EXPECT_FALSE(fx.ender.ended);
  fx.clock.Advance(3000);
  ASSERT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("重连失败，请检查您的网络！"));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

// Through a SOCKS5 proxy that is down or refuses after the drop, every try
// fails; none of them may stop the tries behind a box. Only giving up shows one.
TEST(ProxyReconnect, FailedTriesShowNoBoxAndOnlyGivingUpDoes) {
  // A socket whose connect either fails at once or connects, counting each call.
  struct ProxySocket : FakeSocket {
    bool down = false;  // nothing listens at the proxy: a connect fails at once
    void Connect() override {
      ++connects;
      state = down ? sckError : sckConnected;
    }
  };
  // The reply 05 ff is the SOCKS5 method answer that accepts none of the offered methods.
  const struct {
    const char* name;
    bool down;
    const char* reply;  // the proxy's answer to each try's method offer
  } cases[] = {{"proxy down", true, nullptr}, {"proxy refuses", false, "05ff"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ClientFixture fx;
    ProxySocket sock;
    Services svc{&fx.clock,  &sock,        &fx.lobby,  &fx.dialogs,     &fx.ender,
                 &fx.screen, &fx.instance, &fx.random, fx.appDir.path()};
    Client client(svc);
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    // This string names a proxy host and port. The two arrivals that follow complete a SOCKS5
    // handshake, a method reply choosing no authentication and a success reply to the connect, so
    // ProxyDone holds.
    client.Start(QStringLiteral("alice$pw$10.0.0.7$9000$R$5$proxy.local$1080$$$0$Vundo山庄$$0$0$"));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    sock.Arrive(QByteArray::fromHex("0500"));
    sock.Arrive(QByteArray::fromHex("05000001000000000000"));
    ASSERT_TRUE(client.session.ProxyDone);
    client.game.g_bCanRecon = true;
    fx.clock.Advance(100);

    sock.down = k.down;
    sock.state = sckClosed;
    fx.clock.Advance(50);
    ASSERT_TRUE(client.session.ReconnectLoaded());
    const int before = sock.connects;
    // 50 + 4010 ms passes the first try's 4 s; each later 3000 ms adds one try.
    fx.clock.Advance(4010);
    for (int tries = 1; tries <= 5; ++tries) {
      EXPECT_EQ(sock.connects, before + tries);
      if (k.reply) sock.Arrive(QByteArray::fromHex(k.reply));
      // Every try ends closed, whether the connect failed or the proxy refused.
      EXPECT_EQ(sock.State(), sckClosed);
      if (tries < 5) fx.clock.Advance(3000);
    }
    ASSERT_TRUE(fx.dialogs.shown.empty()) << fx.dialogs.shown[0].text.toStdString();

    // Jumps to the last try: try 2001 still shows no box, and the step after it shows the one box
    // and ends.
    client.session.frmReconnect().ReconTry = 2000;
    fx.clock.Advance(3000);  // try 2001
    EXPECT_EQ(client.session.frmReconnect().ReconTry, 2001);
    if (k.reply) sock.Arrive(QByteArray::fromHex(k.reply));
    EXPECT_TRUE(fx.dialogs.shown.empty());
    EXPECT_FALSE(fx.ender.ended);
    fx.clock.Advance(3000);
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("重连失败，请检查您的网络！"));
    EXPECT_TRUE(fx.ender.ended);
  }
}

TEST_F(ReconnectTest, LobbyConnectTurnsTheReconnectFrameBackIntoALogin) {
  s.ReconId = 0x0A0B0C0D;
  // Builds the reconnect frame; the lobby's message 0x16 then sets byte 3 back to the login id.
  s.ReconnectServer(s.LoginBuff);
  fx.lobby.Deliver(0x16);
  EXPECT_EQ(s.LoginBuff[3], CMD_LOGIN);
  EXPECT_EQ(FromFrame(s.LoginBuff).mid(268, 4).toHex(), "0d0c0b0a");  // the id stays
}

}  // namespace
}  // namespace qv::test
