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

class ContinueMessageTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
    fx.c().table.InitUserPanel();
  }
  void Dispatch(QByteArray fr) {
    fx.socket.Arrive(fr);
    fx.c().AtBoundary([&] {
      s.ReadRecvBuff();
      fx.c().conductor.ProcessRecvMsg(s.Rinfo);
    });
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
  static QByteArray Continue(int kind, int seat = 0, int v1 = 0, int v2 = 0) {
    return ServerFrame(CMD_CONTINUE, seat, 0, {0, v1, v2, kind});
  }
};

TEST_F(ContinueMessageTest, HandStartKeepsTheReconnectIdAndMarksTheDealer) {
  s.custom[2].seat = 4;
  QByteArray fr = Continue(2, 4);
  PutBytes(fr, 268, QByteArray::fromHex("78563412"));
  s.GameWillStart = true;
  Dispatch(fr);
  EXPECT_EQ(s.ReconId, 0x12345678u);
  EXPECT_EQ(f.Zhuang->text(), QStringLiteral("南"));
  EXPECT_EQ(s.custom[2].isDealer, -1);
  EXPECT_TRUE(s.ContinueState);
  EXPECT_FALSE(s.GameWillStart);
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
  s.HideAllMode = true;
  Dispatch(Continue(2, 8));
  EXPECT_TRUE(f.isMinimized());
  EXPECT_EQ(f.Zhuang->text(), QStringLiteral("东"));
}

TEST_F(ContinueMessageTest, FirstQuestionOfAPauseStartsTheSeatChangeOnlyOnce) {
  s.isGaming = true;
  s.AdUrl = "http://ads.example/a.gamead";
  Dispatch(Continue(0, 0, 1, 1));
  EXPECT_FALSE(s.ContinueState);
  EXPECT_FALSE(s.isGaming);
  EXPECT_TRUE(s.ShuffleAllowed);
  EXPECT_TRUE(s.ShuffleWanted);
  EXPECT_TRUE(s.ShuffleShown);
  EXPECT_TRUE(s.TimerShuffle->Enabled());
  EXPECT_EQ(f.LblShuffle->text(), s.ShuffleText[0]);
  EXPECT_EQ(f.WebBrowser2->LocationURL(), s.AdUrl);

  s.isGaming = true;
  s.ShuffleWanted = false;
  Dispatch(Continue(0, 0, 1, 1));
  EXPECT_TRUE(s.isGaming);  // the once-per-hand part does not run again
  EXPECT_FALSE(s.ShuffleWanted);
}

TEST_F(ContinueMessageTest, WealthIndicatorFollowsTheTableMultiplier) {
  QByteArray fr = Continue(0);
  PutBytes(fr, 16, QByteArray::fromHex("2c010000"));
  s.isWealthMutiple = 0;
  Dispatch(fr);
  EXPECT_EQ(s.isWealthMutiple, 0);  // a table without wealth doubling stays so
  EXPECT_TRUE(f.lbwealth->isHidden());

  s.isWealthMutiple = 5;
  Dispatch(fr);
  EXPECT_EQ(s.isWealthMutiple, 300);
  EXPECT_EQ(f.lbwealth->text(), "300");
  EXPECT_FALSE(f.lbwealth->isHidden());
  EXPECT_EQ(f.lbwealth->font().pointSize(), 16);

  PutBytes(fr, 16, QByteArray::fromHex("40420f00"));
  Dispatch(fr);
  EXPECT_EQ(f.lbwealth->text(), "1000000");
  EXPECT_EQ(f.lbwealth->font().pointSize(), 13);
  EXPECT_EQ(f.Imgwealth->x(), (910 + 4) - 8);  // k = 1
}

TEST_F(ContinueMessageTest, SeatChangeUnderWayNeverTouchesTheWealth) {
  s.isWealthMutiple = 5;
  QByteArray fr = Continue(0, 0, 0, 1);
  PutBytes(fr, 16, QByteArray::fromHex("2c010000"));
  Dispatch(fr);
  EXPECT_EQ(s.isWealthMutiple, 5);
}

}  // namespace
}  // namespace qv::test
