// A side or top seat's chi or peng moves its third hand tile to the end of
// its hand: the tile stands in the seat's row where a deal lays that slot,
// on the table, on a full and on a small screen.
#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include "spectator/watcher_fixture.h"

namespace qv::test {
namespace {

using namespace watched;

// Seat bits by relative seat, as the watched player (bit 1) sees them.
constexpr int kBit[4] = {1, 8, 4, 2};

TEST(WatchedMovedTile, TheMovedHandTileStandsWhereTheDealLaysItsSlot) {
  const QSize screens[] = {QSize(1280, 1024), QSize(800, 600)};
  for (const QSize& screen : screens) {
    for (long rel = 1; rel <= 3; ++rel) {
      for (int op : {OP_PENG, OP_CHI}) {
        SCOPED_TRACE(testing::Message() << screen.width() << " seat " << rel << " op " << op);
        Watcher w;
        w.Start(screen);
        ASSERT_EQ(w.fx.c().session.ScaleX < 1.0f, screen.width() < 1024);
        // The claimant draws a fourteenth tile: the deal display lays it in
        // slot 17, the slot its moved tile takes after the meld.
        w.SeeTheDeal(kBit[rel]);
        const SeatInfo& who = w.g.custom[rel];
        ASSERT_EQ(who.handStart + who.handNum - 1, 17);
        const QRect dealt = w.f.MJ_Image[who.mj[17].ind]->geometry();
        w.Discard(kBit[rel], 0, 0);
        w.Arrive(ServerFrame(CMD_DRAW, kWatchedBit, 0, {0, 0, 0, 0x11}));
        w.Discard(kWatchedBit, 0, 0);
        w.Arrive(ServerFrame(CMD_OPERATE, kBit[rel], 0, {op, kTile, kTile, kTile}));
        ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;

        ASSERT_EQ(who.handNum, 11);
        const long last = who.handStart + who.handNum - 1;
        ASSERT_EQ(last, 17);
        const PictureCtl* moved = w.f.MJ_Image[who.mj[last].ind];
        EXPECT_EQ(moved->geometry(), dealt);
        // Every tile of the hand stands on the table.
        const QRect table = w.f.Pic1->rect();
        for (long k = who.handStart; k <= last; ++k) {
          const PictureCtl* img = w.f.MJ_Image[who.mj[k].ind];
          EXPECT_FALSE(img->isHidden()) << k;
          EXPECT_TRUE(table.contains(img->geometry()))
              << k << " at " << img->x() << "," << img->y();
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv::test
