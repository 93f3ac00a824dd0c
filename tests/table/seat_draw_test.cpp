#include <gtest/gtest.h>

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

TEST(Dice, AValueWithoutAFaceTakesTheTrap) {
  TableFixture fx;
  fx.SeatFourPlayers();
  fx.Dispatch(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 200}));
  EXPECT_TRUE(fx.ender.ended);
}

}  // namespace
}  // namespace qv::test
