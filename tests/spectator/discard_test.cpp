// A watched table's discard: the row each seat's discards fill, and the
// second at the centre that holds the next frame without stopping the client.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "spectator/spectator.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

class WatchedDiscard : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    g.isWatching = true;
    // Every seat holds fourteen backs, images 14·seat + k.
    for (long r = 0; r <= 3; ++r) {
      SeatInfo& who = g.custom[r];
      who.handNum = 14;
      for (long k = 0; k < 14; ++k)
        who.mj[who.handStart + k].ind = static_cast<int16_t>(14 * r + k);
    }
  }
  Spectator& sp = fx.c().spectator;
  QPoint Discard(long rel, int tile = 0x45) {
    const int bits[4] = {kOwnBit, kLeftBit, kTopBit, kRightBit};
    fx.c().AtBoundary(
        [&] { sp.ShowDiscard(static_cast<uint8_t>(bits[rel]), static_cast<int16_t>(tile), 0); });
    return Geo(g.blinkCardInd).topLeft();
  }
};

TEST_F(WatchedDiscard, EachSeatsRowFillsEightTilesThenWraps) {
  struct Case {
    long rel;
    std::vector<std::pair<int, QPoint>> at;  // nth discard (1-based) and its place
  } cases[] = {
      {0, {{1, {358, 438}}, {2, {394, 438}}, {8, {610, 438}}, {9, {358, 406}}, {17, {358, 374}}}},
      {1, {{1, {287, 238}}, {2, {282, 256}}, {8, {252, 364}}, {9, {330, 238}}}},
      {2, {{1, {635, 238}}, {8, {425, 238}}, {9, {635, 260}}}},
      {3, {{1, {758, 438}}, {2, {753, 420}}, {8, {723, 312}}, {9, {715, 438}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rel);
    g.custom[k.rel].handNum = 14;
    std::size_t next = 0;
    for (int n = 1; n <= 17 && next < k.at.size(); ++n) {
      if (n == 14) g.custom[k.rel].handNum = 14;  // enough tiles for the rows
      const QPoint p = Discard(k.rel);
      if (k.at[next].first != n) continue;
      EXPECT_EQ(p, k.at[next].second) << "discard " << n;
      ++next;
    }
  }
}

TEST_F(WatchedDiscard, TheDiscardIsTheLastHandTileTurnedUpAndTheRecordsNameIt) {
  const SeatInfo& left = g.custom[1];
  const int last = left.mj[left.handStart + 13].ind;
  const QPoint at = Discard(1, 0x45);
  EXPECT_EQ(g.blinkCardInd, last);
  EXPECT_EQ(Img(last)->ResId(), Res(58)) << "five of characters in the left seat's view";
  EXPECT_EQ(left.handNum, 13);
  EXPECT_EQ(t.lastOutCard, 0x45);
  EXPECT_EQ(g.lastOutSeat, 1);
  EXPECT_EQ(QPoint(g.lastOutLeft, g.lastOutTop), at);
  EXPECT_EQ(t.CardW[1], 35);
  EXPECT_EQ(t.CardH[1], 66);
  Discard(2);
  EXPECT_EQ(t.CardW[2], 37) << "the top seat's hand is a pixel wider after a discard";
}

TEST_F(WatchedDiscard, AfterTheRestoreTheTileStandsEnlargedAndTheNextFrameWaitsASecond) {
  g.watchSeatDone = true;
  fx.clock.Advance(200);
  const int image = g.custom[0].mj[g.custom[0].handStart + 13].ind;
  Discard(0);
  EXPECT_EQ(Geo(image).size(), QSize(43, 60));
  EXPECT_EQ(Geo(image).x(), static_cast<int>(std::nearbyint((f.Pic1->width() - 36 * 1.2) / 2)));
  EXPECT_EQ(g.custom[0].handNum, 14) << "still shown, not yet in its row";
  // A draw arrives meanwhile: it waits for the discard to be laid down.
  g.custom[2].handNum = 10;
  const int topBefore = g.custom[2].handNum;
  fx.socket.Arrive(ServerFrame(CMD_DRAW, kTopBit));
  fx.clock.Advance(800);
  EXPECT_EQ(g.custom[2].handNum, topBefore);
  EXPECT_EQ(g.custom[0].handNum, 14);
  fx.clock.Advance(400);
  EXPECT_EQ(Geo(image).topLeft(), QPoint(358, 438));
  EXPECT_EQ(g.custom[0].handNum, 13);
  EXPECT_EQ(g.custom[2].handNum, topBefore + 1) << "the held frame follows";
  EXPECT_FALSE(fx.ender.ended);
}

// The discard message's stood-tile step waits with the next frame: it follows
// the laying of the discard, a second after the tile came to the centre. A
// watched table lays no stood rows: the step frees the seat's next discard
// and leaves every hand tile standing.
TEST_F(WatchedDiscard, AStoodTileLeavingFollowsTheLaidDiscard) {
  g.watchSeatDone = true;
  fx.clock.Advance(200);
  t.TeskAllow[1] = 0;
  const SeatInfo& left = g.custom[1];
  const int image = left.mj[left.handStart + 13].ind;
  for (long k = left.handStart; k <= left.handStart + 13; ++k) Img(left.mj[k].ind)->show();
  QByteArray fr = ServerFrame(CMD_DISCARD, kLeftBit, 0, {0, 0, 0, 0x45});
  fr[16] = 1;  // face down
  fr[17] = 1;  // one stood tile leaves
  fx.socket.Arrive(fr);
  fx.clock.Advance(150);
  EXPECT_EQ(g.blinkCardInd, image) << "the tile stands at the centre";
  EXPECT_EQ(t.TeskAllow[1], 0);
  fx.clock.Advance(700);
  EXPECT_EQ(t.TeskAllow[1], 0);
  fx.clock.Advance(400);
  EXPECT_EQ(Geo(image).topLeft(), QPoint(287, 238)) << "laid into the row";
  EXPECT_EQ(t.TeskAllow[1], 1);
  EXPECT_EQ(left.handNum, 13);
  for (long k = left.handStart; k <= left.handStart + 12; ++k)
    EXPECT_FALSE(Img(left.mj[k].ind)->isHidden()) << "slot " << k;
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
}

// Through the dispatcher: the bottom seat's discard goes behind every other
// tile, the left and top seats' in front, at the centre as in the row.
TEST_F(WatchedDiscard, TheBottomSeatsDiscardLiesBehindTheSideAndTopSeatsInFront) {
  auto bottomTileZ = [&] {
    int bottom = TopTileZ();
    for (PictureCtl* img : f.MJ_Image) bottom = std::min(bottom, Z(img));
    return bottom;
  };
  const struct {
    long rel;
    int bit;
    bool front;
  } seats[] = {{0, kOwnBit, false}, {1, kLeftBit, true}, {2, kTopBit, true}};
  for (bool restored : {false, true}) {
    g.watchSeatDone = restored;
    for (const auto& k : seats) {
      SCOPED_TRACE(testing::Message() << "seat " << k.rel << (restored ? " restored" : ""));
      const SeatInfo& who = g.custom[k.rel];
      const int image = who.mj[who.handStart + who.handNum - 1].ind;
      // Stood in the middle of the stack before.
      Img(image)->stackUnder(Img(70));
      fx.socket.Arrive(ServerFrame(CMD_DISCARD, k.bit, 0, {0, 0, 0, 0x45}));
      fx.clock.Advance(150);
      if (restored) {
        ASSERT_EQ(Geo(image).width(), qRound(t.CardW[k.rel] * 1.2)) << "at the centre";
        EXPECT_EQ(Z(image), k.front ? TopTileZ() : bottomTileZ()) << "at the centre";
        Img(image)->stackUnder(Img(70));
        fx.clock.Advance(1000);
      }
      ASSERT_EQ(Geo(image).topLeft(), QPoint(g.lastOutLeft, g.lastOutTop)) << "in the row";
      EXPECT_EQ(Z(image), k.front ? TopTileZ() : bottomTileZ()) << "in the row";
      ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    }
  }
}

// The right seat's columns: within a column the older tile stands in front,
// a later column in front of the earlier, even with the left seat's
// discards, which come to the front, laid between them.
TEST_F(WatchedDiscard, TheRightSeatsColumnsStackOlderTilesInFrontOfTheOtherSeatsDiscards) {
  int fresh = 60;  // images for a hand that runs out
  auto discard = [&](long rel, int bit) {
    SeatInfo& who = g.custom[rel];
    if (who.handNum < 1) {
      for (long k = 0; k < 14; ++k) who.mj[who.handStart + k].ind = static_cast<int16_t>(fresh++);
      who.handNum = 14;
    }
    const int image = who.mj[who.handStart + who.handNum - 1].ind;
    fx.Dispatch(ServerFrame(CMD_DISCARD, bit, 0, {0, 0, 0, 0x45}));
    EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
    return image;
  };
  std::vector<int> right;
  int leftLast = -1;
  // Entries of the right seat's list, from the front one backwards.
  auto stacked = [&](std::initializer_list<int> entries) {
    int above = -1;
    for (int e : entries) {
      const int z = Z(right[static_cast<std::size_t>(e)]);
      if (above >= 0) {
        EXPECT_LT(z, above) << "entry " << e;
      }
      above = z;
    }
    EXPECT_GT(above, Z(leftLast)) << "over the left seat's last discard";
  };
  for (int n = 1; n <= 17; ++n) {
    SCOPED_TRACE(n);
    right.push_back(discard(3, kRightBit));
    // The first tile of the newest column stands in front.
    EXPECT_EQ(Z(right[static_cast<std::size_t>(n <= 8 ? 0 : n <= 16 ? 8 : 16)]), TopTileZ());
    if (n == 8) stacked({0, 1, 2, 3, 4, 5, 6, 7});
    if (n == 16) stacked({8, 9, 10, 11, 12, 13, 14, 15});
    if (n == 17) stacked({16, 8, 9, 10, 11, 12, 13, 14, 15});
    leftLast = discard(1, kLeftBit);
  }
}

// The right seat's list holds 24 discards; later ones are counted, not
// listed, and the client goes on.
TEST_F(WatchedDiscard, TheRightSeatsDiscardsAreCountedPastTheList) {
  std::vector<int> images;
  for (int n = 1; n <= 27; ++n) {
    SeatInfo& right = g.custom[3];
    if (right.handNum < 2) right.handNum = 14;  // enough tiles to go on
    images.push_back(right.mj[right.handStart + right.handNum - 1].ind);
    fx.socket.Arrive(ServerFrame(CMD_DISCARD, kRightBit, 0, {0, 0, 0, 0x45}));
    fx.clock.Advance(150);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(t.OutImgNum, n);
  }
  for (long i = 0; i <= 23; ++i) EXPECT_EQ(t.OutImgList[i], images[static_cast<std::size_t>(i)]);
}

// A slot without a tile image lays and lists nothing; the row moves on.
TEST_F(WatchedDiscard, AnEmptySlotIsNeitherLaidNorListed) {
  for (bool restored : {false, true}) {
    SCOPED_TRACE(restored);
    g.watchSeatDone = restored;
    SeatInfo& right = g.custom[3];
    right.handNum = 14;
    right.mj[right.handStart + 13].ind = -1;
    const int16_t listed = t.OutImgNum;
    const QPoint cursor(right.outX, right.outY);
    fx.socket.Arrive(ServerFrame(CMD_DISCARD, kRightBit, 0, {0, 0, 0, 0x45}));
    fx.clock.Advance(1500);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(t.OutImgNum, listed);
    EXPECT_EQ(right.handNum, 13);
    EXPECT_EQ(QPoint(g.lastOutLeft, g.lastOutTop), cursor);
    EXPECT_NE(QPoint(right.outX, right.outY), cursor);
  }
}

}  // namespace
}  // namespace qv::test
