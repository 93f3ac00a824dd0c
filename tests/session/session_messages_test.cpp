/*
 * Checks how the client answers the server's login reply, its session end and its reconnect reply,
 * by the state, the table's controls, the lobby's posts and restores and whether the program
 * ended. Each test builds a client fixture whose lobby window and lobby caption carry the same
 * name. The fixture's Dispatch lets a frame arrive, reads and processes it, then runs the fake
 * clock through any hold it made and records how long that hold took.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "platform/clock.h"
#include "platform/gbk.h"
#include "platform/web_pane.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// s, g and f are references into fx, so they are valid for the whole test; lobby is the window id
// SetUp registers.
class SessionMessagesTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
  WindowId lobby = 0;

  void SetUp() override {
    lobby = fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
  }
  // Dispatches one frame, then lets the main loop tick through the hold the
  // frame made, as it would before the next frame; heldMs is how long.
  void Dispatch(const QByteArray& frame) {
    fx.socket.Arrive(frame);
    // ReadRecvBuff fills Rinfo, which ProcessRecvMsg then handles; both run inside AtBoundary.
    fx.c().AtBoundary([&] {
      s.ReadRecvBuff();
      fx.c().conductor.ProcessRecvMsg(s.Rinfo);
    });
    const int64_t from = fx.clock.NowMs();
    // A hold runs on TimerBong, which is enabled here so that the fake clock drives it; stepping 1
    // ms at a time measures heldMs to the millisecond, and a hold longer than 5000 ms stops the
    // loop. heldMs is 0 when the frame made no hold.
    if (s.Holding()) s.TimerBong->SetEnabled(true);
    for (int ms = 0; ms < 5000 && s.Holding(); ++ms) fx.clock.Advance(1);
    heldMs = fx.clock.NowMs() - from;
  }
  int64_t heldMs = 0;
  // The reply's values are {0, countdown, 0, result}; the advertisement address is written from
  // byte 16. The default countdown is 0x1A, that is 26.
  static QByteArray LoginReply(int result, int countdown = 0x1A, const QByteArray& ad = {}) {
    QByteArray fr = ServerFrame(CMD_LOGIN, 0, 0, {0, countdown, 0, result});
    PutBytes(fr, 16, ad);
    return fr;
  }
};

// Besides opening the table, an accepted login clears the hand count, the leave hold and the
// session scores; AdUrl gets ".gamead" appended while the browser loads the address as sent.
TEST_F(SessionMessagesTest, AcceptedLoginOpensTheTable) {
  g.juNum = 3;
  s.HoldLeave = true;
  g.SessionScore[2] = 5;
  Dispatch(LoginReply(1, 0x1A, "http://ads.example/a"));
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_EQ(f.Sysmsg[0]->item(0)->text(), QStringLiteral("连接服务器成功！"));
  EXPECT_TRUE(f.Sysmsg[1]->item(0)->text().startsWith(QStringLiteral("欢迎进入Qorvane ")));
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x303});
  EXPECT_TRUE(g.TableEnabled);
  EXPECT_EQ(g.AutoPlayLimit, 3);
  EXPECT_EQ(g.CountDownDef, 10);
  EXPECT_TRUE(g.g_bCanRecon);
  EXPECT_TRUE(s.TimerKeepAlive->Enabled());
  EXPECT_EQ(g.juNum, 0);
  EXPECT_FALSE(s.HoldLeave);
  EXPECT_EQ(g.SessionScore[2], 0);
  EXPECT_EQ(g.AdUrl, "http://ads.example/a.gamead");
  EXPECT_EQ(f.WebBrowser1->LocationURL(), "http://ads.example/a");
  EXPECT_FALSE(f.WebBrowser1->isHidden());
}

// With CountDownFixed the countdown becomes 2 whatever the reply's countdown byte says.
TEST_F(SessionMessagesTest, CaptionModeFixesTheCountdownAtTwo) {
  g.CountDownFixed = true;
  Dispatch(LoginReply(1, 0x1A));
  EXPECT_EQ(g.CountDownDef, 2);
}

// With no address in the reply, AdName stays empty, AdUrl keeps its old value and the browser
// stays hidden.
TEST_F(SessionMessagesTest, EmptyAdvertisementKeepsThePreviousPage) {
  g.AdUrl = "http://old.example/x.gamead";
  Dispatch(LoginReply(1));
  EXPECT_TRUE(g.AdName.isEmpty());
  EXPECT_EQ(g.AdUrl, "http://old.example/x.gamead");
  EXPECT_TRUE(f.WebBrowser1->isHidden());
}

TEST_F(SessionMessagesTest, AdvertisementOfAHundredBytesWithoutEndMark) {
  // 17 + 83 = 100 bytes fill the advertisement field with no terminating zero, and all 100 are
  // read as AdName.
  const QByteArray ad = "http://a.example/" + QByteArray(83, 'p');
  ASSERT_EQ(ad.size(), 100);
  Dispatch(LoginReply(1, 0, ad));
  EXPECT_EQ(g.AdName, QString::fromLatin1(ad));
}

TEST_F(SessionMessagesTest, AdvertisementOnlyOpensWebAddresses) {
  // AdName keeps the file address as sent, but the browser loads nothing and stays hidden.
  Dispatch(LoginReply(1, 0, "file:///etc/passwd"));
  EXPECT_EQ(g.AdName, "file:///etc/passwd");
  EXPECT_TRUE(f.WebBrowser1->LocationURL().isEmpty());
  EXPECT_TRUE(f.WebBrowser1->isHidden());
}

TEST_F(SessionMessagesTest, RefusedLoginReportsPostsRestoresAndEnds) {
  const struct {
    int result;
    const char* text;
  } cases[] = {{2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
               {0, "验证错误，请重新登陆游戏！"},
               {3, "验证错误，请重新登陆游戏！"},
               {255, "验证错误，请重新登陆游戏！"}};
  for (const auto& k : cases) {
    // A fresh fixture for each result, so the ender, the lobby posts and the restores of one case
    // cannot carry into the next.
    ClientFixture local;
    const WindowId w = local.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    local.s().LobbyCaption = QStringLiteral("Vundo山庄");
    local.g().juNum = 4;
    local.socket.Arrive(LoginReply(k.result));
    local.c().AtBoundary([&] {
      local.s().ReadRecvBuff();
      local.c().conductor.ProcessRecvMsg(local.s().Rinfo);
    });
    EXPECT_TRUE(local.ender.ended) << k.result;
    EXPECT_EQ(local.ender.status, EndStatus::Normal) << "a refusal is no error";
    EXPECT_EQ(local.lobby.PostedNumbers(), std::vector<uint32_t>{0x16});
    EXPECT_EQ(local.lobby.restored, std::vector<WindowId>{w});
    EXPECT_EQ(local.c().mainForm->Sysmsg[0]->item(0)->text(), QString::fromUtf8(k.text));
    EXPECT_EQ(local.g().juNum, 0);  // the resets come first
  }
}

TEST_F(SessionMessagesTest, SessionEndBlocksClosesShowsTheReasonAndLeaves) {
  // The reason is written from byte 16; the connection and the watch flag are set first so that
  // the checks below show them cleared.
  fx.socket.state = sckConnected;
  s.WatchConn = true;
  g.isGaming = true;
  QByteArray fr = ServerFrame(CMD_OTHER_EXIT);
  PutBytes(fr, 16, gbk::Encode(QStringLiteral("服务器维护")));
  Dispatch(fr);
  EXPECT_FALSE(fx.ender.ended);
  // Two seconds on the main loop's tick, nothing blocked; then the leave's
  // own 0.4 s wait.
  EXPECT_EQ(fx.clock.sleptMs, 0);
  EXPECT_GE(heldMs, 2400);
  EXPECT_LT(heldMs, 2450);
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_TRUE(fx.socket.sent.empty());  // closed first: no leave frame
  OtherExitForm& w = fx.c().windows.frmOtherExit();
  EXPECT_EQ(w.Label1->text(), QStringLiteral("服务器维护"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(g.BackToLobby);
  EXPECT_FALSE(g.isGaming);
  EXPECT_FALSE(s.WatchConn);
  EXPECT_FALSE(s.TimerKeepAlive->Enabled());
}

TEST_F(SessionMessagesTest, SessionEndReasonEdges) {
  QByteArray fr = ServerFrame(CMD_OTHER_EXIT);
  // 199 single bytes fill bytes 16..214, and the two-byte character's lead byte sits at the 200th
  // position; it is kept whole (201 bytes), while 220 single bytes are cut to 200.
  PutBytes(fr, 16, QByteArray(199, 'a'));
  PutBytes(fr, 215, gbk::Encode(QStringLiteral("中")));  // lead byte at 215, trail at 216
  Dispatch(fr);
  EXPECT_EQ(fx.c().windows.frmOtherExit().Label1->text(),
            QString(199, QChar('a')) + QStringLiteral("中"));

  fr = ServerFrame(CMD_OTHER_EXIT);
  PutBytes(fr, 16, QByteArray(220, 'b'));
  Dispatch(fr);
  EXPECT_EQ(fx.c().windows.frmOtherExit().Label1->text(), QString(200, QChar('b')));
}

TEST_F(SessionMessagesTest, ReconnectReplyAccepted) {
  g.GameWillStart = true;
  QByteArray fr = ServerFrame(CMD_RECONNECT_REPLY, 0, 0, {0, 0, 0, 1});
  // Even with these sequence numbers in the frame, the accepted reply leaves CurSeqNum[0] at 0.
  PutSeq(fr, 0x55, 0x66);
  Dispatch(fr);
  EXPECT_EQ(f.Sysmsg[0]->item(0)->text(), QStringLiteral("正在重连服务器，请等待...！"));
  EXPECT_TRUE(g.TableEnabled);
  EXPECT_TRUE(g.Reconnected);
  EXPECT_TRUE(s.SendPending);
  EXPECT_FALSE(g.GameWillStart);
  EXPECT_EQ(s.CurSeqNum[0], 0);
}

TEST_F(SessionMessagesTest, ReconnectRefusedEnds) {
  // Result 2 refuses the reconnect: exactly one dialog, the lobby window restored, and the program
  // ended.
  Dispatch(ServerFrame(CMD_RECONNECT_REPLY, 0, 0, {0, 0, 0, 2}));
  ASSERT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
  EXPECT_EQ(fx.lobby.restored, std::vector<WindowId>{lobby});
  EXPECT_TRUE(fx.ender.ended);
}

}  // namespace
}  // namespace qv::test
