// Deals and draws move wall tiles into the hands; each draw files the last
// discard into its seat's discard area.
#include <functional>

#include "table/hand_fixture.h"

namespace qv::test {
namespace {

using DealDrawTest = HandTest;

// These are the three own four-tile groups the full deal tests use, in dealing order.
const std::vector<std::vector<int>> kOwnDeal = {
    {0x23, 0x81, 0x11, 0x85}, {0x29, 0x21, 0x45, 0x45}, {0x12, 0x13, 0x14, 0x15}};

// The first own group fills slots 4 to 7 sorted as 0x81, 0x85, 0x23, 0x11. The wall images 110 to
// 113 stay hidden behind enabled covers, and WallHead moves from 110 to 114.
TEST_F(DealDrawTest, OwnTeskGroupStandsSortedUnderItsCovers) {
  DealGroup(kOwnBit, {0x23, 0x81, 0x11, 0x85}, 1);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  const int codes[4] = {0x81, 0x85, 0x23, 0x11};
  const int faces[4] = {144 + 27, 144 + 31, 144 + 9 + 2, 144};
  for (long k = 0; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.custom[0].mj[4 + k].pai, codes[k]);
    EXPECT_EQ(g.custom[0].mj[4 + k].ind, 110 + k);
    EXPECT_EQ(t.firstFourCardvalue[k], codes[k]);
    EXPECT_EQ(t.firstFourCardind[k], 110 + k);
    EXPECT_EQ(Img(110 + k)->ResId(), Res(faces[k]));
    EXPECT_TRUE(Img(110 + k)->isHidden());
    EXPECT_FALSE(Img(110 + k)->isEnabled());
    PictureCtl* cover = f.pic_TeskDummy[k];
    EXPECT_FALSE(cover->isHidden());
    EXPECT_TRUE(cover->isEnabled());
    // Each cover sits at x = 24 + slot × 48. For example, slot 4 gives x = 216.
    EXPECT_EQ(cover->geometry(), QRect(24 + static_cast<int>(4 + k) * 48, 564, 48, 78));
    EXPECT_EQ(cover->ResId(), Res(faces[k]));
    EXPECT_EQ(f.pic_TeskFact[k]->ResId(), Res(faces[k]));
  }
  EXPECT_EQ(g.firstFourNum[0], 4);
  EXPECT_EQ(g.custom[0].handNum, 4);
  EXPECT_EQ(g.WallHead, 114);
  EXPECT_EQ(t.drawState, -1);
}

TEST_F(DealDrawTest, FullDealLaysEverySeatsRowAndStoodTiles) {
  DealThreeGroups(kOwnDeal);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  // Three groups of four tiles for four seats take 48 tiles from 110: (110 + 48) mod 136 = 22.
  EXPECT_EQ(g.WallHead, (110 + 48) % 136);
  for (long r = 0; r <= 3; ++r) {
    EXPECT_EQ(g.custom[r].handNum, 12) << r;
    EXPECT_EQ(g.firstFourNum[r], 4) << r;
  }
  // Own: the second group after a half-tile gap; the third wraps the wall.
  EXPECT_EQ(Geo(126), QRect(432, 564, 48, 78));
  EXPECT_EQ(Img(126)->ResId(), Res(144 + 9 + 8));
  EXPECT_EQ(g.custom[0].mj[12].ind, 6);
  // Groups go out in seat order, four tiles each. The own third group starts at 126 + 16 = 142,
  // which wraps to image 6, at slot 12's x = 24 + 576 + 24 = 624.
  EXPECT_EQ(Geo(6), QRect(24 + 12 * 48 + 24, 564, 48, 78));

  struct Side {
    long rel;
    long teskImage;         // first wall image of the seat's first group
    long secondImage;       // first wall image of its second group
    QPoint stood0, stood1;  // its Tesk-tile images 0 and 1
    QPoint second;          // slot 8, after the Tesk tiles
    QSize size;
    int back;
  };
  // Each row gives, for one other seat, the wall images taken, where its stood Tesk tiles and slot
  // 8 sit, the tile size and the back picture.
  const Side sides[] = {
      {3, 114, 130, {917, 472}, {912, 455}, {897, 382}, {35, 66}, 115},
      {2, 118, 134, {698, 122}, {662, 122}, {842 - 288 - 20, 122}, {36, 50}, 79},
      {1, 122, 2, {143, 240}, {138, 258}, {123, 320}, {35, 66}, 43},
  };
  CheckedArray<PictureCtl*, 0, 3>* rows[4] = {nullptr, &f.img_TeskOne, &f.img_TeskTwo,
                                              &f.img_TeskThree};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.rel);
    for (long k = 0; k <= 3; ++k) EXPECT_TRUE(Img(side.teskImage + k)->isHidden());
    PictureCtl* stood0 = (*rows[side.rel])[0];
    EXPECT_FALSE(stood0->isHidden());
    EXPECT_EQ(stood0->geometry(), QRect(side.stood0, side.size));
    EXPECT_EQ((*rows[side.rel])[1]->pos(), side.stood1);
    EXPECT_EQ(stood0->ResId(), Res(side.back));
    EXPECT_EQ(Geo(side.secondImage), QRect(side.second, side.size));
    EXPECT_EQ(Img(side.secondImage)->ResId(), Res(side.back));
    EXPECT_FALSE(Img(side.secondImage)->isHidden());
    EXPECT_EQ(g.custom[side.rel].mj[8].ind, side.secondImage);
    EXPECT_EQ(g.custom[side.rel].mj[8].state, 1);
  }
  // The left row stacks downwards in front, the right row upwards behind.
  EXPECT_GT(Z(Img(3)), Z(Img(2)));
  EXPECT_LT(Z(Img(131)), Z(Img(130)));
}

TEST_F(DealDrawTest, CompletedDealTurnsOverForASecondAndComesBackSorted) {
  struct Case {
    int16_t isDealer;
    int draws;        // own draws after the three groups
    bool turnedOver;  // the last one completes the hand
  };
  // A seat with isDealer -1 completes its hand on the second draw, and one with isDealer 0 on the
  // first.
  const Case cases[] = {{-1, 1, false}, {-1, 2, true}, {0, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "dealer " << k.isDealer << " draws " << k.draws);
    HandTable h;
    h.Start();
    h.g.custom[0].isDealer = k.isDealer;
    h.DealThreeGroups(kOwnDeal);
    const int drawn[2] = {0x81, 0x27};
    for (int d = 0; d < k.draws; ++d) h.Draw(kOwnBit, drawn[d]);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    // The first draw stands at its slot with no gap: the deal phase.
    EXPECT_EQ(h.Img(22)->pos(), QPoint(24 + 16 * 48 + 24, 564));
    // Face down for a second on the main loop's tick, nothing blocked.
    EXPECT_EQ(h.fx.clock.sleptMs, 0);
    if (k.turnedOver) {
      // The hold is one second on the main loop's tick. SettleHolds measures it a millisecond at a
      // time, so a little over 1000 is allowed.
      EXPECT_GE(h.heldMs, 1000);
      EXPECT_LT(h.heldMs, 1050);
    } else {
      EXPECT_EQ(h.heldMs, 0);
    }
    const SeatInfo& me = h.g.custom[0];
    if (k.turnedOver && k.draws == 2) {
      // The complete hand comes back sorted, the drawn 0x81 and 0x27 included.
      const int sorted[10] = {0x81, 0x45, 0x45, 0x21, 0x27, 0x29, 0x12, 0x13, 0x14, 0x15};
      for (long i = 0; i < 10; ++i) EXPECT_EQ(me.mj[8 + i].pai, sorted[i]) << i;
      EXPECT_EQ(h.Img(me.mj[8].ind)->ResId(), Res(144 + 27));
    } else if (k.turnedOver) {
      EXPECT_EQ(me.mj[8].pai, 0x81);
    } else {
      EXPECT_EQ(me.mj[8].pai, 0x29);  // unsorted until the hand is complete
    }
  }
}

TEST_F(DealDrawTest, PlayPhaseDrawsStandApartAndTheOwnHandIsReLaid) {
  DealThreeGroups(kOwnDeal);
  g.TurnTileState = 1;
  Img(110)->move(0, 0);  // the re-lay puts every own tile back in its place
  Img(126)->move(0, 0);
  Draw(kOwnBit, 0x47);
  Draw(kRightBit);
  Draw(kTopBit);
  Draw(kLeftBit);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(Img(110)->pos(), QPoint(24 + 4 * 48, 564));
  EXPECT_EQ(Img(126)->pos(), QPoint(24 + 8 * 48 + 24, 564));
  // A play-phase draw stands another half tile apart: 816 + 24 = 840.
  EXPECT_EQ(Geo(22), QRect(24 + 16 * 48 + 24 + 24, 564, 48, 78));
  EXPECT_EQ(g.custom[0].mj[16].pai, 0x47);
  EXPECT_EQ(Img(22)->ResId(), Res(144 + 18 + 6));
  // Other seats: slot 16 after the Tesk tiles, set apart once more.
  EXPECT_EQ(Geo(23), QRect(942 - 85, 242 - 10, 35, 66));
  EXPECT_EQ(Geo(24), QRect(842 - 16 * 36 - 20 - 10, 122, 36, 50));
  EXPECT_EQ(Geo(25), QRect(163 - 80, 170 + 280 + 10 + 10, 35, 66));
  EXPECT_EQ(Img(25)->ResId(), Res(43));
  // Four draws move WallHead on from 22 to 26.
  EXPECT_EQ(g.WallHead, 26);
}

TEST_F(DealDrawTest, EachDrawFilesTheLastDiscardOfAnotherSeat) {
  DealThreeGroups(kOwnDeal);
  g.TurnTileState = 1;
  Discard(kLeftBit, 0x41);
  const long shown = g.blinkCardInd;
  ASSERT_EQ(shown, g.custom[1].mj[15].ind);
  Draw(kTopBit);
  EXPECT_EQ(Geo(shown), QRect(287, 238, 48, 35));
  EXPECT_EQ(fx.clock.sleptMs, 0);
  // The filed discard holds for about 400 ms on the tick, and never blocks in a sleep.
  EXPECT_GE(heldMs, 400);
  EXPECT_LT(heldMs, 450);
  // For example, the tile filed at (287, 238), 48x35, leaves outY = 238 + 35 - 17 = 256 and outX =
  // 287 - 5 = 282.
  EXPECT_EQ(g.custom[1].outY, 238 + 35 - 17);
  EXPECT_EQ(g.custom[1].outX, 287 - 5);
  EXPECT_EQ(g.blinkCount, 3);
  // The filed tile is raised to the top of Pic1's children.
  EXPECT_EQ(Z(Img(shown)), f.Pic1->children().size() - 1);
}

// The own discard stays in the centre through the top seat's draw. It is filed only when the right
// seat draws, at (358, 438), and outX then moves on by its width, 36.
TEST_F(DealDrawTest, OwnDiscardWaitsForTheSeatAfterThePlayer) {
  DealThreeGroups(kOwnDeal);
  g.TurnTileState = 1;
  Draw(kOwnBit, 0x47);
  Discard(kOwnBit, 0x47);
  const long shown = g.blinkCardInd;
  ASSERT_EQ(shown, 22);
  const QRect centre = Geo(shown);
  Draw(kTopBit);
  EXPECT_EQ(Geo(shown), centre);
  Draw(kRightBit);
  EXPECT_EQ(Geo(shown), QRect(358, 438, 36, 50));
  EXPECT_LT(Z(Img(shown)), Z(Img(110)));
  EXPECT_EQ(g.custom[0].outX, 358 + 36);
}

// The ninth discard of a seat starts a new row or column at the origin line.
TEST_F(DealDrawTest, NinthDiscardOfEachSeatStartsANewLine) {
  struct Case {
    long seat;   // the discarder, relative
    int drawer;  // seat bit of the next seat to draw
    QPoint second, ninth;
    QSize size;
  };
  const Case cases[] = {
      {0, kRightBit, {394, 438}, {358, 406}, {36, 50}},
      {1, kTopBit, {282, 256}, {330, 238}, {48, 35}},
      {2, kLeftBit, {605, 238}, {635, 260}, {30, 36}},
      {3, kTopBit, {753, 420}, {715, 438}, {48, 35}},
  };
  g.TurnTileState = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.seat);
    // Seat bits map to relative seats: right is 3, top is 2, left is 1.
    const long drawerRel = k.drawer == kRightBit ? 3 : k.drawer == kTopBit ? 2 : 1;
    for (long n = 0; n < 9; ++n) {
      g.blinkCardInd = static_cast<int16_t>(10 * k.seat + n);
      t.lastDrawSlot = static_cast<uint8_t>(k.seat);
      // The drawer's handNum is reset before each draw, so repeated draws never run past the 18
      // slots that take the trap.
      g.custom[drawerRel].handNum = 0;
      Draw(k.drawer);
      ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
      if (n == 1) {
        // For the own seat, the second discard sits one width, 36, after the first at 358. The
        // ninth goes back to x 358, 32 higher.
        EXPECT_EQ(Geo(g.blinkCardInd), QRect(k.second, k.size));
      }
      if (n == 8) {
        EXPECT_EQ(Geo(g.blinkCardInd), QRect(k.ninth, k.size));
      }
    }
  }
}

// In the right seat's columns, each new column is drawn over the older one. Within a column, older
// tiles stay in front.
TEST_F(DealDrawTest, RightSeatColumnsKeepOlderTilesInFront) {
  g.TurnTileState = 0;
  for (long n = 0; n < 17; ++n) {
    g.blinkCardInd = static_cast<int16_t>(n);
    t.lastDrawSlot = 3;
    g.custom[2].handNum = 0;
    Draw(kTopBit);
    if (n == 8) {
      EXPECT_GT(Z(8L), Z(0L));
      EXPECT_GT(Z(0L), Z(7L));
    }
  }
  EXPECT_EQ(t.OutImgNum, 17);
  EXPECT_EQ(t.OutImgList[16], 16);
  EXPECT_GT(Z(16L), Z(8L));
  EXPECT_GT(Z(8L), Z(15L));
  EXPECT_GT(Z(15L), Z(0L));
}

// With dealFlag set and drawState 0, the draw takes the wall tail, files no discard and holds
// nothing. Afterwards drawState is -1 and dealFlag is cleared.
TEST_F(DealDrawTest, DrawAfterAKongComesFromTheTailAndFilesNothing) {
  DealThreeGroups(kOwnDeal);
  g.TurnTileState = 1;
  Discard(kLeftBit, 0x41);
  const long shown = g.blinkCardInd;
  const QRect centre = Geo(shown);
  g.dealFlag = true;  // the kong result
  t.drawState = 0;
  const int16_t tail = g.WallTail;
  Draw(kOwnBit, 0x25);
  EXPECT_EQ(Geo(shown), centre);
  EXPECT_EQ(heldMs, 0);
  EXPECT_EQ(g.custom[0].mj[16].ind, tail);
  EXPECT_EQ(Geo(tail), QRect(24 + 16 * 48 + 24 + 24, 564, 48, 78));
  EXPECT_EQ(t.drawState, -1);
  EXPECT_FALSE(g.dealFlag);
  // The tail moves by +1 from an even image and by -3 from an odd one.
  EXPECT_EQ(g.WallTail, tail % 2 == 0 ? tail + 1 : tail - 3);
}

TEST_F(DealDrawTest, WallEndsWrap) {
  struct Case {
    bool fromTail;
    int16_t before, after;
  };
  const Case cases[] = {
      {true, 0, 1}, {true, 1, 134}, {true, 135, 132}, {true, 134, 135}, {false, 135, 0}};
  g.TurnTileState = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.fromTail << " " << k.before);
    g.custom[1].handNum = 0;
    (k.fromTail ? g.WallTail : g.WallHead) = k.before;
    t.drawState = k.fromTail ? 0 : -1;
    Draw(kLeftBit);
    EXPECT_EQ(k.fromTail ? g.WallTail : g.WallHead, k.after);
    EXPECT_EQ(g.custom[1].mj[4].ind, k.before);
  }
  // The left seat's tail tile lies 10 pixels below its slot.
  EXPECT_EQ(Img(134)->pos(), QPoint(163 - 20, 170 + 70 + 10));
}

TEST_F(DealDrawTest, AnotherSeatsFourteenthDealtTileStandsApart) {
  g.TurnTileState = -1;
  g.custom[2].handNum = 13;
  Draw(kTopBit);
  // The fourteenth dealt tile gets an extra 10-pixel gap: 842 - 17 × 36 - 20 - 10 = 200. A
  // thirteenth sits at 842 - 16 × 36 - 20 = 246.
  EXPECT_EQ(Img(110)->pos(), QPoint(842 - 17 * 36 - 20 - 10, 122));
  g.custom[2].handNum = 12;
  Draw(kTopBit);
  EXPECT_EQ(Img(111)->pos(), QPoint(842 - 16 * 36 - 20, 122));
}

TEST_F(DealDrawTest, SlotsPastTheSeatRecordTakeTheTrap) {
  struct Case {
    const char* what;
    std::function<void(HandTable&)> setUp;
    int seat;
    int group;
  };
  const Case cases[] = {
      {"a draw past the 18 slots", [](HandTable& h) { h.g.custom[2].handNum = 14; }, kTopBit, 0},
      {"a fifth own Tesk tile", [](HandTable& h) { h.g.firstFourNum[0] = 4; }, kOwnBit, 1},
      {"a fifth Tesk tile of another seat", [](HandTable& h) { h.g.firstFourNum[3] = 4; },
       kRightBit, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable h;
    h.Start();
    k.setUp(h);
    // Group 0 means a plain draw, not a dealt group.
    if (k.group == 0)
      h.Draw(k.seat);
    else
      h.DealGroup(k.seat, {0x11, 0x12, 0x13, 0x14}, k.group);
    EXPECT_TRUE(h.fx.ender.ended);
    EXPECT_NE(h.fx.ender.reason.find("deal display error"), std::string::npos) << h.fx.ender.reason;
    EXPECT_FALSE(h.fx.lobby.restored.empty());
  }
}

// 24 right-seat discards are already filed, so the next one filed goes past the record. The error
// ends the client under the dispatch error reason.
TEST_F(DealDrawTest, ATwentyFifthRightSeatDiscardReachesTheCallersTrap) {
  t.OutImgNum = 24;
  t.lastDrawSlot = 3;
  g.blinkCardInd = 5;
  // Filed after the draw's pause: the error ends the client as the
  // dispatcher's trap would.
  Draw(kTopBit);
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_NE(fx.ender.reason.find("dispatch error"), std::string::npos) << fx.ender.reason;
  EXPECT_EQ(fx.ender.status, EndStatus::Error);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

}  // namespace
}  // namespace qv::test
