// A watched table's discards of every kind, face down or not, with a stood
// tile leaving or not, by the watched seat or another: the spectator that saw
// the deal and the one that joined in mid-hand both lay the tile in its row
// and keep every hand tile standing.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "protocol/received_play.h"
#include "protocol/received_restore.h"
#include "session/protocol.h"
#include "spectator/watcher_fixture.h"
#include "support/table_fixture.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv::test {
namespace {

using namespace watched;
constexpr int Res(int picture) { return 201 + picture; }

TEST(WatchedStoodDiscard, EveryDiscardIsLaidAndEveryHandTileStaysStanding) {
  struct Case {
    bool midHand;
    long rel;
    int faceDown, stoodLeaves;
  };
  std::vector<Case> cases;
  for (bool midHand : {false, true})
    for (long rel : {0L, 1L})
      for (int faceDown : {0, 1})
        for (int stoodLeaves : {0, 1}) cases.push_back({midHand, rel, faceDown, stoodLeaves});
  // Where each seat's first discard lies.
  const QPoint rowStart[2] = {{358, 438}, {287, 238}};

  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (k.midHand ? "joined mid-hand" : "saw the deal") << ", rel " << k.rel
                 << ", face down " << k.faceDown << ", stood tile leaving " << k.stoodLeaves);
    Watcher fresh;
    fresh.Start();
    const int bit = k.rel == 0 ? kWatchedBit : kLeftBit;
    if (k.midHand)
      fresh.JoinMidHand(bit);
    else
      fresh.SeeTheDeal(bit);
    ASSERT_FALSE(fresh.fx.ender.ended) << fresh.fx.ender.reason;
    const SeatInfo& who = fresh.g.custom[k.rel];
    ASSERT_EQ(who.handNum, 14);
    const int16_t last = who.mj[who.handStart + 13].ind;

    fresh.Discard(bit, k.faceDown, k.stoodLeaves);
    ASSERT_FALSE(fresh.fx.ender.ended) << fresh.fx.ender.reason;

    // The seat's last hand tile lies face up at the head of its row.
    EXPECT_EQ(fresh.g.blinkCardInd, last);
    const PictureCtl* laid = fresh.f.MJ_Image[last];
    EXPECT_TRUE(laid->isVisible());
    EXPECT_EQ(laid->geometry().topLeft(), rowStart[k.rel]);
    EXPECT_EQ(laid->ResId(), Res(tilegeo::Face(static_cast<int>(k.rel), kTile)));
    // Thirteen backs stand in the hand row, none hidden for a stood row.
    EXPECT_EQ(who.handNum, 13);
    for (long s = who.handStart; s <= who.handStart + 12; ++s) {
      const PictureCtl* img = fresh.f.MJ_Image[who.mj[s].ind];
      EXPECT_TRUE(img->isVisible()) << "slot " << s;
      EXPECT_EQ(img->ResId(), Res(tilegeo::kStandingBack[k.rel])) << "slot " << s;
    }
    for (long i = 0; i <= 3; ++i) {
      EXPECT_FALSE(fresh.f.img_TeskOne[i]->isVisible());
      EXPECT_FALSE(fresh.f.img_TeskTwo[i]->isVisible());
      EXPECT_FALSE(fresh.f.img_TeskThree[i]->isVisible());
    }
    // A face-down discard is a stood tile played: the seat's next is free.
    EXPECT_EQ(fresh.t.TeskAllow[k.rel], k.faceDown);

    // The table goes on: the next seat draws.
    fresh.Arrive(ServerFrame(CMD_DRAW, 4, 0, {0, 0, 0, 0x11}));
    EXPECT_FALSE(fresh.fx.ender.ended) << fresh.fx.ender.reason;
  }
}

}  // namespace
}  // namespace qv::test
