// The server ends the session during the own turn: for the two seconds
// before the connection closes the countdown stands and clicks wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "desk/other_exit_form.h"
#include "desk/windows.h"
#include "interaction/input_fixture.h"
#include "platform/gbk.h"

namespace qv::test {
namespace {

// Each test starts at the own turn holding the fourteen listed tile codes, and the table is shown
// and made active so that real clicks reach its controls.
class SessionEndPause : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override {
    OwnTurn({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0x43, 0x44, 0x45});
    f.show();
    QApplication::setActiveWindow(&f);
  }
  // Counts discard frames among everything the fake socket has sent, so the test can compare the
  // count before and after the click.
  int Discards() {
    int n = 0;
    for (const QByteArray& b : fx.socket.sent) n += Id(b) == CMD_DISCARD ? 1 : 0;
    return n;
  }
};

TEST_F(SessionEndPause, TheCountdownStandsAndAClickWaitsUntilTheConnectionCloses) {
  QByteArray offer = ServerFrame(CMD_OFFER, kOwnBit, 0x21, {0});
  // Byte 100 carries the turn's seconds, here 15, as in the sitting fixture's offers.
  offer[100] = 15;
  fx.socket.Arrive(offer);
  fx.clock.Advance(200);
  ASSERT_TRUE(g.TurnCountOn);
  // 1200 ms after the offer the countdown has ticked, so it no longer shows 15.
  fx.clock.Advance(1000);
  ASSERT_NE(f.Number->text(), QStringLiteral("15")) << "the turn's countdown runs";

  QByteArray end = ServerFrame(CMD_OTHER_EXIT);
  PutBytes(end, 16, gbk::Encode(QStringLiteral("服务器维护")));
  fx.socket.Arrive(end);
  fx.clock.Advance(150);  // read and dispatched on the main loop's tick
  // The number, the discard count and the frames sent at the moment the end is read are the
  // baseline the later checks compare against.
  const QString shown = f.Number->text();
  const int discardsBefore = Discards();
  const std::size_t sentBefore = fx.socket.sent.size();
  PictureCtl* tile = Img(g.custom[0].mj[g.custom[0].handStart + 2].ind);
  QTest::mouseClick(tile, Qt::LeftButton);
  // 150 + 1700 ms after the end arrived, still inside its two seconds: the connection must stay
  // open and the click must not have discarded.
  fx.clock.Advance(1700);

  EXPECT_EQ(f.Number->text(), shown) << "the countdown stood still";
  EXPECT_EQ(g.custom[0].handNum, 14) << "the click waited";
  EXPECT_EQ(Discards(), discardsBefore);
  EXPECT_EQ(fx.socket.sent.size(), sentBefore) << "nothing went to the ended session";
  EXPECT_EQ(fx.socket.State(), sckConnected);
  EXPECT_FALSE(fx.c().windows.frmOtherExit().isVisible());

  // This passes the two-second mark (2850 ms since the end), so the connection is closed and the
  // end window shows, yet the waiting click still sent no discard.
  fx.clock.Advance(1000);
  EXPECT_EQ(fx.socket.State(), sckClosed);
  EXPECT_TRUE(fx.c().windows.frmOtherExit().isVisible());
  EXPECT_FALSE(g.TurnCountOn);
  EXPECT_EQ(f.Number->text(), shown);
  EXPECT_EQ(Discards(), discardsBefore);
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
