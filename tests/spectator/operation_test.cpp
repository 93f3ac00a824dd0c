// A watched seat's operation: the claim word and voice that hold the next
// frame for two seconds, the melds and kongs laid into each seat's row, the
// set-aside columns, the first win, and bad records ending the client.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

#include "claims/score_form.h"
#include "spectator/spectator.h"
#include "support/wav_file.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

constexpr int kBitOf[4] = {kOwnBit, kLeftBit, kTopBit, kRightBit};
constexpr int kHand = 13;

// Picture of a tile code in a view: view x 36 + suit index x 9 + rank - 1.
int Face(long view, int code) {
  const int suit = (code / 16) % 16;
  const int index = suit == 1 ? 0 : suit == 2 ? 1 : suit == 4 ? 2 : 3;
  return static_cast<int>(view * 36 + index * 9 + code % 16 - 1);
}

struct WatchedTable : HandTable {
  Spectator& sp = fx.c().spectator;
  // A watched hand: every seat holds thirteen backs, images 20·seat + k, in
  // slots 4 to 16.
  WatchedTable() {
    Start();
    g.isWatching = true;
    for (long r = 0; r <= 3; ++r) {
      SeatInfo& who = g.custom[r];
      who.handNum = kHand;
      for (long k = 0; k < kHand; ++k) {
        MjSlot& m = who.mj[who.handStart + k];
        m.ind = static_cast<int16_t>(HandImage(r, k));
        m.state = 1;
        Img(m.ind)->setGeometry(100 + static_cast<int>(k), 100, 35, 66);
        Img(m.ind)->show();
      }
    }
  }
  static long HandImage(long rel, long k) { return 20 * rel + k; }

  // The discard display lays a seat's last hand tile into its row.
  void DiscardFrom(long rel, int tile) {
    const bool done = g.watchSeatDone;
    g.watchSeatDone = false;
    fx.c().AtBoundary(
        [&] { sp.ShowDiscard(static_cast<uint8_t>(kBitOf[rel]), static_cast<int16_t>(tile), 0); });
    g.watchSeatDone = done;
  }
  void Operate(long rel, int op, int t0, int t1, int t2) {
    fx.Dispatch(ServerFrame(CMD_OPERATE, kBitOf[rel], 0, {op, t0, t1, t2}));
  }
  void Operate(long rel, int op, int tile) { Operate(rel, op, tile, tile, tile); }
};

// ---- Chi and peng ----

struct MeldRow {
  long rel;
  QPoint at[3];  // the three meld slots, in slot order
  QSize size;
  QPoint moved;  // where the tile moved to the end of the hand (slot 17) stands
};
// Scale 1: hand origins (24, 564), (163, 170), (842, 122), (942, 560). The
// moved tile stands where a deal lays slot 17 of the seat's row: the side
// rows step 5 pixels across and half a standing tile's width (35) along, the
// right row one step more; the top row a standing tile's width (36).
const MeldRow kMeldRows[] = {
    {0, {{67, 564}, {110, 564}, {153, 564}}, {45, 56}, {}},
    {1, {{153, 206}, {148, 224}, {143, 242}}, {45, 35}, {163 - 5 * 17, 468}},  // 467.5 to even
    {2, {{774, 122}, {740, 122}, {706, 122}}, {34, 40}, {842 - 17 * 36, 122}},
    {3, {{922, 524}, {917, 506}, {912, 488}}, {45, 35}, {942 - 5 * 18, 560 - 18 * 35 / 2}},
};

TEST(WatchedOperation, ChiAndPengTakeTwoHandTilesAndTheDiscardIntoTheSeatsRow) {
  struct Case {
    long rel, discarder;
    int op;
  } cases[] = {{0, 3, OP_PENG}, {1, 0, OP_CHI},  {2, 1, OP_PENG}, {3, 2, OP_CHI},
               {1, 3, OP_PENG}, {3, 0, OP_PENG}, {0, 2, OP_CHI}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << k.rel << " op " << k.op);
    WatchedTable w;
    const MeldRow& row = kMeldRows[k.rel];
    w.DiscardFrom(k.discarder, 0x23);
    const long claimed = w.g.blinkCardInd;
    const QPoint laidAt(w.g.lastOutLeft, w.g.lastOutTop);
    const int rightList = w.t.OutImgNum;
    SeatInfo& who = w.g.custom[k.rel];
    const long sum = who.sum;
    const QRect ownMoved = w.Geo(WatchedTable::HandImage(0, 2));
    w.Operate(k.rel, k.op, 0x21, 0x22, 0x23);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;

    EXPECT_EQ(who.handStart, 7);
    EXPECT_EQ(who.handNum, kHand - 2);
    EXPECT_EQ(who.sum, sum + 3);
    const long meld[3] = {WatchedTable::HandImage(k.rel, 0), WatchedTable::HandImage(k.rel, 1),
                          claimed};
    const int state = k.op == OP_PENG ? 3 : 2;
    for (long j = 0; j <= 2; ++j) {
      SCOPED_TRACE(j);
      const MjSlot& m = who.mj[sum - 2 + j];
      EXPECT_EQ(m.ind, meld[j]);
      EXPECT_EQ(m.state, state);
      EXPECT_EQ(m.pai, 0x21 + j);
      EXPECT_EQ(w.Geo(meld[j]), QRect(row.at[j], row.size));
      EXPECT_EQ(w.Img(meld[j])->ResId(), Res(Face(k.rel, 0x21 + j)));
    }
    // The third hand tile moved to the end of the hand.
    const long moved = WatchedTable::HandImage(k.rel, 2);
    EXPECT_EQ(who.mj[4 + kHand].ind, moved);
    if (k.rel == 0)
      EXPECT_EQ(w.Geo(moved), ownMoved) << "the bottom seat's moved tile stays put";
    else
      EXPECT_EQ(w.Geo(moved).topLeft(), row.moved);
    // Later meld tiles: in front on the left and bottom, behind on the right.
    if (k.rel == 0 || k.rel == 1) {
      EXPECT_LT(w.Z(meld[0]), w.Z(meld[1]));
      EXPECT_LT(w.Z(meld[1]), w.Z(meld[2]));
    }
    if (k.rel == 3) {
      EXPECT_GT(w.Z(meld[0]), w.Z(meld[1]));
      EXPECT_GT(w.Z(meld[1]), w.Z(meld[2]));
    }
    // The discarder's next discard takes the claimed tile's place.
    const SeatInfo& from = w.g.custom[k.discarder];
    EXPECT_EQ(QPoint(from.outX, from.outY), laidAt);
    EXPECT_EQ(w.t.OutImgNum, k.discarder == 3 ? rightList - 1 : rightList);
  }
}

TEST(WatchedOperation, TheSideSeatsHandsAreRestackedAfterAnOperation) {
  for (long rel : {1L, 3L}) {
    SCOPED_TRACE(rel);
    WatchedTable w;
    w.DiscardFrom(rel == 1 ? 0 : 2, 0x23);
    w.Operate(rel, OP_PENG, 0x23);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    const SeatInfo& who = w.g.custom[rel];
    std::vector<int> hand, others;
    for (long i = who.handStart; i <= who.handStart + who.handNum - 1; ++i) {
      hand.push_back(w.Z(who.mj[i].ind));
      EXPECT_FALSE(w.Img(who.mj[i].ind)->isHidden());
    }
    for (long i = 0; i <= 135; ++i)
      if (std::find(hand.begin(), hand.end(), w.Z(i)) == hand.end()) others.push_back(w.Z(i));
    if (rel == 1)
      EXPECT_GT(*std::min_element(hand.begin(), hand.end()),
                *std::max_element(others.begin(), others.end()))
          << "left: in front";
    else
      EXPECT_LT(*std::max_element(hand.begin(), hand.end()),
                *std::min_element(others.begin(), others.end()))
          << "right: behind";
  }
}

// ---- Kong on a discard and concealed kong ----

TEST(WatchedOperation, KongsLayAGroupWithTheFourthTileOnItsMiddle) {
  struct Case {
    long rel;
    int op;
    int pictures[4];  // slots S-2, S-1, S and the fourth tile
    QPoint fourth;
  } cases[] = {
      {0, OP_ANGANG, {8, 8, 8, Face(0, 0x43)}, {110, 546}},
      {1, OP_ANGANG, {44, 44, 44, 44}, {148, 206}},
      {2, OP_ANGANG, {80, 80, 80, 80}, {740, 104}},
      {3, OP_ANGANG, {116, 116, 116, 116}, {917, 488}},
      {0, OP_GANG, {Face(0, 0x43), Face(0, 0x43), Face(0, 0x43), Face(0, 0x43)}, {110, 546}},
      {1, OP_GANG, {Face(1, 0x41), Face(1, 0x42), Face(1, 0x43), Face(1, 0x43)}, {148, 206}},
      {2, OP_GANG, {Face(2, 0x41), Face(2, 0x42), Face(2, 0x43), Face(2, 0x43)}, {740, 104}},
      {3, OP_GANG, {Face(3, 0x41), Face(3, 0x42), Face(3, 0x43), Face(3, 0x43)}, {917, 488}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << k.rel << " op " << k.op);
    WatchedTable w;
    const long discarder = k.rel == 3 ? 0 : 3;
    w.DiscardFrom(discarder, 0x43);
    const long claimed = w.g.blinkCardInd;
    const QPoint laidAt(w.g.lastOutLeft, w.g.lastOutTop);
    const int rightList = w.t.OutImgNum;
    const SeatInfo& from = w.g.custom[discarder];
    const QPoint cursor(from.outX, from.outY);
    SeatInfo& who = w.g.custom[k.rel];
    const long S = who.sum;
    w.Operate(k.rel, k.op, 0x41, 0x42, 0x43);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;

    const bool concealed = k.op == OP_ANGANG;
    const long fourth = concealed ? WatchedTable::HandImage(k.rel, kHand - 1) : claimed;
    EXPECT_EQ(w.g.blinkCardInd, fourth);
    EXPECT_EQ(w.t.drawState, 0);
    EXPECT_EQ(who.handStart, 7);
    EXPECT_EQ(who.handNum, kHand - (concealed ? 4 : 3));
    EXPECT_EQ(who.sum, k.rel == 0 ? 6 : 7);
    // The hand's first three tiles, the first of them last.
    const long group[3] = {WatchedTable::HandImage(k.rel, 2), WatchedTable::HandImage(k.rel, 1),
                           WatchedTable::HandImage(k.rel, 0)};
    for (long j = 0; j <= 2; ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(who.mj[S - 2 + j].ind, group[j]);
      EXPECT_EQ(w.Geo(group[j]), QRect(kMeldRows[k.rel].at[j], kMeldRows[k.rel].size));
      EXPECT_EQ(w.Img(group[j])->ResId(), Res(k.pictures[j]));
    }
    EXPECT_EQ(w.Geo(fourth), QRect(k.fourth, kMeldRows[k.rel].size));
    EXPECT_EQ(w.Img(fourth)->ResId(), Res(k.pictures[3]));
    EXPECT_GT(w.Z(fourth), w.Z(group[1])) << "the fourth tile lies on the middle one";
    if (concealed) {
      EXPECT_EQ(QPoint(from.outX, from.outY), cursor) << "a concealed kong leaves the rows";
      EXPECT_EQ(w.t.OutImgNum, rightList);
    } else {
      EXPECT_EQ(QPoint(from.outX, from.outY), laidAt);
      EXPECT_EQ(w.t.OutImgNum, discarder == 3 ? rightList - 1 : rightList);
    }
  }
}

// ---- The one-tile kongs: red dragon, wild tile, added kong ----

TEST(WatchedOperation, RedDragonsAndWildTilesGoToTheSeatsColumns) {
  struct Case {
    long rel;
    int tile, wildTile;
    int redBefore, wildBefore;
    QPoint at;
    long seenEntry;  // -1: not listed
    bool slotZero;   // the tile is copied into slot 0
  } cases[] = {
      {1, 0x15, 0x15, 0, 0, {163, 170}, 0, true},    // a red dragon even when it is wild
      {1, 0x15, 0x27, 1, 0, {163, 152}, 1, false},   // the second stands a step higher
      {1, 0x27, 0x27, 0, 1, {158, 170}, 5, false},   // 170 + 18 - 18
      {2, 0x15, 0x27, 0, 0, {842, 122}, -1, true},   // the top seat counts but lists nothing
      {2, 0x27, 0x27, 0, 0, {808, 122}, -1, false},  //
      {3, 0x15, 0x27, 0, 0, {932, 560}, 0, true},    //
      {3, 0x27, 0x27, 0, 2, {927, 506}, 6, false},   // 560 - 18 - 2 x 18
      {0, 0x15, 0x27, 0, 0, {24, 564}, 0, true},     //
      {0, 0x27, 0x27, 1, 0, {24, 546}, 4, false},    // the bottom's wild tiles share slot 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << k.rel << " tile " << k.tile);
    WatchedTable w;
    w.g.watchSeatDone = true;
    w.g.TurnTileState = static_cast<int16_t>(k.wildTile);
    SeatInfo& who = w.g.custom[k.rel];
    who.redTileNum = static_cast<int16_t>(k.redBefore);
    who.wildTileNum = static_cast<int16_t>(k.wildBefore);
    const long image = WatchedTable::HandImage(k.rel, kHand - 1);
    const CheckedArray<int16_t, 0, 7> seenBefore = w.t.SeenTiles[k.rel];
    const int16_t slot0 = who.mj[0].ind;
    w.Operate(k.rel, OP_BUGANG, 0, 0, k.tile);
    w.fx.clock.Advance(2200);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;

    const bool red = k.tile == 0x15;
    EXPECT_EQ(who.redTileNum, k.redBefore + (red ? 1 : 0));
    EXPECT_EQ(who.wildTileNum, k.wildBefore + (red ? 0 : 1));
    EXPECT_EQ(w.Geo(image), QRect(k.at, kMeldRows[k.rel].size));
    EXPECT_EQ(w.Img(image)->ResId(), Res(Face(k.rel, k.tile)));
    for (long e = 0; e <= 7; ++e)
      EXPECT_EQ(w.t.SeenTiles[k.rel][e], e == k.seenEntry ? image : seenBefore[e]) << e;
    EXPECT_EQ(who.mj[0].ind, k.slotZero ? image : slot0);
    EXPECT_EQ(who.handNum, kHand - 1);
    EXPECT_EQ(who.handStart, 4);
    EXPECT_EQ(w.t.drawState, 0);
  }
}

// After a red-dragon or wild-tile kong the side seats' set-aside columns are
// restacked over their rows: the right seat's wild tiles, then its red
// dragons, in front; on the left its second and later wild tiles in front,
// the first meld slot and the red dragons behind, and the red dragons past
// the wild tiles' count in front again.
TEST(WatchedOperation, ASetAsideKongRestacksTheSideSeatsColumns) {
  constexpr int R0 = 100, W0 = 101, W1 = 102, M1 = 103, R1 = 104;
  const long added = WatchedTable::HandImage(0, kHand - 1);  // plus 20 x seat
  struct Case {
    const char* what;
    long rel;
    int tile;
    int red, wild;               // set aside before
    std::vector<int> top;        // images from the front one backwards
    std::vector<int> bottom;     // images from the back one forwards
    std::vector<int> belowHand;  // images the hand stands in front of
  };
  const long l = added + 20, r = added + 60;
  const Case cases[] = {
      {"right, a second wild tile", 3, 0x27, 1, 1, {R0, static_cast<int>(r), W0}, {}, {}},
      {"left, a second red dragon", 1, 0x15, 1, 2, {W1}, {static_cast<int>(l), R0, M1}, {W0}},
      {"left, a third red dragon", 1, 0x15, 2, 1, {static_cast<int>(l), R1}, {R0, M1}, {W0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WatchedTable w;
    w.g.TurnTileState = 0x27;
    SeatInfo& who = w.g.custom[k.rel];
    who.redTileNum = static_cast<int16_t>(k.red);
    who.wildTileNum = static_cast<int16_t>(k.wild);
    const int reds[2] = {R0, R1}, wilds[2] = {W0, W1};
    for (long i = 0; i < k.red; ++i) w.t.SeenTiles[k.rel][i] = static_cast<int16_t>(reds[i]);
    for (long i = 0; i < k.wild; ++i) w.t.SeenTiles[k.rel][4 + i] = static_cast<int16_t>(wilds[i]);
    who.mj[0].ind = R0;  // the first red dragon keeps slot 0
    who.mj[1].ind = M1;  // a meld's first tile
    // Every one of them in the middle of the stack to begin with.
    for (int img : {R0, W0, W1, M1, R1}) w.Img(img)->stackUnder(w.Img(70));
    w.Operate(k.rel, OP_BUGANG, 0, 0, k.tile);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    ASSERT_EQ(k.tile == 0x15 ? who.redTileNum : who.wildTileNum,
              (k.tile == 0x15 ? k.red : k.wild) + 1);
    std::vector<int> stack(136);  // bottom first
    for (int i = 0; i <= 135; ++i) stack[static_cast<std::size_t>(i)] = i;
    std::sort(stack.begin(), stack.end(), [&](int a, int b) { return w.Z(a) < w.Z(b); });
    for (std::size_t i = 0; i < k.top.size(); ++i)
      EXPECT_EQ(stack[135 - i], k.top[i]) << "front " << i;
    for (std::size_t i = 0; i < k.bottom.size(); ++i)
      EXPECT_EQ(stack[i], k.bottom[i]) << "back " << i;
    // The hand: in front of the rest on the left, behind everything on the right.
    std::vector<int> hand;
    for (long i = who.handStart; i <= who.handStart + who.handNum - 1; ++i)
      hand.push_back(w.Z(who.mj[i].ind));
    const auto [low, high] = std::minmax_element(hand.begin(), hand.end());
    if (k.rel == 3) {
      EXPECT_EQ(*low, w.Z(stack[0]));
      EXPECT_EQ(*high - *low, static_cast<int>(hand.size()) - 1) << "the hand at the back";
    } else {
      EXPECT_EQ(*high, w.Z(stack[135 - k.top.size()])) << "the hand under the front ones";
      EXPECT_EQ(*high - *low, static_cast<int>(hand.size()) - 1);
    }
    for (int img : k.belowHand) EXPECT_LT(w.Z(img), *low) << img;
  }
}

TEST(WatchedOperation, AnAddedKongLiesOnItsPengsMiddleTile) {
  struct Case {
    long rel;
    QPoint at;
  } cases[] = {{0, {239, 546}}, {1, {133, 261}}, {2, {638, 104}}, {3, {902, 435}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rel);
    WatchedTable w;
    const long other = k.rel == 1 ? 2 : 1;
    // A chi of the same tile comes first: it is no peng.
    w.DiscardFrom(other, 0x26);
    w.Operate(k.rel, OP_CHI, 0x26);
    w.DiscardFrom(k.rel, 0x29);
    w.DiscardFrom(other, 0x26);
    w.Operate(k.rel, OP_PENG, 0x26);
    w.g.TurnTileState = 0x27;
    SeatInfo& who = w.g.custom[k.rel];
    const long image = who.mj[who.handStart + who.handNum - 1].ind;
    const long middle = who.mj[who.sum - 4].ind;
    const int handNum = who.handNum;
    w.Operate(k.rel, OP_BUGANG, 0, 0, 0x26);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    EXPECT_EQ(w.Geo(image), QRect(k.at, kMeldRows[k.rel].size));
    EXPECT_EQ(w.Geo(image).x(), w.Geo(middle).x()) << "straight over the middle tile";
    EXPECT_EQ(w.Img(image)->ResId(), Res(Face(k.rel, 0x26)));
    EXPECT_EQ(who.handNum, handNum - 1);
    EXPECT_EQ(who.redTileNum + who.wildTileNum, 0);
  }
}

TEST(WatchedOperation, AnAddedKongWithoutItsPengStaysInTheHandResizedAndInFront) {
  WatchedTable w;
  w.DiscardFrom(2, 0x26);
  w.Operate(1, OP_PENG, 0x26);
  SeatInfo& left = w.g.custom[1];
  const long image = left.mj[left.handStart + left.handNum - 1].ind;
  const QPoint at = w.Geo(image).topLeft();
  const int picture = w.Img(image)->ResId();
  w.Operate(1, OP_BUGANG, 0, 0, 0x28);
  ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
  EXPECT_EQ(w.Geo(image), QRect(at, QSize(45, 35)));
  EXPECT_EQ(w.Img(image)->ResId(), picture);
  EXPECT_EQ(left.handNum, kHand - 3);
  EXPECT_EQ(w.t.drawState, 0);
  EXPECT_EQ(left.sum, 7);
}

// ---- The first win ----

TEST(WatchedOperation, OnlyTheHandsFirstWinMarksTheNames) {
  struct Case {
    long first, second;
  } cases[] = {{2, 1}, {0, 3}, {3, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first);
    WatchedTable w;
    w.Operate(k.first, OP_HU, 0, 0, 0x21);
    w.Operate(k.second, OP_HU, 0, 0, 0x21);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    EXPECT_EQ(w.t.WinSeat, k.first);
    ScoreForm& score = w.fx.c().claims.Score();
    EXPECT_TRUE(score.isHidden());
    for (long i = 0; i <= 3; ++i)
      EXPECT_EQ(score.ID[i]->palette().color(QPalette::WindowText),
                i == k.first ? QColor(255, 0, 0) : QColor(0, 255, 0))
          << i;
  }
}

// ---- Failures end the client ----

TEST(WatchedOperation, ABadRecordRestoresTheLobbyAndEnds) {
  struct Case {
    const char* what;
    std::function<void(WatchedTable&)> arrange;
    int seatBit, op, tile;
  } cases[] = {
      {"discarder out of range", [](WatchedTable& w) { w.g.lastOutSeat = 4; }, kLeftBit, OP_PENG,
       0x23},
      {"meld past the last slot", [](WatchedTable& w) { w.g.custom[2].sum = 18; }, kTopBit, OP_GANG,
       0x23},
      {"no image in the hand", [](WatchedTable& w) { w.g.custom[3].mj[4].ind = -1; }, kRightBit,
       OP_ANGANG, 0x23},
      {"a fifth red dragon", [](WatchedTable& w) { w.g.custom[1].redTileNum = 4; }, kLeftBit,
       OP_BUGANG, 0x15},
      {"a fifth wild tile", [](WatchedTable& w) { w.g.custom[3].wildTileNum = 4; }, kRightBit,
       OP_BUGANG, 0x27},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WatchedTable w;
    w.g.TurnTileState = 0x27;
    w.DiscardFrom(0, 0x23);
    k.arrange(w);
    const std::size_t restored = w.fx.lobby.restored.size();
    w.fx.Dispatch(ServerFrame(CMD_OPERATE, k.seatBit, 0, {k.op, k.tile, k.tile, k.tile}));
    EXPECT_TRUE(w.fx.ender.ended);
    EXPECT_EQ(w.fx.ender.status, EndStatus::Error);
    EXPECT_EQ(w.fx.lobby.restored.size(), restored + 1);
  }
}

// ---- The claim word, its voice and the held frame ----

class WatchedWord : public ::testing::Test {
 protected:
  DiskAudio audio;

  // A rebuilt watched table with voices on, in a folder of its own.
  struct VoicedTable : WatchedTable {
    Media& m = fx.c().media;
    explicit VoicedTable(const QString& voicePath) {
      g.watchSeatDone = true;
      m.InitDirectSound();
      m.VoiceOn = true;
      m.VoicePath = voicePath;
    }
    ~VoicedTable() { m.audio.Close(); }
    // Only this voice file exists: a sound loads only when its name is asked
    // for. The seats' records give the bottom seat the voice 271013, the left
    // 271002, the top and the right 273013; the operation's code follows.
    void WriteVoice(const char* file) { WriteWav(m.VoicePath + QString::fromLatin1(file)); }
  };
  QString VoiceFolder(int n) {
    QDir(audio.dir.path()).mkdir(QString::number(n));
    return audio.dir.filePath(QString::number(n)) + QChar('/');
  }
};

TEST_F(WatchedWord, EachOperationHasItsWordAndVoice) {
  struct Case {
    long rel;
    int op, tile, wildTile;
    int kind;
    const char* voice;
  } cases[] = {
      {1, OP_CHI, 0x23, 0x27, 0, "v27100201.wav"},
      {2, OP_PENG, 0x23, 0x27, 1, "v27301302.wav"},
      {3, OP_GANG, 0x23, 0x27, 2, "v27301303.wav"},
      {1, OP_ANGANG, 0x23, 0x27, 3, "v27100206.wav"},
      {2, OP_BUGANG, 0x15, 0x15, 4, "v27301304.wav"},
      {3, OP_BUGANG, 0x27, 0x27, 5, "v27301305.wav"},
      {1, OP_BUGANG, 0x23, 0x27, 6, "v27100203.wav"},
      {3, OP_HU, 0x23, 0x27, 7, "v27301309.wav"},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << k.rel << " op " << k.op);
    VoicedTable w(VoiceFolder(++n));
    ASSERT_TRUE(w.m.audio.IsOpen());
    w.WriteVoice(k.voice);
    w.g.TurnTileState = static_cast<int16_t>(k.wildTile);
    w.DiscardFrom(0, 0x23);
    // Through the main loop, to look at the word while it holds the frames.
    w.fx.socket.Arrive(ServerFrame(CMD_OPERATE, kBitOf[k.rel], 0, {k.op, 0, 0, k.tile}));
    w.fx.clock.Advance(200);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    EXPECT_EQ(w.f.Words->ResId(), 940 + 10 * k.rel + k.kind);
    EXPECT_FALSE(w.f.Speak[k.rel - 1]->isHidden());
    EXPECT_FALSE(w.f.Words->isHidden());
    EXPECT_TRUE(w.m.audio.HasSound(0)) << "voice " << k.voice;
    w.fx.clock.Advance(2200);
    EXPECT_TRUE(w.f.Speak[k.rel - 1]->isHidden());
    EXPECT_TRUE(w.f.Words->isHidden());
    EXPECT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
  }
}

TEST_F(WatchedWord, TheBubbleStandsBesideTheSeat) {
  VoicedTable w(VoiceFolder(0));
  w.Operate(1, OP_HU, 0x21);
  EXPECT_EQ(w.f.Speak[0]->geometry(), QRect(8, 280, 81, 81));
  EXPECT_EQ(w.f.Words->geometry(), QRect(22, 299, 90, 67));
  w.fx.clock.Advance(2200);
  w.f.Tou[2]->setGeometry(400, 20, 60, 70);
  w.Operate(2, OP_HU, 0x21);
  EXPECT_EQ(w.f.Speak[1]->geometry(), QRect(448, 76, 81, 81));
  EXPECT_EQ(w.f.Words->pos(), QPoint(462, 95));
  w.fx.clock.Advance(2200);
  w.Operate(3, OP_HU, 0x21);
  EXPECT_EQ(w.f.Speak[2]->geometry(), QRect(896, 280, 81, 81));
}

TEST_F(WatchedWord, TheBottomSeatAndAnUnrebuiltTableShowNoWordAndDoNotWait) {
  struct Case {
    long rel;
    bool rebuilt;
    const char* voice;  // the kong's voice of that seat, there to be left unplayed
  } cases[] = {
      {0, true, "v27101306.wav"}, {0, false, "v27101306.wav"}, {2, false, "v27301306.wav"}};
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "seat " << k.rel << " rebuilt " << k.rebuilt);
    VoicedTable w(VoiceFolder(++n));
    ASSERT_TRUE(w.m.audio.IsOpen());
    w.g.watchSeatDone = k.rebuilt;
    w.WriteVoice(k.voice);
    w.fx.socket.Arrive(ServerFrame(CMD_OPERATE, kBitOf[k.rel], 0, {OP_ANGANG, 0, 0, 0x23}));
    w.fx.socket.Arrive(ServerFrame(CMD_DRAW, kBitOf[k.rel]));
    w.fx.clock.Advance(400);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    for (long i = 0; i <= 2; ++i) EXPECT_TRUE(w.f.Speak[i]->isHidden()) << i;
    EXPECT_TRUE(w.f.Words->isHidden());
    EXPECT_FALSE(w.m.audio.HasSound(0));
    EXPECT_EQ(w.g.custom[k.rel].handNum, kHand - 4 + 1) << "the kong and the next draw are shown";
  }
}

TEST_F(WatchedWord, TheWordHoldsTheNextFrameTwoSecondsWhileTheClientRunsOn) {
  VoicedTable w(VoiceFolder(0));
  w.DiscardFrom(0, 0x23);
  SeatInfo& left = w.g.custom[1];
  const int topHand = w.g.custom[2].handNum;
  w.fx.socket.Arrive(ServerFrame(CMD_OPERATE, kLeftBit, 0, {OP_PENG, 0x23, 0x23, 0x23}));
  w.fx.socket.Arrive(ServerFrame(CMD_DRAW, kTopBit));
  w.fx.clock.Advance(200);
  ASSERT_FALSE(w.f.Speak[0]->isHidden()) << "the word is up";
  EXPECT_EQ(left.handNum, kHand) << "the meld waits for the word";
  const int64_t wordAt = w.fx.clock.NowMs();
  // A frame queued meanwhile still leaves: only the received frames wait.
  w.fx.socket.sent.clear();
  CmdInfo next;
  next.id = CMD_KEEPALIVE;
  w.s.SendCommand(next);
  while (w.fx.clock.NowMs() < wordAt + 1800) w.fx.clock.Advance(100);
  EXPECT_EQ(
      std::count_if(w.fx.socket.sent.begin(), w.fx.socket.sent.end(),
                    [](const QByteArray& b) { return b.size() > 3 && b[3] == CMD_KEEPALIVE; }),
      1);
  EXPECT_FALSE(w.f.Speak[0]->isHidden());
  EXPECT_EQ(left.handNum, kHand);
  EXPECT_EQ(w.g.custom[2].handNum, topHand) << "the next frame waits";
  w.fx.clock.Advance(400);
  EXPECT_TRUE(w.f.Speak[0]->isHidden());
  EXPECT_TRUE(w.f.Words->isHidden());
  EXPECT_EQ(left.handNum, kHand - 2);
  EXPECT_EQ(w.g.custom[2].handNum, topHand + 1) << "then it follows";
  EXPECT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
}

TEST_F(WatchedWord, AnUnknownCodeShowsNoBubbleButStillWaits) {
  VoicedTable w(VoiceFolder(0));
  w.fx.socket.Arrive(ServerFrame(CMD_OPERATE, kRightBit, 0, {1, 0, 0, 0}));
  w.fx.socket.Arrive(ServerFrame(CMD_DRAW, kRightBit));
  w.fx.clock.Advance(1800);
  EXPECT_TRUE(w.f.Speak[2]->isHidden());
  EXPECT_EQ(w.g.custom[3].handNum, kHand);
  w.fx.clock.Advance(400);
  EXPECT_EQ(w.g.custom[3].handNum, kHand + 1);
  EXPECT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
