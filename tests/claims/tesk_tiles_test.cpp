// Message 15 at the end of a hand: every other seat's tiles are opened frame
// by frame, and once all three are open every hand lies face up.
#include <algorithm>
#include <vector>

#include "claims/operation_fixture.h"
#include "table/tile_geometry.h"

namespace qv::test {
namespace {

// Up to four opened tiles (the first in Value(3)) and, in a seat's first
// frame, its standing stood tiles.
QByteArray OpenFrame(int seatBit, const std::vector<int>& tiles, const std::vector<int>& stood) {
  int v[4] = {0, 0, 0, 0};
  for (std::size_t j = 0; j < tiles.size(); ++j) v[3 - j] = tiles[j];
  QByteArray f = ServerFrame(CMD_TESK_CARD, seatBit, 0, {v[0], v[1], v[2], v[3]});
  f[16] = static_cast<char>(stood.size());
  for (std::size_t i = 0; i < stood.size(); ++i)
    f[17 + static_cast<int>(i)] = static_cast<char>(stood[i]);
  return f;
}

struct Opening {
  int bit;
  std::vector<int> stood;     // as the server lists them
  std::vector<int> ordinary;  // nine concealed tiles besides them
};
// Left's ordinary 0x23 equals one of its stood tiles, which the first frame opened.
const Opening kLeft = {
    kLeftBit, {0x45, 0x11, 0x23, 0x81}, {0x29, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x28, 0x27}};
const Opening kTop = {
    kTopBit, {0x12, 0x13, 0x14, 0x15}, {0x49, 0x41, 0x42, 0x43, 0x44, 0x46, 0x47, 0x48, 0x41}};
const Opening kRight = {
    kRightBit, {0x84, 0x83, 0x82, 0x81}, {0x85, 0x86, 0x87, 0x88, 0x89, 0x21, 0x22, 0x23, 0x24}};

// A seat's whole hand through message 15: its stood tiles with the first
// four codes, then its ordinary tiles four at a time.
void OpenAll(OperationTable& h, const Opening& o) {
  h.fx.Dispatch(OpenFrame(o.bit, o.stood, o.stood));
  const auto& n = o.ordinary;
  for (std::size_t i = 0; i < n.size(); i += 4)
    h.fx.Dispatch(
        OpenFrame(o.bit,
                  std::vector<int>(n.begin() + static_cast<long>(i),
                                   n.begin() + static_cast<long>(std::min(i + 4, n.size()))),
                  {}));
}

class TeskTilesTest : public ::testing::Test, public OperationTable {
 protected:
  void SetUp() override {
    DealHand();
    OwnPutsOut(0x27);
    Operate(kLeftBit, OP_HU, 0x27);  // the left seat wins on the own discard
    ASSERT_EQ(t.WinSeat, 1);
  }
  void Open(const Opening& o) { OpenAll(*this, o); }
};

TEST_F(TeskTilesTest, HandsLieOpenOnlyOnceAllThreeSeatsAreOpened) {
  const long claimed = g.blinkCardInd;
  Open(kLeft);
  Open(kTop);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(g.custom[1].handNum, 0);
  EXPECT_EQ(g.custom[2].handNum, 0);
  // The left seat's opened tiles wait face down; the own covers stand.
  EXPECT_EQ(Img(Slot(1, 8))->ResId(), Res(43));
  EXPECT_FALSE(f.pic_TeskDummy[0]->isHidden());
  EXPECT_EQ(t.SlotTab[1][8], 0x27);
  for (long k = 0; k <= 3; ++k) EXPECT_EQ(t.TeskTab2[1][k], 1) << k;

  std::vector<QPoint> leftAt;
  for (long i = 8; i <= 16; ++i) leftAt.push_back(Geo(Slot(1, i)).topLeft());
  std::vector<QPoint> stoodAt;
  for (long k = 0; k <= 3; ++k) stoodAt.push_back(f.img_TeskOne[k]->pos());
  Open(kRight);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;

  // The own hand turns face up and its covers go.
  const SeatInfo& me = g.custom[0];
  for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i) {
    EXPECT_EQ(Img(me.mj[i].ind)->ResId(), Res(tilegeo::Face(0, me.mj[i].pai))) << i;
    EXPECT_FALSE(Img(me.mj[i].ind)->isHidden()) << i;
  }
  for (long k = 0; k <= 3; ++k) EXPECT_TRUE(f.pic_TeskDummy[k]->isHidden()) << k;

  // The left seat: ordinary tiles sorted and face up in place, stood tiles at
  // the places of its stood row, the winning discard after the last tile.
  const int sorted[9] = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29};
  for (long i = 8; i <= 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.custom[1].mj[i].pai, sorted[i - 8]);
    EXPECT_EQ(Img(Slot(1, i))->ResId(), Res(36 + 9 + sorted[i - 8] % 16 - 1));
    EXPECT_EQ(Geo(Slot(1, i)), QRect(leftAt[static_cast<std::size_t>(i - 8)], QSize(45, 35)));
  }
  const int stoodSorted[4] = {0x81, 0x45, 0x23, 0x11};
  for (long k = 0; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(f.img_TeskOne[k]->isHidden());
    EXPECT_FALSE(Img(Slot(1, 4 + k))->isHidden());
    EXPECT_EQ(Img(Slot(1, 4 + k))->pos(), stoodAt[static_cast<std::size_t>(k)]);
    EXPECT_EQ(Img(Slot(1, 4 + k))->ResId(), Res(tilegeo::Face(1, stoodSorted[k])));
  }
  const QPoint last = Geo(Slot(1, 16)).topLeft();
  EXPECT_EQ(Geo(claimed), QRect(last.x() - 5, last.y() + 40, 45, 35));
  EXPECT_EQ(Img(claimed)->ResId(), Res(tilegeo::Face(1, 0x27)));

  // The top seat's tiles in its own view and size.
  for (long i = 8; i <= 16; ++i) {
    EXPECT_EQ(Img(Slot(2, i))->ResId(), Res(tilegeo::Face(2, g.custom[2].mj[i].pai))) << i;
    EXPECT_EQ(Geo(Slot(2, i)).size(), QSize(36, 39)) << i;
  }
  EXPECT_EQ(g.custom[2].mj[8].pai, 0x41);
}

// Without a win on a discard the last discard stays where it lay: no
// winner at all, or a winner by its own draw whose fourteenth tile stays
// apart, faced but out of the sort.
TEST(LayingOpen, TheDiscardJoinsOnlyAWinOnADiscard) {
  const Opening selfDrawn = {kRightBit,
                             {0x84, 0x83, 0x82, 0x81},
                             {0x89, 0x88, 0x87, 0x86, 0x85, 0x24, 0x23, 0x22, 0x21, 0x41}};
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "self-drawn winner" : "no winner");
    OperationTable h;
    h.DealHand();
    h.OwnPutsOut(0x27);
    const long discard = h.g.blinkCardInd;
    if (won) {
      h.DrawMsg(kRightBit);
      h.Operate(kRightBit, OP_HU, 0x25);
      ASSERT_EQ(h.t.WinSeat, 3);
    }
    const QRect lay = h.Geo(discard);
    const int face = h.Img(discard)->ResId();
    for (const Opening* o : {&kLeft, &kTop, won ? &selfDrawn : &kRight}) OpenAll(h, *o);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    ASSERT_EQ(h.g.custom[3].handNum, 0);
    EXPECT_EQ(h.Geo(discard), lay);
    EXPECT_EQ(h.Img(discard)->ResId(), face);
    if (!won) continue;
    const SeatInfo& right = h.g.custom[3];
    const int sorted[9] = {0x85, 0x86, 0x87, 0x88, 0x89, 0x21, 0x22, 0x23, 0x24};
    for (long i = 0; i <= 8; ++i) {
      EXPECT_EQ(right.mj[8 + i].pai, sorted[i]) << i;
      EXPECT_EQ(h.Img(h.Slot(3, 8 + i))->ResId(), Res(tilegeo::Face(3, sorted[i]))) << i;
    }
    EXPECT_EQ(right.mj[17].pai, 0x41);
    EXPECT_EQ(h.Img(h.Slot(3, 17))->ResId(), Res(tilegeo::Face(3, 0x41)));
  }
}

// The same code listed twice among the stood tiles: each opened copy opens
// one of them, and a third copy is an ordinary tile.
TEST(LayingOpen, AnOpenedCodeOpensOneStoodTileAtATime) {
  OperationTable h;
  h.DealHand();
  h.OwnPutsOut(0x27);
  const Opening twice = {
      kLeftBit, {0x11, 0x23, 0x11, 0x81}, {0x11, 0x29, 0x21, 0x22, 0x24, 0x25, 0x26, 0x28, 0x27}};
  OpenAll(h, twice);
  OpenAll(h, kTop);
  OpenAll(h, kRight);
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  const int stoodSorted[4] = {0x81, 0x23, 0x11, 0x11};
  for (long k = 0; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(h.f.img_TeskOne[k]->isHidden());
    EXPECT_FALSE(h.Img(h.Slot(1, 4 + k))->isHidden());
    EXPECT_EQ(h.Img(h.Slot(1, 4 + k))->ResId(), Res(tilegeo::Face(1, stoodSorted[k])));
  }
  // Nine ordinary tiles, the third 0x11 last in the sorted row.
  EXPECT_EQ(h.g.custom[1].mj[16].pai, 0x11);
  EXPECT_EQ(h.Img(h.Slot(1, 16))->ResId(), Res(tilegeo::Face(1, 0x11)));
  EXPECT_EQ(h.g.custom[1].mj[15].pai, 0x29);
}

TEST_F(TeskTilesTest, FiveStoodTilesEndThroughTheDispatcherTrap) {
  fx.Dispatch(OpenFrame(kRightBit, {0x31, 0x32, 0x33, 0x34}, {0x11, 0x12, 0x13, 0x14, 0x15}));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.ender.status, EndStatus::Error);
  EXPECT_NE(fx.ender.reason.find("dispatch error"), std::string::npos) << fx.ender.reason;
}

TEST_F(TeskTilesTest, OpenedTilesPastTheLastSlotEndThroughTheDispatcherTrap) {
  // Ten tiles already opened after four stood tiles: the next one would need slot 18.
  for (long k = 0; k <= 9; ++k) t.SlotTab[3][k] = 0x21;
  fx.Dispatch(OpenFrame(kRightBit, {0x31, 0x32, 0x33, 0x34}, {}));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.ender.status, EndStatus::Error);
  EXPECT_NE(fx.ender.reason.find("subscript 18"), std::string::npos) << fx.ender.reason;
}

TEST_F(TeskTilesTest, AFrameForTheOwnSeatChangesOnlyTheSizes) {
  const int16_t handNum = g.custom[0].handNum;
  fx.Dispatch(OpenFrame(kOwnBit, {0x21, 0x22}, {0x11}));
  EXPECT_EQ(g.custom[0].handNum, handNum);
  EXPECT_EQ(t.CardW[2], 36);
  EXPECT_EQ(t.CardH[2], 39);
  EXPECT_FALSE(f.pic_TeskDummy[0]->isHidden());
}

}  // namespace
}  // namespace qv::test
