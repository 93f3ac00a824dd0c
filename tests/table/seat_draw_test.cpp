#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

TEST(SeatDraw, FourTilesInTheMiddleAndTheOwnWindTurned) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  fx.c().table.ClearMJImage();
  fx.random.values = {0.6};  // the third tile turns
  fx.c().AtBoundary([&] { fx.c().table.ShowChangeSeat(0); });
  const int64_t held = fx.SettleHolds();
  const int lefts[] = {440, 476, 512, 548};
  for (long i = 0; i <= 3; ++i) {
    EXPECT_EQ(f.MJ_Image[i]->pos(), QPoint(lefts[i], 334));
    EXPECT_TRUE(f.MJ_Image[i]->isHidden());
  }
  EXPECT_EQ(f.MJ_Image[2]->ResId(), 201 + 147);  // North for seat index 0
  EXPECT_EQ(f.MJ_Image[0]->ResId(), 201 + 7);
  // Two half seconds on the main loop's tick, nothing blocked.
  EXPECT_EQ(fx.clock.sleptMs, 0);
  EXPECT_GE(held, 1000);
  EXPECT_LT(held, 1100);
}

TEST(SeatDraw, CompassTakesSeatOneWhenNoSeatIsKnown) {
  TableFixture fx;
  fx.g().custom[0].seat = 0;
  fx.c().table.ShowZhiNan();
  EXPECT_EQ(fx.g().custom[0].seat, 1);
  EXPECT_EQ(fx.c().mainForm->ZhiNan->ResId(), 126);
  EXPECT_FALSE(fx.c().mainForm->ZhiNan->isHidden());
}

TEST(Dice, ZeroShowsAsOneAndTheFacesFollowTheValues) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  CheckedArray<int16_t, 0, 3> v;
  v[0] = 0;
  v[1] = 3;
  v[2] = 0;
  v[3] = 5;
  std::vector<int> faces;
  fx.c().AtBoundary([&] { fx.c().table.ShowSaiZi(0, v); });
  fx.SettleHolds();
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(f.Sai_Image[0]->ResId(), 161);  // the last faces shown: 1 and 5
  EXPECT_EQ(f.Sai_Image[1]->ResId(), 165);
  EXPECT_TRUE(f.Sai_Image[0]->isHidden());
}

// The dice values come from the server: a value without a face shows the
// nearest face, on the dice and on the doubling pips, and the hand goes on.
TEST(Dice, AValueWithoutAFaceShowsTheNearestFace) {
  struct Case {
    int v2, v3;
    int lastFaces[2];  // resource ids of the dice's last faces
    int pips[2];       // resource ids of the doubling pips
  } cases[] = {
      {17, 255, {166, 166}, {606, 606}},
      {7, 16, {166, 166}, {606, 606}},
      {3, 200, {163, 166}, {603, 606}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.v2 << " " << k.v3);
    TableFixture fx;
    MainForm& f = *fx.c().mainForm;
    fx.SeatFourPlayers();
    fx.socket.Arrive(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
    fx.clock.Advance(150);
    QByteArray hand = ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, k.v2, k.v3});
    hand[18] = 1;  // dice doubling
    fx.socket.Arrive(hand);
    fx.clock.Advance(5000);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(f.Sai_Image[0]->ResId(), k.lastFaces[0]);
    EXPECT_EQ(f.Sai_Image[1]->ResId(), k.lastFaces[1]);
    EXPECT_EQ(f.imgsezi[0]->ResId(), k.pips[0]);
    EXPECT_EQ(f.imgsezi[1]->ResId(), k.pips[1]);
    EXPECT_EQ(f.lblDifen->text(), QString::number(k.v2 + k.v3));
  }
}

}  // namespace
}  // namespace qv::test
