/*
 * Drives the client's SOCKS5 path through a fake socket, fake clock and fake dialogs.
 * ConnectViaProxy opens the socket to the proxy, each proxy reply is fed in with Arrive, and the
 * test reads back what the session sent, showed or ended. The steps run in the standard order:
 * method choice, an optional user and password check, then CONNECT to the game server. Only after
 * the CONNECT reply does the saved login frame go out and ProxyDone turn true. Other tests cover
 * refusals, silent proxies, split or overlong arrivals, frames riding behind the reply, and how
 * ConnectToServer picks between a direct connection, the proxy and no connection.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <vector>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// The shared fixture sets up a lobby window, a SOCKS5 proxy with credentials, and a login frame
// marked only at bytes 3 and 16, so that its later send can be recognised.
class Socks5Test : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
    // Proxy kind 5 selects the SOCKS5 path; the last test checks it against kinds 0 and 3.
    s.ProxyType = 5;
    s.ProxyAddr = {"proxy.local", 1080};
    s.ServerAddr = {"10.0.0.7", 8000};
    // The 4 and 2 equal the byte lengths of the name and password that the sub-negotiation sends.
    s.ProxyAuth = {"user", "pw", 4, 2};
    s.LoginBuff[3] = CMD_LOGIN;
    s.LoginBuff[16] = 'u';
    // With connectsAtOnce the fake socket is connected as soon as Connect is called, so the first
    // request already goes out inside ConnectViaProxy.
    fx.socket.connectsAtOnce = true;
  }
  void Connect() {
    fx.c().AtBoundary([&] { s.ConnectViaProxy(); });
  }
  // Returns an empty array when nothing was sent, so a comparison fails instead of reading from an
  // empty vector.
  QByteArray LastSent() { return fx.socket.sent.empty() ? QByteArray() : fx.socket.sent.back(); }
  void Reply(const char* hex) { fx.socket.Arrive(QByteArray::fromHex(hex)); }
};

TEST_F(Socks5Test, UserAndPasswordNegotiationThenConnectThenLogin) {
  Connect();
  EXPECT_EQ(fx.socket.host, "proxy.local");
  EXPECT_EQ(fx.socket.port, 1080);
  EXPECT_FALSE(s.ProxyDone);
  EXPECT_TRUE(s.loginSent);
  EXPECT_TRUE(s.WatchConn);
  // The greeting is version 5 with two methods offered: 00 (none) and 02 (user and password).
  EXPECT_EQ(LastSent().toHex(), "05020002");
  Reply("0502");
  // The proxy picked method 02, so the next request is the sub-negotiation: version 1, length 4,
  // the name, length 2, the password.
  EXPECT_EQ(LastSent(), QByteArray::fromHex("0104") + "user" + QByteArray::fromHex("02") + "pw");
  Reply("0100");
  // 0100 accepted the credentials, so the CONNECT request follows: version 5, command 01, a zero
  // reserved byte, address type 01 and the four IPv4 bytes.
  EXPECT_EQ(LastSent().toHex(), "050100010a0000071f40");  // 10.0.0.7, port 8000 = 31, 64
  // A ten-byte success reply: version, status 00, reserved byte, IPv4 type, then a zero address
  // and a zero port.
  Reply("05000001000000000000");
  EXPECT_TRUE(s.ProxyDone);
  // There are four sends: greeting, credentials, CONNECT and the 272-byte login frame built from
  // LoginBuff.
  ASSERT_EQ(fx.socket.sent.size(), 4u);
  EXPECT_EQ(LastSent().size(), 272);
  EXPECT_EQ(LastSent()[3], CMD_LOGIN);
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x303});
  EXPECT_EQ(fx.c().mainForm->Sysmsg[0]->item(0)->text(), QStringLiteral("连接代理服务器成功！"));
  EXPECT_TRUE(s.TimerBong->Enabled());
}

TEST_F(Socks5Test, NoAuthenticationGoesStraightToConnect) {
  Connect();
  // Method 00 skips the credential step, so the second send is already the CONNECT.
  Reply("0500");
  EXPECT_EQ(fx.socket.sent.size(), 2u);
  EXPECT_EQ(LastSent().left(4).toHex(), "05010001");
}

TEST_F(Socks5Test, EmptyCredentialsStillGoOut) {
  s.ProxyAuth = {};
  Connect();
  // With empty credentials both lengths are zero, and the sub-negotiation still goes out as
  // version 1 followed by two zero length bytes.
  Reply("0502");
  EXPECT_EQ(LastSent().toHex(), "010000");
}

TEST_F(Socks5Test, HostNamesGoAsDomainNamesAndHighPortsFit) {
  // A name instead of a dotted address goes as address type 03 with a length byte (0c = 12). Port
  // 50000 is c350, which needs the full unsigned 16 bits.
  s.ServerAddr = {"game.example", 50000};
  Connect();
  Reply("0500");
  EXPECT_EQ(LastSent(),
            QByteArray::fromHex("050100030c") + "game.example" + QByteArray::fromHex("c350"));
  // A reply naming a domain is taken whole before frames flow.
  Reply("050000030c");
  // Only five bytes have arrived of a reply that needs 5 + 12 + 2 = 19, so ProxyDone waits for the
  // name and port.
  EXPECT_FALSE(s.ProxyDone);
  fx.socket.Arrive(QByteArray("game.example") + QByteArray::fromHex("c350"));
  EXPECT_TRUE(s.ProxyDone);
}

TEST_F(Socks5Test, RefusalsShowTheirTextAndClose) {
  const struct {
    const char* first;
    const char* second;
    const char* text;
  } cases[] = {{"05ff", nullptr, "请求代理失败！"},
               {"0502", "0101", "代理服务器用户验证失败！"},
               {"0500", "0501", "通过代理连接主站失败！"}};
  for (const auto& k : cases) {
    // A fresh fixture per case keeps one case's dialogs and socket state out of the next.
    ClientFixture local;
    local.socket.connectsAtOnce = true;
    local.s().ServerAddr = {"10.0.0.7", 8000};
    local.c().AtBoundary([&] { local.s().ConnectViaProxy(); });
    local.socket.Arrive(QByteArray::fromHex(k.first));
    if (k.second) local.socket.Arrive(QByteArray::fromHex(k.second));
    ASSERT_EQ(local.dialogs.shown.size(), 1u) << k.text;
    EXPECT_EQ(local.dialogs.shown[0].text, QString::fromUtf8(k.text));
    EXPECT_EQ(local.socket.State(), sckClosed);
    EXPECT_FALSE(local.s().ProxyDone);
  }
}

TEST_F(Socks5Test, ARepliesSplitAcrossArrivalsIsJudgedWhenWhole) {
  Connect();
  Reply("05");  // half a method reply: no judgement on stale bytes
  EXPECT_TRUE(fx.dialogs.shown.empty());
  EXPECT_EQ(fx.socket.sent.size(), 1u);
  Reply("00");
  EXPECT_EQ(fx.socket.sent.size(), 2u);
  // The ten-byte CONNECT reply arrives as 2 + 6 + 2 bytes, and ProxyDone turns true only with the
  // last two.
  Reply("0500");
  Reply("00010a000007");
  EXPECT_FALSE(s.ProxyDone);
  Reply("1f40");
  EXPECT_TRUE(s.ProxyDone);
  EXPECT_TRUE(fx.dialogs.shown.empty());
}

TEST_F(Socks5Test, AProxyThatNeverConnectsIsReportedNotWaitedForForever) {
  fx.socket.connectsAtOnce = false;  // stays connecting
  Connect();
  ASSERT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("连接代理服务器失败！"));
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_FALSE(s.loginSent);
  // The fake clock shows the wait ended within 100 ms of ProxyConnectTimeoutMs, and no login went
  // out.
  EXPECT_LE(fx.clock.NowMs(), s.ProxyConnectTimeoutMs + 100);
}

TEST_F(Socks5Test, AFailedProxyConnectionIsReportedAtOnce) {
  // This socket fails as soon as Connect is called. The error is reported without waiting for a
  // timeout, at under 100 ms of fake time.
  struct RefusingSocket : FakeSocket {
    void Connect() override {
      ++connects;
      state = sckError;
    }
  } refusing;
  // The client is built on the fixture's services with only the socket swapped, so its dialog
  // lands in fx.dialogs.
  Services svc{&fx.clock,  &refusing,    &fx.lobby,  &fx.dialogs,     &fx.ender,
               &fx.screen, &fx.instance, &fx.random, fx.appDir.path()};
  Client local(svc);
  local.AtBoundary([&] { local.session.ConnectViaProxy(); });
  EXPECT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_LT(fx.clock.NowMs(), 100);
}

TEST_F(Socks5Test, ASilentProxyIsRefusedAfterTenSecondsAtEachStep) {
  const struct {
    std::vector<const char*> replies;  // answered requests before the silence
    const char* text;
  } cases[] = {{{}, "请求代理失败！"},
               {{"0502"}, "代理服务器用户验证失败！"},
               {{"0500"}, "通过代理连接主站失败！"},
               {{"0502", "0100"}, "通过代理连接主站失败！"}};
  for (const auto& k : cases) {
    ClientFixture local;
    local.socket.connectsAtOnce = true;
    local.s().ServerAddr = {"10.0.0.7", 8000};
    local.c().AtBoundary([&] { local.s().ConnectViaProxy(); });
    for (const char* hex : k.replies) {
      local.clock.Advance(9000);  // a slow answer is still in time
      local.socket.Arrive(QByteArray::fromHex(hex));
    }
    const size_t requests = local.socket.sent.size();
    // One request is outstanding after each answered step, so the silence times out the step that
    // case names. The last case spends 18000 ms before its silence, which shows the reply window
    // restarts with each request.
    ASSERT_EQ(requests, k.replies.size() + 1) << k.text;
    // One millisecond before SocksReplyTimeoutMs nothing is shown; the last millisecond brings the
    // refusal.
    local.clock.Advance(local.s().SocksReplyTimeoutMs - 1);
    EXPECT_TRUE(local.dialogs.shown.empty()) << k.text;
    local.clock.Advance(1);
    ASSERT_EQ(local.dialogs.shown.size(), 1u) << k.text;
    EXPECT_EQ(local.dialogs.shown[0].text, QString::fromUtf8(k.text));
    EXPECT_EQ(local.socket.State(), sckClosed);
    EXPECT_FALSE(local.s().ProxyDone);
    // A further minute brings no second dialog, so the timeout fires only once.
    local.clock.Advance(60000);
    EXPECT_EQ(local.dialogs.shown.size(), 1u);
  }
}

TEST_F(Socks5Test, NoTimeOutAfterTheProxyConnectedOrRefused) {
  Connect();
  Reply("0500");
  Reply("05000001000000000000");
  ASSERT_TRUE(s.ProxyDone);
  // After success no timeout dialog follows; after a refusal the refusal's dialog stays the only
  // one.
  fx.clock.Advance(60000);
  EXPECT_TRUE(fx.dialogs.shown.empty());

  ClientFixture local;
  local.socket.connectsAtOnce = true;
  local.c().AtBoundary([&] { local.s().ConnectViaProxy(); });
  local.socket.Arrive(QByteArray::fromHex("05ff"));
  local.clock.Advance(60000);
  EXPECT_EQ(local.dialogs.shown.size(), 1u);  // the refusal alone
}

TEST_F(Socks5Test, FramesBehindTheConnectReplyGoToTheFrameRing) {
  // Reply and frames in one arrival: a short tail, a whole frame and the start
  // of another, and more frames than the proxy buffer could hold.
  const struct {
    const char* reply;
    int frames;
    int extraBytes;
  } cases[] = {{"05000001000000000000", 1, 28},
               {"050000030c67616d652e6578616d706c65c350", 2, 0},
               {"05000001000000000000", 5, 100},
               {"05000001000000000000", 0, 5}};
  for (const auto& k : cases) {
    ClientFixture local;
    local.socket.connectsAtOnce = true;
    local.s().ServerAddr = {"10.0.0.7", 8000};
    local.c().AtBoundary([&] { local.s().ConnectViaProxy(); });
    local.socket.Arrive(QByteArray::fromHex("0500"));
    QByteArray bytes = QByteArray::fromHex(k.reply);
    for (int n = 0; n < k.frames; ++n) {
      QByteArray f = ServerFrame(CMD_DRAW);
      // Byte 100 numbers each frame from 1 so that the reads below can check their order.
      f[100] = static_cast<char>(n + 1);
      bytes += f;
    }
    bytes += QByteArray(k.extraBytes, '\x01');
    local.socket.Arrive(bytes);
    ASSERT_TRUE(local.s().ProxyDone) << k.frames;
    EXPECT_FALSE(local.ender.ended);
    EXPECT_TRUE(local.dialogs.shown.empty());
    // Everything behind the reply waits for the frame reader: with five frames and 100 bytes that
    // is 5 × 272 + 100 = 1460 bytes. RecvPending is set only when the count is above zero.
    ASSERT_EQ(local.s().RecvWaiting(), k.frames * 272 + k.extraBytes);
    EXPECT_EQ(local.s().RecvPending, k.frames * 272 + k.extraBytes > 0);
    for (int n = 0; n < k.frames; ++n) {
      // Each ReadRecvBuff takes one frame, in arrival order.
      local.s().ReadRecvBuff();
      EXPECT_EQ(local.s().Rinfo.id, CMD_DRAW);
      EXPECT_EQ(local.s().Msg[100], n + 1);
    }
  }
}

TEST_F(Socks5Test, ProxyBufferOverflowEnds) {
  Connect();
  // 1024 bytes arriving before the method reply is settled end the client.
  fx.socket.Arrive(QByteArray(1024, '\x05'));
  EXPECT_TRUE(fx.ender.ended);
}

// The proxy kind picks the way: direct (0) readies the socket first and leaves
// the login to the login step, SOCKS5 (5) goes to the proxy, others do nothing.
TEST_F(Socks5Test, ConnectToServerGoesTheWayTheProxyKindSays) {
  struct Case {
    int16_t kind;
    const char* host;
    int connects;
    bool readied;
    bool pendingBefore, pendingAfter;
    int16_t tickAfter;
  };
  // Kind 0 connects to the server through the readied callback, sets LoginPending and resets
  // LoginTick to 0. Kind 5 connects to the proxy without the callback and clears LoginPending.
  // Kind 3 connects nothing and changes neither value.
  const Case cases[] = {
      {0, "10.0.0.7", 1, true, false, true, 0},
      {5, "proxy.local", 1, false, true, false, 3},
      {3, "", 0, false, true, true, 3},
  };
  for (const Case& k : cases) {
    // The fixture is shared across cases, so clearing the host and closing the socket keeps one
    // case's connection out of the next.
    fx.socket.host.clear();
    fx.socket.Close();
    s.ProxyType = k.kind;
    s.LoginPending = k.pendingBefore;
    s.LoginTick = 3;
    const int before = fx.socket.connects;
    bool readied = false;
    fx.c().AtBoundary([&] {
      s.ConnectToServer([&] {
        readied = true;
        // The callback sets the remote address, so a direct connect reaches the server address.
        fx.socket.SetRemote(s.ServerAddr.host, s.ServerAddr.port);
      });
    });
    EXPECT_EQ(fx.socket.connects - before, k.connects) << k.kind;
    EXPECT_EQ(fx.socket.host, k.host) << k.kind;
    EXPECT_EQ(readied, k.readied) << k.kind;
    EXPECT_EQ(s.LoginPending, k.pendingAfter) << k.kind;
    EXPECT_EQ(s.LoginTick, k.tickAfter) << k.kind;
  }
}

}  // namespace
}  // namespace qv::test
