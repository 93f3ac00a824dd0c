/*
 * Drives the lobby message handler with messages from the fake lobby after the client starts with
 * a full argument string. It checks what the handler posts back, what frames it sends, and what it
 * does to the socket and the desk. The answer to 0x303 depends on loginSent, isGaming and the
 * socket: 0x466 while a login is sent, 0x465 during a hand, and otherwise the client leaves the
 * table and posts 0x400. 0x400 leaves without laying the desk out, and 0x16 reconnects. SetUp
 * clears the posts Start made, so each test sees only its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

class LobbyWindowTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  WindowId lobby = 0;

  void SetUp() override {
    lobby = fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QStringLiteral("alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
    ASSERT_FALSE(fx.ender.ended);
    fx.lobby.posted.clear();
  }
  void FromLobby(uint32_t msg) { fx.lobby.Deliver(msg); }
  // What the last hand left on the desk: tiles standing and a discard
  // cursor moved on from its origin.
  void LeaveAHandOnTheDesk() {
    MainForm& f = *fx.c().mainForm;
    for (int i : {0, 40, 135}) f.MJ_Image[i]->show();
    g.custom[1].outX = 5;
    g.custom[1].outY = 6;
  }
  // The desk laid out afresh: no tile standing, the discard cursor at its
  // origin beside the left seat.
  bool DeskLaidOut() {
    MainForm& f = *fx.c().mainForm;
    for (int i = 0; i <= 135; ++i)
      if (!f.MJ_Image[i]->isHidden()) return false;
    // 287, 238 is where the layout puts the left seat's discard cursor; the 5, 6 left by
    // LeaveAHandOnTheDesk fails the check.
    return g.custom[1].outX == 287 && g.custom[1].outY == 238;
  }
};

TEST_F(LobbyWindowTest, InputDuringAWaitRunsAfterTheWaitingHandler) {
  // A lobby message and a click arrive while a handler waits: neither may
  // run inside it.
  s.loginSent = false;
  g.isGaming = true;
  std::vector<std::string> order;
  auto answers = [&] {
    const auto n = fx.lobby.PostedNumbers();
    return std::count(n.begin(), n.end(), 0x465u);
  };
  std::unique_ptr<Timer> arrivals;
  // Fires once, 100 ms into the 0.4 s wait, and delivers a lobby message and a click from inside
  // it. The answer count taken there shows whether the message was handled at once.
  arrivals = std::make_unique<Timer>(*fx.c().svc.clock, [&] {
    arrivals->SetEnabled(false);
    FromLobby(0x465);
    fx.c().Input([&] { order.push_back("click"); });
    order.push_back(answers() == 0 ? "held" : "answered inside the wait");
  });
  arrivals->SetInterval(100);
  arrivals->SetEnabled(true);
  fx.c().AtBoundary([&] {
    s.WaitSec(0.4);
    order.push_back("handler done");
  });
  // Both the click and the 0x465 answer wait until the waiting handler returns, so the click comes
  // after "handler done".
  EXPECT_EQ(order, (std::vector<std::string>{"held", "handler done", "click"}));
  EXPECT_EQ(answers(), 1);
  // With no wait, input runs at once.
  FromLobby(0x465);
  EXPECT_EQ(answers(), 2);
}

TEST_F(LobbyWindowTest, QueryWhileLoggingInIsAnsweredBusy) {
  s.loginSent = true;
  g.isGaming = true;
  FromLobby(0x303);
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x466});
  // Answering 0x466 leaves the connection open.
  EXPECT_EQ(fx.socket.closes, 0);
}

TEST_F(LobbyWindowTest, QueryAndInGameDuringAHand) {
  s.loginSent = false;
  g.isGaming = true;
  FromLobby(0x303);
  FromLobby(0x465);
  EXPECT_EQ(fx.lobby.PostedNumbers(), (std::vector<uint32_t>{0x465, 0x465}));
  g.isGaming = false;
  FromLobby(0x465);
  // Out of a hand, the same 0x465 is answered with 0x400.
  EXPECT_EQ(fx.lobby.PostedNumbers().back(), 0x400u);
}

TEST_F(LobbyWindowTest, QueryWithNoLoginAndNoHandLeavesTheTable) {
  s.loginSent = false;
  g.isGaming = false;
  g.custom[0].seat = 2;
  fx.socket.state = sckConnected;
  LeaveAHandOnTheDesk();
  FromLobby(0x303);
  EXPECT_TRUE(DeskLaidOut());
  ASSERT_EQ(fx.socket.sent.size(), 1u);
  const QByteArray leave = fx.socket.sent[0];
  // Seat 2, taken from custom[0].seat, lands in byte 6; every other byte except byte 3 is zero.
  for (int k = 0; k < 272; ++k) EXPECT_EQ(leave[k], k == 3 ? 16 : k == 6 ? 2 : 0) << k;
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x400});
  EXPECT_FALSE(s.TimerBong->Enabled());
}

TEST_F(LobbyWindowTest, QueryWithTheSocketClosedSendsNoLeaveFrame) {
  s.loginSent = false;
  fx.socket.state = sckClosed;
  LeaveAHandOnTheDesk();
  FromLobby(0x303);
  EXPECT_TRUE(DeskLaidOut());
  // A closed socket skips only the leave frame: the desk is still laid out and 0x400 is still
  // posted.
  EXPECT_TRUE(fx.socket.sent.empty());
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x400});
}

TEST_F(LobbyWindowTest, LeaveSendsTheLeaveFrameAndResets) {
  fx.socket.state = sckConnected;
  s.WatchConn = true;
  s.TimerKeepAlive->SetEnabled(true);
  LeaveAHandOnTheDesk();
  FromLobby(0x400);
  // 0x400 itself gets no answer and leaves the desk as the hand left it, unlike 0x303.
  EXPECT_FALSE(DeskLaidOut()) << "leaving alone does not lay the desk out";
  ASSERT_EQ(fx.socket.sent.size(), 1u);
  EXPECT_EQ(fx.socket.sent[0][3], 16);
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_FALSE(s.WatchConn);
  EXPECT_FALSE(s.TimerKeepAlive->Enabled());
  EXPECT_TRUE(fx.lobby.posted.empty());
}

TEST_F(LobbyWindowTest, ConnectNowReconnectsAndRestoresTheLoginId) {
  // Starts from a reconnect login buffer, an errored socket and a stale ring write index; 0x16
  // connects once and resets all three.
  s.LoginBuff[3] = CMD_RECONNECT;
  s.TimerBong->SetEnabled(false);
  s.RecvWrite = 500;
  fx.socket.state = sckError;
  const int before = fx.socket.connects;
  FromLobby(0x16);
  EXPECT_EQ(fx.socket.connects, before + 1);
  EXPECT_EQ(s.LoginBuff[3], CMD_LOGIN);
  EXPECT_EQ(s.RecvWrite, 0);
  EXPECT_TRUE(s.TimerBong->Enabled());
  EXPECT_TRUE(s.LoginPending);
  EXPECT_TRUE(s.loginSent);
  EXPECT_FALSE(fx.c().table.AnNiuDisabled[2]);
}

TEST_F(LobbyWindowTest, ConnectNowWithAnotherProxyKindConnectsNothing) {
  // Proxy kind 3 makes 0x16 connect nothing, yet it still re-enables button 2 and hides Time_Img.
  s.ProxyType = 3;
  fx.c().table.AnNiuDisabled[2] = true;
  fx.c().mainForm->Time_Img->show();
  const int before = fx.socket.connects;
  FromLobby(0x16);
  EXPECT_EQ(fx.socket.connects, before);
  EXPECT_FALSE(fx.c().table.AnNiuDisabled[2]);
  EXPECT_TRUE(fx.c().mainForm->Time_Img->isHidden());
}

TEST_F(LobbyWindowTest, WithoutALobbyWindowQueriesAreNotAnswered) {
  fx.lobby.windows.clear();
  s.loginSent = false;
  fx.socket.state = sckConnected;
  FromLobby(0x303);
  FromLobby(0x465);
  // With no lobby window, nothing is posted and no leave frame is sent, even though the socket is
  // connected.
  EXPECT_TRUE(fx.lobby.posted.empty());
  EXPECT_TRUE(fx.socket.sent.empty());
}

TEST_F(LobbyWindowTest, OtherMessagesAreNotTheLobbys) {
  // MainWndProc returns whether it handled the message: 0x10 is passed on and 0x465 is taken.
  EXPECT_FALSE(fx.c().conductor.MainWndProc(WindowMessage{0x10, 0, 0}));
  EXPECT_TRUE(fx.c().conductor.MainWndProc(WindowMessage{0x465, 0, 0}));
}

}  // namespace
}  // namespace qv::test
