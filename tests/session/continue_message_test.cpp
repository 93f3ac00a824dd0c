/*
 * These tests feed continue messages through the fake socket, the session's receive buffer and the
 * conductor, just as arriving frames would be handled. The kind in the last header word picks the
 * handling. Kind 2 starts a hand: it stores the reconnect id, marks the dealer and may restore the
 * window. Kind 0 can start the seat change and update the wealth indicator. Every dispatch also
 * asserts that the client did not end.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// Wraps a client whose lobby window and session caption carry the same text, with the user panel
// already set up.
class ContinueMessageTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
    fx.c().table.InitUserPanel();
  }
  // Delivers the frame and processes it inside AtBoundary, then fails the test if the message
  // ended the client.
  void Dispatch(QByteArray fr) {
    fx.socket.Arrive(fr);
    fx.c().AtBoundary([&] {
      s.ReadRecvBuff();
      fx.c().conductor.ProcessRecvMsg(s.Rinfo);
    });
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
  // The kind goes in Value[3], whose low byte is 15, and v1 and v2 go in Value[1] and Value[2].
  static QByteArray Continue(int kind, int seat = 0, int v1 = 0, int v2 = 0) {
    return ServerFrame(CMD_CONTINUE, seat, 0, {0, v1, v2, kind});
  }
};

TEST_F(ContinueMessageTest, HandStartKeepsTheReconnectIdAndMarksTheDealer) {
  // Seat bit 4 belongs to custom[2], so that player is the one marked as dealer.
  g.custom[2].seat = 4;
  QByteArray fr = Continue(2, 4);
  // Written low byte first, so these four bytes are the id 0x12345678.
  PutBytes(fr, 268, QByteArray::fromHex("78563412"));
  // Set beforehand so the test can see the hand start clear it.
  g.GameWillStart = true;
  Dispatch(fr);
  EXPECT_EQ(s.ReconId, 0x12345678u);
  EXPECT_EQ(f.Zhuang->text(), QStringLiteral("南"));
  EXPECT_EQ(g.custom[2].isDealer, -1);
  EXPECT_TRUE(g.ContinueState);
  EXPECT_FALSE(g.GameWillStart);
  EXPECT_TRUE(fx.c().windows.frmExit().Label3->isHidden());
  // The reconnect frame returns exactly those bytes.
  s.ReconnectServer(s.LoginBuff);
  EXPECT_EQ(FromFrame(s.LoginBuff).mid(268, 4).toHex(), "78563412");
}

TEST_F(ContinueMessageTest, HandStartRestoresAMinimisedWindowUnlessHidingAll) {
  f.showMinimized();
  Dispatch(Continue(2, 1));
  EXPECT_FALSE(f.isMinimized());
  EXPECT_FALSE(fx.lobby.minimized.empty());  // by the hand start and again by the restore
  EXPECT_EQ(f.Zhuang->text(), QStringLiteral("北"));

  f.showMinimized();
  g.HideAllMode = true;
  // Dealer seat 8 shows 东 and seat 1 shows 北. With HideAllMode set, the minimised window stays
  // minimised.
  Dispatch(Continue(2, 8));
  EXPECT_TRUE(f.isMinimized());
  EXPECT_EQ(f.Zhuang->text(), QStringLiteral("东"));
}

// Kind 0 with v1 and v2 both 1 is the pause question. The first one ends the game state, enables
// the shuffle timer and its label, and loads the ad page.
TEST_F(ContinueMessageTest, FirstQuestionOfAPauseStartsTheSeatChangeOnlyOnce) {
  g.isGaming = true;
  g.AdUrl = "http://ads.example/a.gamead";
  Dispatch(Continue(0, 0, 1, 1));
  EXPECT_FALSE(g.ContinueState);
  EXPECT_FALSE(g.isGaming);
  EXPECT_TRUE(g.ShuffleAllowed);
  EXPECT_TRUE(g.ShuffleWanted);
  EXPECT_TRUE(g.ShuffleShown);
  EXPECT_TRUE(s.TimerShuffle->Enabled());
  EXPECT_EQ(f.LblShuffle->text(), g.ShuffleText[0]);
  EXPECT_EQ(f.WebBrowser2->LocationURL(), g.AdUrl);

  g.isGaming = true;
  // Cleared by hand so that a second run of the once-only part would show by setting it again.
  g.ShuffleWanted = false;
  Dispatch(Continue(0, 0, 1, 1));
  EXPECT_TRUE(g.isGaming);  // the once-per-hand part does not run again
  EXPECT_FALSE(g.ShuffleWanted);
}

TEST_F(ContinueMessageTest, WealthIndicatorFollowsTheTableMultiplier) {
  QByteArray fr = Continue(0);
  // The four bytes at 16 are 300, read low byte first.
  PutBytes(fr, 16, QByteArray::fromHex("2c010000"));
  g.isWealthMutiple = 0;
  Dispatch(fr);
  EXPECT_EQ(g.isWealthMutiple, 0);  // a table without wealth doubling stays so
  EXPECT_TRUE(f.lbwealth->isHidden());

  g.isWealthMutiple = 5;
  Dispatch(fr);
  // A nonzero multiplier is replaced by the frame's value and shown at point size 16.
  EXPECT_EQ(g.isWealthMutiple, 300);
  EXPECT_EQ(f.lbwealth->text(), "300");
  EXPECT_FALSE(f.lbwealth->isHidden());
  EXPECT_EQ(f.lbwealth->font().pointSize(), 16);

  // 0x0F4240 is 1000000, whose longer text drops the font to 13 and moves the picture left.
  PutBytes(fr, 16, QByteArray::fromHex("40420f00"));
  Dispatch(fr);
  EXPECT_EQ(f.lbwealth->text(), "1000000");
  EXPECT_EQ(f.lbwealth->font().pointSize(), 13);
  EXPECT_EQ(f.Imgwealth->x(), (910 + 4) - 8);  // k = 1
}

// With v1 at 0 and v2 at 1, the multiplier of 5 is left as it was, even though the frame carries
// 300.
TEST_F(ContinueMessageTest, SeatChangeUnderWayNeverTouchesTheWealth) {
  g.isWealthMutiple = 5;
  QByteArray fr = Continue(0, 0, 0, 1);
  PutBytes(fr, 16, QByteArray::fromHex("2c010000"));
  Dispatch(fr);
  EXPECT_EQ(g.isWealthMutiple, 5);
}

}  // namespace
}  // namespace qv::test
