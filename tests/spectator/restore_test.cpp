// A watched table rebuilt from the four seat messages of a hand in progress:
// stacks, melds and backs taken from the wall in order, then the wall, the
// turned tile and the face-down discards.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/received_restore.h"
#include "spectator/spectator.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

constexpr int kWild = 0x21;    // one of bamboo
constexpr int kTurned = 0x83;  // three of dots
// kSeatBits is indexed by relative seat 0 to 3, so Send(rel, ...) writes the seat bit that
// g.custom[rel] and t.SeenTiles[rel] answer to.
constexpr int kSeatBits[4] = {kOwnBit, kLeftBit, kTopBit, kRightBit};

// One restore item: Send copies kind into m.kinds and code into m.codes at the same index, in body
// order.
struct Entry {
  int kind, code;
};
// Exposed gives kind 0x20 and Concealed gives 0x10; the first test shows that only the high nibble
// of a kind decides which one it is.
std::vector<Entry> Exposed(std::initializer_list<int> codes) {
  std::vector<Entry> out;
  for (int c : codes) out.push_back({0x20, c});
  return out;
}
std::vector<Entry> Concealed(std::initializer_list<int> codes) {
  std::vector<Entry> out;
  for (int c : codes) out.push_back({0x10, c});
  return out;
}
// Takes a by value and appends b, so a + b keeps a's items first; that order matters because the
// restore takes wall images in body order.
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<Entry> Repeat(int kind, int code, int n) { return std::vector<Entry>(n, {kind, code}); }

// Fixture for a watched table whose wild tile and turned tile are already known, with the head at
// image 20 and the tail at 18.
class Restore : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    g.isWatching = true;
    g.TurnTileState = kWild;
    g.TurnTileCode = kTurned;
    // The first image a restore takes is (WallHead + WallCount) % 136, so with WallCount 0 the
    // first seat sent takes images 20, 21 and so on.
    g.WallHead = 20;
    g.WallTail = 18;
    // The slot numbers the tests expect rest on these starting sums and on SeatNum 0; SeatNum
    // counts restore messages and goes back to 0 after the fourth.
    ASSERT_EQ(g.custom[0].sum, 3);
    ASSERT_EQ(g.custom[1].sum, 4);
    ASSERT_EQ(t.SeatNum, 0);
    // As the dealer message leaves a watched table: nothing shown.
    for (long i = 0; i <= 135; ++i) Img(i)->hide();
    f.QV_Image->hide();
  }
  // Used to call SortCards, ShowWallTailTile and ShowRestoredDiscards directly, without a frame.
  Spectator& sp = fx.c().spectator;

  // Builds the frame the server sends for one seat. The token carries that seat's discard count,
  // Value[1] the head steps and Value[3] the tiles taken from the tail. It then goes through the
  // same dispatch as any received frame.
  void Send(long rel, const std::vector<Entry>& entries, int discards = 0, int head = 0,
            int tail = 0) {
    msg::TableRestore m;
    m.head.id = CMD_WALL;
    m.head.seat = static_cast<uint8_t>(kSeatBits[rel]);
    m.head.token = static_cast<uint8_t>(discards);
    m.head.Value[1] = static_cast<int16_t>(head);
    m.head.Value[3] = static_cast<int16_t>(tail);
    long i = 0;
    for (const Entry& e : entries) {
      m.kinds[i] = static_cast<uint8_t>(e.kind);
      m.codes[i] = static_cast<uint8_t>(e.code);
      ++i;
    }
    fx.Dispatch(BuildFrame(m));
  }
  // The four seats with no tiles of their own: only the wall is rebuilt.
  void SendBareFour(int head, int tail, std::vector<int> discards = {0, 0, 0, 0}) {
    for (long r = 0; r <= 3; ++r) Send(r, {}, discards[static_cast<std::size_t>(r)], head, tail);
  }
  int Pic(long image) { return Img(image)->ResId(); }
  // True when the restore, or an earlier step, showed the image; SetUp hides all 136 first.
  bool Shown(long image) { return !Img(image)->isHidden(); }
  void ExpectRunning() { ASSERT_FALSE(fx.ender.ended) << fx.ender.reason; }
};

TEST_F(Restore, OnlyTheHighNibbleOfAKindCountsAndBacksKeepTheirCodes) {
  g.Detail[0].showFaces = 1;
  // Kinds 0x20 and 0x2F are exposed and 0x10 and 0x1C concealed; 0x00, 0x30 and 0xF1 are neither,
  // so their tiles take no image.
  Send(0, {{0x20, 0x41},
           {0x2F, 0x83},
           {0x10, 0x45},
           {0x1C, 0x46},
           {0x00, 0x47},
           {0x30, 0x48},
           {0xF1, 0x49}});
  ExpectRunning();
  const SeatInfo& me = g.custom[0];
  EXPECT_EQ(g.Detail[0].showFaces, 0);
  // Only the four items whose kind has high nibble 1 or 2 took images.
  EXPECT_EQ(g.WallCount, 4);
  EXPECT_EQ(me.sum, 5) << "two exposed tiles";
  EXPECT_EQ(me.handStart, 6);
  EXPECT_EQ(me.handNum, 2);
  // Sorted: dots before characters; the faces of the own view.
  // The own seat's groups begin at slot 1.
  EXPECT_EQ(me.mj[1].pai, 0x83);
  // The tiles are sorted before images are given out, so 0x83, sent second, gets the first image,
  // 20; then 0x41 gets 21, 0x45 gets 22 and 0x46 gets 23.
  EXPECT_EQ(me.mj[1].ind, 20);
  EXPECT_EQ(Pic(20), Res(36 * 0 + 9 * 3 + 3 - 1));
  EXPECT_EQ(me.mj[2].pai, 0x41);
  EXPECT_EQ(me.mj[6].pai, 0x45);
  EXPECT_EQ(me.mj[7].pai, 0x46);
  EXPECT_EQ(me.mj[7].ind, 23);
  EXPECT_EQ(Pic(23), Res(7)) << "a back, not the face";
  // The slot after the two concealed tiles holds no image.
  EXPECT_EQ(me.mj[8].ind, -1);
  // One message of four has been counted, so the wall is not rebuilt yet.
  EXPECT_EQ(t.SeatNum, 1);
  EXPECT_FALSE(g.watchSeatDone);

  // The own seat's message clears the flag even with no tile.
  g.Detail[0].showFaces = 1;
  Send(0, {});
  EXPECT_EQ(g.Detail[0].showFaces, 0);
  g.Detail[1].showFaces = 1;
  Send(1, {});
  EXPECT_EQ(g.Detail[1].showFaces, 1) << "only the own seat's";
}

TEST_F(Restore, ASpectatorsArrivalCountsItsRestoreFromTheFirstMessage) {
  // As the server seats a spectator mid-hand: names, dealer, records, restores.
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) fx.Dispatch(NameFrame(1 << i, names[i]));
  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, kWild, kTurned}));
  fx.Dispatch(UserInfoFrame(kOwnBit, "alice", QStringLiteral("自己"), "m1", 500));
  fx.Dispatch(UserInfoFrame(kTopBit, "bob", QStringLiteral("小明"), "m2", 1200));
  fx.Dispatch(UserInfoFrame(kLeftBit, "carol", QStringLiteral("小红"), "w3", 800));
  fx.Dispatch(UserInfoFrame(kRightBit, "dave", QStringLiteral("大卫"), "m4", 300));
  ExpectRunning();
  ASSERT_EQ(g.custom[0].seat, kOwnBit);
  const int head = g.WallHead;
  // The seats arrive out of order (own, right, top): whichever message comes fourth completes the
  // restore.
  for (long r : {0L, 3L, 2L}) Send(r, Concealed({0x11, 0x12}), 1, 40, 0);
  EXPECT_FALSE(g.watchSeatDone) << "three messages of four";
  Send(1, Concealed({0x11, 0x12}), 1, 40, 0);
  ExpectRunning();
  EXPECT_TRUE(g.watchSeatDone);
  EXPECT_EQ(t.SeatNum, 0);
  // The three earlier seats took six images, head to head + 5, so the left seat's two backs are
  // head + 6 and head + 7.
  EXPECT_EQ(g.custom[1].mj[5].ind, (head + 7) % 136) << "the last seat's backs follow the others";
  // Eight hand images are followed by the turned tile at head + 8 and one discard from each seat
  // at head + 9 to head + 12; the last discard laid is the one that blinks.
  EXPECT_EQ(g.blinkCardInd, (head + 12) % 136) << "the turned tile, then four discards";
}

TEST_F(Restore, ConcealedBacksStandAtEachSeatsHandSlots) {
  struct Case {
    long rel;
    QPoint offset;  // from (handX, handY), for the first slot (4)
    QSize size;
    int back;
    bool front;  // left seat's backs come forward, right seat's go behind
  } cases[] = {
      {0, {4 * 48, 0}, {48, 78}, 7, false},
      {1, {-20, 70}, {35, 66}, 43, true},
      {2, {-4 * 36, 0}, {36, 50}, 79, false},
      {3, {-25, -88}, {35, 66}, 115, false},  // 5 steps of 17.5, halves to even
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rel);
    // Computed again each time because every Send adds its two tiles to WallCount.
    const int first = (g.WallHead + g.WallCount) % 136;
    Send(k.rel, Concealed({0x11, 0x12}));
    ExpectRunning();
    const SeatInfo& who = g.custom[k.rel];
    EXPECT_EQ(who.mj[4].ind, first);
    EXPECT_EQ(who.mj[5].ind, first + 1);
    EXPECT_EQ(who.mj[5].pai, 0x12);
    EXPECT_EQ(Geo(first), QRect(QPoint(who.handX, who.handY) + k.offset, k.size));
    EXPECT_EQ(Pic(first), Res(k.back));
    EXPECT_TRUE(Shown(first));
    if (k.rel == 1) {
      // Each later back of the left seat is drawn over the one before it.
      EXPECT_GT(Z(first + 1), Z(first));
    }
    if (k.rel == 3) {
      // The right seat's later backs go under the earlier ones.
      EXPECT_LT(Z(first + 1), Z(first));
    }
  }
  // Four seats of two backs each give 8 images, and the turned tile makes 9.
  EXPECT_EQ(g.WallCount, 9) << "the fourth message laid the turned tile too";
}

TEST_F(Restore, FourteenConcealedTilesAreLaidAndMoreAreRefused) {
  // Fourteen backs fill slots 4 to 17, which is why mj[17] holds the last one.
  Send(2, Repeat(0x10, 0x11, 14));
  ExpectRunning();
  EXPECT_EQ(g.custom[2].handNum, 14);
  EXPECT_EQ(g.custom[2].mj[17].pai, 0x11);
  EXPECT_EQ(g.WallCount, 14);
  // A fifteenth is outside what a hand holds: the seat is not laid, the
  // restore count does not move, and the client ends through the trap.
  const int16_t seats = t.SeatNum;
  // The fifteenth concealed item, 0x99, ends the client through the trap before the seat is laid,
  // so handNum and SeatNum keep their values.
  Send(1, Repeat(0x10, 0x11, 14) + Repeat(0x10, 0x99, 1));
  EXPECT_EQ(g.custom[1].handNum, 0);
  EXPECT_EQ(t.SeatNum, seats);
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(Restore, RedAndWildTilesLeaveTheMeldsForTheirStacks) {
  struct Case {
    long rel;
    QPoint red[2], wild[2];  // the tiles of each stack, from (handX, handY)
    QSize size;
  } cases[] = {
      // The bottom seat's wild tiles share the red column, stacked in body order.
      {0, {{0, 0}, {0, -36}}, {{0, -18}, {0, -54}}, {45, 56}},
      {1, {{0, 0}, {0, -18}}, {{-5, 18}, {-5, 0}}, {45, 35}},
      {2, {{0, 0}, {0, -18}}, {{-34, 0}, {-34, -18}}, {34, 40}},
      {3, {{-10, 0}, {-10, -18}}, {{-15, -18}, {-15, -36}}, {45, 35}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rel);
    const int first = (g.WallHead + g.WallCount) % 136;
    // 0x15 goes to the red stack and kWild, the TurnTileState set in SetUp, to the wild stack;
    // only 0x41 stays in the meld.
    Send(k.rel, Exposed({0x15, kWild, 0x41, 0x15, kWild}));
    ExpectRunning();
    const SeatInfo& who = g.custom[k.rel];
    const QPoint origin(who.handX, who.handY);
    EXPECT_EQ(who.redTileNum, 2);
    EXPECT_EQ(who.wildTileNum, 2);
    // Wall order follows the body: red, wild, red, wild, then the meld tile.
    EXPECT_EQ(t.SeenTiles[k.rel][0], first);
    EXPECT_EQ(t.SeenTiles[k.rel][4], first + 1);
    EXPECT_EQ(t.SeenTiles[k.rel][1], first + 2);
    EXPECT_EQ(t.SeenTiles[k.rel][5], first + 3);
    EXPECT_EQ(Geo(first), QRect(origin + k.red[0], k.size));
    EXPECT_EQ(Geo(first + 1), QRect(origin + k.wild[0], k.size));
    EXPECT_EQ(Geo(first + 2), QRect(origin + k.red[1], k.size));
    EXPECT_EQ(Geo(first + 3), QRect(origin + k.wild[1], k.size));
    EXPECT_EQ(Pic(first), Res(36 * k.rel + 4));
    EXPECT_EQ(Pic(first + 1), Res(36 * k.rel + 9 + 0));
    // A group's slots run from sum - 2: the one meld tile is in slot sum - 3 now.
    EXPECT_EQ(who.mj[who.sum - 3].pai, 0x41);
    EXPECT_EQ(who.mj[who.sum - 3].ind, first + 4);
    EXPECT_EQ(who.handStart, 5) << "only the meld tile takes a slot";
  }
}

TEST_F(Restore, AWildTileThatIsRedGoesToTheRedStack) {
  // With the wild tile set to 0x15, a red tile that is also wild is counted as red: three red, no
  // wild, and no meld slot.
  g.TurnTileState = 0x15;
  Send(0, Exposed({0x15, 0x15, 0x15}));
  EXPECT_EQ(g.custom[0].redTileNum, 3);
  EXPECT_EQ(g.custom[0].wildTileNum, 0);
  EXPECT_EQ(g.custom[0].handStart, 4);
}

TEST_F(Restore, AFifthRedTileEndsThroughTheTrap) {
  // Five red tiles for one seat end through the trap instead of being laid.
  Send(1, Exposed({0x15, 0x15, 0x15, 0x15, 0x15}));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(Restore, AKongsFourthTileLiesOnItsMiddleTileAndTakesNoSlot) {
  const int x = 0x83, y = 0x12;
  // Body order mixed; sorted dots before honours.
  Send(2, Exposed({y, x, y, x, x, y, x}));
  ExpectRunning();
  const SeatInfo& top = g.custom[2];
  for (long s = 2; s <= 7; ++s) EXPECT_EQ(top.mj[s].state, 3) << s;
  EXPECT_EQ(top.mj[8].state, 0);
  // Seven tiles take six slots: 4 + 6 gives sum 10, because the fourth x has no slot of its own.
  EXPECT_EQ(top.sum, 10);
  EXPECT_EQ(top.handStart, 10);
  for (long s = 2; s <= 4; ++s) EXPECT_EQ(top.mj[s].pai, x) << s;
  for (long s = 5; s <= 7; ++s) EXPECT_EQ(top.mj[s].pai, y) << s;
  // The x tiles take images 20 to 22 and the fourth x takes 23, so the first y starts at 24.
  EXPECT_EQ(top.mj[5].ind, 24) << "the fourth x used image 23";
  // Exposed tiles step by their own width from slot 2's place.
  EXPECT_EQ(Geo(20), QRect(top.handX - 2 * 34, top.handY, 34, 40));
  // The fourth tile sits 18 above image 21, the middle of the three x tiles, and is drawn over it.
  EXPECT_EQ(Geo(23).topLeft(), Geo(21).topLeft() - QPoint(0, 18));
  EXPECT_GT(Z(23), Z(21));
  EXPECT_EQ(Pic(23), Res(72 + 27 + 2));
  EXPECT_EQ(Geo(24).x(), top.handX - 5 * 34);
}

TEST_F(Restore, AKongsFourthTileFindsItsMiddleAcrossTheWallsEnd) {
  struct Case {
    int head, fourth, middle;
  } cases[] = {{133, 0, 134}, {134, 1, 135}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.head);
    g.WallHead = static_cast<int16_t>(k.head);
    // The fixture is reused across cases, so the seat's counters are put back to their starting
    // values each time.
    t.SeatNum = 0;
    g.custom[0].sum = 3;
    g.custom[0].handStart = 4;
    g.custom[0].handNum = 0;
    Send(0, Exposed({0x41, 0x41, 0x41, 0x41}) + Concealed({0x11}));
    ExpectRunning();
    EXPECT_EQ(Geo(k.fourth).topLeft(), Geo(k.middle).topLeft() - QPoint(0, 18));
    // The kong takes three slots, 4 to 6, so the hand starts at 7.
    EXPECT_EQ(g.custom[0].handStart, 7);
    EXPECT_EQ(g.custom[0].mj[7].ind, k.fourth + 1) << "the next image after the wrap";
    EXPECT_EQ(g.custom[0].mj[7].pai, 0x11);
  }
}

TEST_F(Restore, HandsWithKongsStayInsideTheirEighteenSlots) {
  struct Case {
    long rel;
    int kongs, concealed;
    int handStart, lastMark;
  } cases[] = {
      {1, 2, 7, 10, 7},   // was: last back in slot 18
      {3, 4, 2, 16, 13},  // was: peng marks to slot 19
      {0, 4, 2, 16, 12},  // the own seat's melds start at slot 1
      {2, 3, 5, 13, 10},
  };
  const int codes[4] = {0x81, 0x42, 0x23, 0x14};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rel);
    std::vector<Entry> body;
    // Each kong is four copies of one code, added in front of the concealed tiles.
    for (int i = 0; i < k.kongs; ++i) body = body + Repeat(0x20, codes[i], 4);
    body = body + Repeat(0x10, 0x88, k.concealed);
    const int first = (g.WallHead + g.WallCount) % 136;
    Send(k.rel, body);
    ExpectRunning();
    const SeatInfo& who = g.custom[k.rel];
    EXPECT_EQ(who.handStart, k.handStart);
    EXPECT_EQ(who.handNum, k.concealed);
    EXPECT_EQ(who.mj[k.lastMark].state, 3);
    EXPECT_EQ(who.mj[k.lastMark + 1].state, 0);
    EXPECT_EQ(who.mj[k.handStart].pai, 0x88);
    // Every kong uses four images; for example, the left seat with two kongs and seven backs ends
    // at first + 8 + 7 - 1 = first + 14.
    EXPECT_EQ(who.mj[k.handStart + k.concealed - 1].ind, first + 4 * k.kongs + k.concealed - 1);
  }
}

TEST_F(Restore, TheLeftSeatsRedTileStaysBehindItsRowUnlessSlotZeroHoldsAnImage) {
  Send(1, Exposed({0x15}) + Concealed({0x11, 0x12}));
  // SeenTiles[1][0] is the image of the left seat's first red tile.
  const int red = t.SeenTiles[1][0];
  EXPECT_LT(Z(red), Z(g.custom[1].mj[4].ind));

  // A dealer frame starts a new hand, which empties the seat's stacks before the second restore.
  fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, kWild, kTurned}));
  EXPECT_EQ(g.custom[1].redTileNum, 0) << "a new hand empties the stacks";
  // Once slot 0 holds an image, the red tile is drawn over the row instead of behind it.
  g.custom[1].mj[0].ind = 90;
  Send(1, Exposed({0x15}) + Concealed({0x11, 0x12}));
  const int red2 = t.SeenTiles[1][0];
  EXPECT_EQ(g.custom[1].redTileNum, 1);
  EXPECT_GT(Z(red2), Z(g.custom[1].mj[5].ind));

  // A second red tile comes forward over the first.
  Send(1, Exposed({0x15}));
  EXPECT_GT(Z(t.SeenTiles[1][1]), Z(red2));
}

TEST_F(Restore, TheRightSeatsStacksStandBeforeItsRow) {
  Send(3, Exposed({0x15, kWild}) + Concealed({0x11, 0x12, 0x13}));
  const SeatInfo& right = g.custom[3];
  const int red = t.SeenTiles[3][0], wild = t.SeenTiles[3][4];
  // For the right seat the red stack is drawn over the wild stack, and the wild stack over each
  // hand slot 4 to 6.
  EXPECT_GT(Z(red), Z(wild));
  for (long k = 4; k <= 6; ++k) EXPECT_GT(Z(wild), Z(right.mj[k].ind)) << k;
}

TEST_F(Restore, ThreeMessagesLeaveTheWallUnbuilt) {
  // Three messages give head 30 and tail 4, but none of it is applied until the fourth arrives.
  for (long r = 0; r <= 2; ++r) Send(r, Concealed({0x11}), 2, 30, 4);
  ExpectRunning();
  EXPECT_EQ(t.SeatNum, 3);
  EXPECT_EQ(g.WallHead, 20);
  EXPECT_EQ(g.WallTail, 18);
  EXPECT_FALSE(g.watchSeatDone);
  EXPECT_FALSE(Shown(60)) << "no wall shown";
  EXPECT_TRUE(f.QV_Image->isHidden());
}

TEST_F(Restore, TheFourthMessageRebuildsTheWall) {
  const int heads[4] = {30, 52, 41, 12}, tails[4] = {9, 3, 7, 5};
  for (long r = 0; r <= 3; ++r)
    Send(r, Concealed({0x11, 0x12}), r == 2 ? 3 : 0, heads[r], tails[r]);
  ExpectRunning();
  // Expected as the largest head sent (52 of 30, 52, 41, 12) and the smallest tail sent (3 of 9,
  // 3, 7, 5).
  EXPECT_EQ(g.WallStep, 52);
  EXPECT_EQ(g.WallTailStep, 3);
  EXPECT_EQ(t.SeatNum, 0);
  EXPECT_TRUE(g.watchSeatDone);
  // 20 + 52: the new head is the old head plus the head steps.
  EXPECT_EQ(g.WallHead, 72);
  EXPECT_EQ(g.WallTail, 17) << "three tail draws from 18: 18, 19, 16";
  // The wild tile's large face.
  EXPECT_FALSE(f.QV_Image->isHidden());
  EXPECT_EQ(f.QV_Image->ResId(), Res(144 + 9 + 0));
  // The turned tile took the image after the seats' eight, on the tail
  // stack in its upper tile's place.
  EXPECT_EQ(Pic(28), Res(27 + 3 - 1));
  EXPECT_EQ(Geo(28), QRect(Geo(17).x(), Geo(17).y() - 22, 36, 50));
  EXPECT_EQ(Geo(28).topLeft(), Geo(16).topLeft());
  // The top seat's three discards, face down from its row origin.
  EXPECT_EQ(Geo(29), QRect(635, 238, 30, 36));
  EXPECT_EQ(Pic(31), Res(80));
  // 8 backs + 1 turned tile + 3 discards.
  EXPECT_EQ(g.WallCount, 12);
  // Three discards, each 30 wide, move the top seat's next discard place 90 to the left.
  EXPECT_EQ(g.custom[2].outX, 635 - 90);
  // The wall from head + step round to the tail, face down by side; the
  // tiles drawn from the tail are gone, the restored hands keep their backs.
  for (long i : {72L, 101L, 102L, 135L, 0L, 17L}) {
    EXPECT_TRUE(Shown(i)) << i;
    // Each wall image shows the face-down picture of its side, found as i / 34; for example, 101
    // is side 2 and 135 is side 3.
    EXPECT_EQ(Pic(i), Res(8 + 36 * (i / 34))) << i;
  }
  // 71 lies just before the new head, and 16, 18 and 19 are the three tail draws.
  for (long i : {71L, 16L, 18L, 19L}) EXPECT_FALSE(Shown(i)) << i;
  EXPECT_EQ(Pic(20), Res(7));
  EXPECT_TRUE(Shown(20));
  EXPECT_EQ(Pic(22), Res(43));
}

TEST_F(Restore, HandsHoldingReplacementDrawsKeepTheirImagesOutOfTheWall) {
  // Six tiles held, four of them from the head and two replacement draws:
  // those two hold the tail's images, and the turned tile the head's next.
  for (long r = 0; r <= 3; ++r)
    Send(r, r == 0 ? Concealed({0x11, 0x12, 0x13, 0x14, 0x15, 0x16}) : std::vector<Entry>{}, 0, 4,
         2);
  ExpectRunning();
  // The head gives 20 to 23 and the tail stack gives 18 and 19.
  const std::vector<long> held = {20, 21, 22, 23, 18, 19};
  for (long k = 0; k <= 5; ++k) {
    EXPECT_EQ(g.custom[0].mj[4 + k].ind, held[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(Pic(held[static_cast<std::size_t>(k)]), Res(7)) << k;
  }
  EXPECT_EQ(Pic(24), Res(27 + 3 - 1)) << "the turned tile";
  EXPECT_EQ(Pic(25), Res(8));
  // 20 + 4 head tiles + 1 turned tile gives 25.
  EXPECT_EQ(g.WallHead, 25) << "the next draw takes the wall's first image";
  EXPECT_EQ(g.WallTail, 16);
  EXPECT_EQ(Pic(16), Res(8));
  EXPECT_TRUE(Shown(17));
}

TEST_F(Restore, TheTailMovesPastTheTilesTakenFromIt) {
  struct Case {
    int tail, count, newTail;
    std::vector<long> shown, hidden;
  } cases[] = {
      {40, 0, 40, {40, 41}, {42}},  {40, 4, 36, {36, 37}, {38, 39, 40, 41}},
      {40, 5, 37, {37}, {36, 38}},  {0, 2, 134, {134, 135}, {0, 1}},
      {0, 3, 135, {135}, {134, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tail * 10 + k.count);
    for (long i = 0; i <= 135; ++i) Img(i)->hide();
    g.WallHead = 100;
    g.WallTail = static_cast<int16_t>(k.tail);
    // A head step of 2 moves the wall but not the turned tile, which takes image WallHead +
    // WallCount, here 100.
    SendBareFour(2, k.count);
    ExpectRunning();
    EXPECT_EQ(g.WallTail, k.newTail);
    for (long i : k.shown) {
      EXPECT_TRUE(Shown(i)) << i;
      EXPECT_EQ(Pic(i), Res(8 + 36 * (i / 34))) << i;
    }
    for (long i : k.hidden) EXPECT_FALSE(Shown(i)) << i;
    // The side walls raise the turned tile by 20.
    EXPECT_EQ(Geo(100).topLeft(), Geo(k.newTail).topLeft() - QPoint(0, 20)) << "the turned tile";
  }
}

TEST_F(Restore, AWallWithNothingTakenShowsTheWholeRing) {
  for (long i = 0; i <= 135; ++i) Img(i)->hide();
  g.WallHead = 10;
  g.WallTail = 8;
  SendBareFour(0, 0);
  ExpectRunning();
  for (long i = 0; i <= 135; ++i) {
    EXPECT_TRUE(Shown(i)) << i;
    if (i != 10) {
      EXPECT_EQ(Pic(i), Res(8 + 36 * (i / 34))) << i;
    }
  }
  // Image 10 is the head, so the turned tile takes it face up and every other image stays face
  // down.
  EXPECT_EQ(Pic(10), Res(27 + 3 - 1)) << "the turned tile, face up";
}

TEST_F(Restore, WithoutAWildTileOrATurnedTileNeitherIsShown) {
  struct Case {
    int wild, turned;
    bool wildShown;
    int turnedImages;
  } cases[] = {{-1, kTurned, false, 1}, {0, kTurned, false, 1}, {kWild, 0, true, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.wild * 1000 + k.turned);
    f.QV_Image->hide();
    g.TurnTileState = static_cast<int16_t>(k.wild);
    g.TurnTileCode = static_cast<int16_t>(k.turned);
    g.WallHead = 20;  // the tail on the bottom wall, whose view starts the pictures
    g.WallTail = 18;
    SendBareFour(10, 0, {1, 0, 0, 0});
    ExpectRunning();
    EXPECT_EQ(!f.QV_Image->isHidden(), k.wildShown);
    EXPECT_TRUE(g.watchSeatDone);
    EXPECT_EQ(g.blinkCardInd, 20 + k.turnedImages) << "the discard follows the turned tile's image";
  }
}

TEST_F(Restore, SortCardsOrdersOnlyTheFirstN) {
  struct Case {
    std::vector<int> in;
    uint8_t n;
    std::vector<int> out;
  } cases[] = {
      {{0x41, 0x15}, 0, {0x41, 0x15}},
      {{0x41, 0x15}, 1, {0x41, 0x15}},
      {{0x15, 0x41, 0x89, 0x21, 0x41}, 5, {0x89, 0x41, 0x41, 0x21, 0x15}},
      {{0x15, 0x41, 0x89, 0x21, 0x81}, 3, {0x89, 0x41, 0x15, 0x21, 0x81}},
      {{0x19, 0x11, 0x15}, 3, {0x11, 0x15, 0x19}},
  };
  for (const Case& k : cases) {
    CheckedArray<int16_t, 0, 23> tiles;
    // Filling with 0x77 shows that nothing past the first n changes; index 23 is never inside a
    // sort of 5.
    tiles.fill(0x77);
    for (std::size_t i = 0; i < k.in.size(); ++i)
      tiles[static_cast<long>(i)] = static_cast<int16_t>(k.in[i]);
    sp.SortCards(tiles, k.n);
    for (std::size_t i = 0; i < k.out.size(); ++i)
      EXPECT_EQ(tiles[static_cast<long>(i)], k.out[i]) << i;
    EXPECT_EQ(tiles[23], 0x77);
  }
  CheckedArray<int16_t, 0, 23> tiles;
  // n = 25 is past the array's 0..23 bound; run inside AtBoundary, it ends the client through the
  // trap.
  fx.c().AtBoundary([&] { sp.SortCards(tiles, 25); });
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(Restore, TheTurnedTileStandsOnTheTailInItsSidesSize) {
  struct Case {
    int tail;
    QSize size;
    int raise, view;
  } cases[] = {
      {33, {36, 50}, 22, 0}, {34, {48, 35}, 20, 1}, {80, {30, 36}, 16, 2}, {120, {48, 35}, 20, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tail);
    g.WallTail = static_cast<int16_t>(k.tail);
    const int16_t image = 5;
    sp.ShowWallTailTile(image);
    EXPECT_EQ(Geo(5),
              QRect(Geo(k.tail).x(), Geo(k.tail).y() - k.raise, k.size.width(), k.size.height()));
    EXPECT_EQ(Pic(5), Res(36 * k.view + 27 + 2));
    EXPECT_TRUE(Shown(5));
  }
}

TEST_F(Restore, DiscardsStopWhenEveryImageIsOnTheTable) {
  // Thirteen backs a seat and the turned tile leave 83 images: a seat that
  // claims more discards gets those and no image twice.
  for (long r = 0; r <= 3; ++r) Send(r, Repeat(0x10, 0x11, 13), r == 0 ? 255 : 0, 52, 0);
  ExpectRunning();
  EXPECT_TRUE(g.watchSeatDone);
  EXPECT_EQ(g.WallCount, 136);
  // The last image laid is the one just before the head: (20 + 135) % 136 = 19.
  EXPECT_EQ(g.blinkCardInd, (20 + 135) % 136);
  for (long i = 0; i <= 135; ++i) EXPECT_TRUE(Shown(i)) << i;
}

class RestoredDiscards : public Restore {
 protected:
  // Sets each seat's restored discard count and WallStep, then lays them inside AtBoundary so a
  // trap is recorded as an end; ExpectRunning then requires that none happened.
  void Lay(std::vector<int> counts, int step = 135) {
    for (long r = 0; r <= 3; ++r)
      g.RestoreOutNum[r] = static_cast<int16_t>(counts[static_cast<std::size_t>(r)]);
    g.WallStep = static_cast<int16_t>(step);
    fx.c().AtBoundary([&] { sp.ShowRestoredDiscards(); });
    ExpectRunning();
  }
};

TEST_F(RestoredDiscards, EachSeatsDiscardsLieFaceDownFromItsRowOrigin) {
  g.WallHead = 0;
  g.WallCount = 0;
  Lay({9, 1, 1, 1});
  EXPECT_EQ(Geo(0), QRect(358, 438, 36, 50));
  EXPECT_EQ(Geo(7).topLeft(), QPoint(358 + 7 * 36, 438));
  // Eight discards fill a row; the ninth starts a row 32 higher, drawn under the first.
  EXPECT_EQ(Geo(8).topLeft(), QPoint(358, 438 - 50 + 18)) << "a new row, higher";
  EXPECT_LT(Z(8L), Z(0L));
  EXPECT_EQ(Geo(9), QRect(287, 238, 48, 35));
  EXPECT_EQ(Geo(10), QRect(635, 238, 30, 36));
  EXPECT_EQ(Geo(11), QRect(758, 438, 48, 35));
  const int faceDown[4] = {8, 44, 80, 116};
  for (long i : {0L, 9L, 10L, 11L}) EXPECT_EQ(Pic(i), Res(faceDown[i == 0 ? 0 : i - 8])) << i;
  // 9 + 1 + 1 + 1 discards, from image 0.
  EXPECT_EQ(g.WallCount, 12);
  // The right seat's single discard is the last one laid, at image 11.
  EXPECT_EQ(g.blinkCardInd, 11);
  EXPECT_EQ(QPoint(g.lastOutLeft, g.lastOutTop), QPoint(758, 438));
  EXPECT_EQ(g.custom[0].outX, 358 + 36);
  EXPECT_EQ(t.OutImgNum, 1);
}

TEST_F(RestoredDiscards, TheLastSeatNamedIsTheWallSideOfTheLastImage) {
  g.WallHead = 70;
  g.WallCount = 0;
  g.lastOutSeat = 3;
  Lay({1, 0, 0, 0});
  EXPECT_EQ(g.blinkCardInd, 70);
  // The seat comes from the wall side of the last image, 70 / 34 = 2, not from the seat that
  // discarded.
  EXPECT_EQ(g.lastOutSeat, 2);
  EXPECT_EQ(QPoint(g.lastOutLeft, g.lastOutTop), QPoint(358, 438));
}

TEST_F(RestoredDiscards, TheDiscardsGoOnPastTheHeadCount) {
  // The head count leaves out the replacement draws and the turned tile: the
  // discards after them are laid all the same.
  struct Case {
    std::vector<int> counts;
    int count, step, placed;
    bool seatSet;
  } cases[] = {
      {{0, 0, 0, 0}, 5, 135, 0, true},
      {{1, 0, 0, 0}, 5, 5, 1, true},
      {{1, 0, 0, 0}, 6, 5, 1, true},
      {{2, 3, 0, 0}, 5, 7, 5, true},
  };
  int16_t head = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step * 10 + k.count);
    g.WallHead = head;
    head = static_cast<int16_t>(head + 20);
    g.WallCount = static_cast<int16_t>(k.count);
    g.lastOutLeft = g.lastOutTop = -7;
    g.lastOutSeat = 9;
    g.blinkCardInd = -1;
    // The counts are laid even when WallCount is already at or past the step; with no discards,
    // lastOutLeft keeps its -7 but lastOutSeat is still set.
    Lay(k.counts, k.step);
    EXPECT_EQ(g.WallCount, k.count + k.placed);
    if (k.placed == 0) {
      EXPECT_EQ(g.lastOutLeft, -7);
    }
    EXPECT_EQ(g.lastOutSeat != 9, k.seatSet);
  }
}

TEST_F(RestoredDiscards, TheRightSeatsColumnsStackOlderTilesInFront) {
  g.WallHead = 0;
  g.WallCount = 0;
  Lay({0, 0, 0, 17});
  // 17 discards make three columns: entries 0 to 7, 8 to 15, and 16.
  EXPECT_EQ(t.OutImgNum, 17);
  // Raised last: entry 16, then 8 down to 15, then the first column.
  EXPECT_GT(Z(t.OutImgList[16]), Z(t.OutImgList[8]));
  for (long i = 8; i <= 14; ++i) EXPECT_GT(Z(t.OutImgList[i]), Z(t.OutImgList[i + 1])) << i;
  EXPECT_GT(Z(t.OutImgList[15]), Z(t.OutImgList[0]));
  for (long i = 0; i <= 6; ++i) EXPECT_GT(Z(t.OutImgList[i]), Z(t.OutImgList[i + 1])) << i;
}

TEST_F(RestoredDiscards, TheRightSeatStopsAtTwentyFourDiscards) {
  g.WallHead = 0;
  g.WallCount = 0;
  // The right seat's 26 are cut to 24, so WallCount is 1 + 24 and the last image is 24.
  Lay({1, 0, 0, 26});
  EXPECT_EQ(t.OutImgNum, 24);
  EXPECT_EQ(g.WallCount, 25);
  EXPECT_EQ(g.blinkCardInd, 24);
}

}  // namespace
}  // namespace qv::test
