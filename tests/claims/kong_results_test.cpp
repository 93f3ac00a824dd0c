// Kong results for every seat: the kong's tiles in the seat's meld row, the
// fourth tile on the middle one, the hand shrinking by the kong's count, and
// the replacement draw from the wall's tail into a slot within the hand.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "claims/operation_fixture.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

int Bamboo7(long v) { return static_cast<int>(v * 36 + 9 + 6); }

struct KongCase {
  long rel;
  int op;
  QPoint meld[3];  // slots 2, 3, 4
  QSize size;
  QPoint fourth;
};
const KongCase kSideKongs[] = {
    {1, OP_GANG, {{153, 206}, {148, 224}, {143, 242}}, {45, 35}, {148, 206}},
    {2, OP_GANG, {{774, 122}, {740, 122}, {706, 122}}, {34, 40}, {740, 104}},
    {3, OP_GANG, {{917, 530}, {912, 515}, {907, 500}}, {45, 35}, {912, 497}},
    {1, OP_ANGANG, {{153, 206}, {148, 224}, {143, 242}}, {45, 35}, {148, 206}},
    {2, OP_ANGANG, {{774, 122}, {740, 122}, {706, 122}}, {34, 40}, {740, 104}},
    {3, OP_ANGANG, {{917, 530}, {912, 515}, {907, 500}}, {45, 35}, {912, 497}},
    // An added kong lands on the middle tile of the seat's first peng.
    {1, OP_BUGANG, {{153, 206}, {148, 224}, {143, 242}}, {45, 35}, {148, 207}},
    {2, OP_BUGANG, {{774, 122}, {740, 122}, {706, 122}}, {34, 40}, {740, 104}},
    {3, OP_BUGANG, {{917, 530}, {912, 515}, {907, 500}}, {45, 35}, {912, 498}},
};

TEST(KongResults, AnotherSeatsKongLiesInItsRowAndItsReplacementComesFromTheTail) {
  for (const KongCase& k : kSideKongs) {
    SCOPED_TRACE(::testing::Message() << "seat " << k.rel << " op " << k.op);
    OperationTable h;
    h.DealHand();
    const long r = k.rel;
    const int bit = kBitOf[r];
    const SeatInfo& who = h.g.custom[r];
    long fourth = -1;
    std::vector<long> meld;
    if (k.op == OP_GANG) {
      h.OwnPutsOut(0x27);
      fourth = h.g.blinkCardInd;
      meld = {h.Slot(r, 6), h.Slot(r, 5), h.Slot(r, 4)};
      h.Operate(bit, OP_GANG, 0x27);
    } else if (k.op == OP_ANGANG) {
      h.DrawMsg(bit);  // fourteen tiles: the last one lies in slot 17
      fourth = h.Slot(r, 17);
      meld = {h.Slot(r, 6), h.Slot(r, 5), h.Slot(r, 4)};
      h.Operate(bit, OP_ANGANG, 0x27);
    } else {
      h.OwnPutsOut(0x27);
      h.Operate(bit, OP_PENG, 0x27);
      h.DiscardMsg(bit, 0x11);
      h.DrawMsg(bit);
      meld = {h.Slot(r, 2), h.Slot(r, 3), h.Slot(r, 4)};
      fourth = h.Slot(r, 17);
      h.fx.Dispatch(OperationFrame(bit, OP_BUGANG, 0, 0, 0x27));
    }
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(who.handNum, 10);
    EXPECT_EQ(who.handStart, 7);
    EXPECT_EQ(who.sum, 7);
    EXPECT_EQ(h.g.blinkCardInd, fourth);
    const int face = k.op == OP_ANGANG ? static_cast<int>(r * 36 + 8) : Bamboo7(r);
    for (long j = 0; j <= 2; ++j) {
      SCOPED_TRACE(j);
      EXPECT_EQ(who.mj[2 + j].ind, meld[static_cast<std::size_t>(j)]);
      EXPECT_EQ(h.Geo(meld[static_cast<std::size_t>(j)]), QRect(k.meld[j], k.size));
      EXPECT_EQ(h.Img(meld[static_cast<std::size_t>(j)])->ResId(), Res(face));
    }
    EXPECT_EQ(h.Geo(fourth), QRect(k.fourth, k.size));
    EXPECT_EQ(h.Img(fourth)->ResId(), Res(face));
    EXPECT_FALSE(h.Img(fourth)->isHidden());
    if (r != 2) {
      EXPECT_GT(h.Z(fourth), h.Z(meld[1]));
    }
    EXPECT_EQ(h.ShownInHand(r), 6);  // ten tiles: four in the stood row

    const int16_t tail = h.g.WallTail, head = h.g.WallHead;
    const QRect fourthAt = h.Geo(fourth);
    h.DrawMsg(bit);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(who.handNum, 11);
    EXPECT_EQ(who.mj[17].ind, tail);
    EXPECT_EQ(h.g.WallHead, head);
    EXPECT_NE(h.g.WallTail, tail);
    EXPECT_EQ(h.Geo(fourth), fourthAt);
  }
}

TEST(KongResults, ConcealedKongOfAFullHandLeavesRoomForTheNextDraws) {
  // Fourteen tiles fill the row to slot 17; without the kong taking four of
  // them the replacement draw would need slot 18.
  OperationTable h;
  h.DealHand();
  for (int round = 0; round < 3; ++round) {
    h.DrawMsg(kTopBit);
    if (round == 0) h.Operate(kTopBit, OP_ANGANG, 0x15);
    if (round == 0) h.DrawMsg(kTopBit);
    h.DiscardMsg(kTopBit, 0x16);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    const SeatInfo& top = h.g.custom[2];
    EXPECT_EQ(top.handNum, 10);
    EXPECT_LE(top.handStart + top.handNum, 17);
  }
}

struct OwnKong : OperationTable {
  // The right seat puts out a 0x45; the own hand holds three of them from slot 8.
  void RightPutsOut45() {
    DrawMsg(kRightBit);
    DiscardMsg(kRightBit, 0x45);
  }
  void ExpectCoversOverTheStoodTiles() {
    const SeatInfo& me = g.custom[0];
    for (long k = 0; k <= 3; ++k) {
      SCOPED_TRACE(k);
      const long image = me.mj[me.handStart + k].ind;
      EXPECT_EQ(t.firstFourCardind[k], image);
      EXPECT_FALSE(f.pic_TeskDummy[k]->isHidden());
      EXPECT_EQ(f.pic_TeskDummy[k]->pos(), Img(image)->pos());
      EXPECT_TRUE(Img(image)->isHidden());
    }
  }
  // The own replacement draw lands in the last slot, from the wall's tail.
  void ExpectReplacementFromTail() {
    const int16_t tail = g.WallTail, head = g.WallHead;
    DrawMsg(kOwnBit, 0x17);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    const SeatInfo& me = g.custom[0];
    EXPECT_EQ(me.mj[me.handStart + me.handNum - 1].ind, tail);
    EXPECT_EQ(me.handStart + me.handNum - 1, 17);
    EXPECT_EQ(g.WallHead, head);
  }
};

TEST(KongResults, OwnKongOnADiscardGoesThroughTheOwnMeldDisplay) {
  OwnKong h;
  h.DealHand();
  h.RightPutsOut45();
  const long claimed = h.g.blinkCardInd;
  ASSERT_EQ(h.g.custom[0].mj[8].pai, 0x45);
  h.t.GangPos[0] = 8;
  h.t.Send_GangPai(8);
  h.Operate(kOwnBit, OP_GANG, 0x45);
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  const SeatInfo& me = h.g.custom[0];
  EXPECT_EQ(me.handNum, 10);
  EXPECT_EQ(me.handStart, 7);
  EXPECT_EQ(me.sum, 6);
  EXPECT_EQ(h.Geo(claimed), QRect(h.Geo(me.mj[2].ind).x(), 546, 45, 60));
  EXPECT_FALSE(h.g.BubbleOn);
  h.ExpectCoversOverTheStoodTiles();
  h.ExpectReplacementFromTail();
}

TEST(KongResults, OwnConcealedKongTakesFourTilesAndTheFourthStandsFaceUp) {
  OwnKong h;
  h.DealHand();
  h.DrawMsg(kOwnBit, 0x45);
  // The kong button sorts the hand and links the stood tiles again first.
  h.t.SortHandCard(0, h.g.custom[0].handNum, 0);
  h.t.FindTeskCard(h.g.custom[0].handNum);
  ASSERT_EQ(h.g.custom[0].mj[11].pai, 0x45);
  h.t.GangPos[0] = 8;
  h.t.Send_AnGang(8);
  h.Operate(kOwnBit, OP_ANGANG, 0x45);
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  const SeatInfo& me = h.g.custom[0];
  EXPECT_EQ(me.handNum, 10);
  EXPECT_EQ(me.sum, 6);
  for (long j = 1; j <= 3; ++j) EXPECT_EQ(h.Img(me.mj[j].ind)->ResId(), Res(8)) << j;
  EXPECT_EQ(h.Img(h.g.blinkCardInd)->ResId(), Res(2 * 9 + 4));
  EXPECT_EQ(h.Geo(h.g.blinkCardInd).y(), 546);
  h.ExpectCoversOverTheStoodTiles();
  h.ExpectReplacementFromTail();
}

TEST(KongResults, OwnAddedKongLaysTheFourthTileOnItsPeng) {
  OwnKong h;
  h.DealHand();
  h.RightPutsOut45();
  h.g.TeskInOpNum = 0;
  h.t.Send_PengPai(0x45);
  h.Operate(kOwnBit, OP_PENG, 0x45);
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  const SeatInfo& me = h.g.custom[0];
  EXPECT_EQ(me.handNum, 11);
  EXPECT_EQ(me.handStart, 7);
  EXPECT_EQ(me.sum, 6);
  h.ExpectCoversOverTheStoodTiles();
  EXPECT_EQ(h.ShownInHand(0), 7);

  h.DiscardMsg(kOwnBit, 0x12);
  h.DrawMsg(kOwnBit, 0x16);
  long slot = -1;
  for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i)
    if (me.mj[i].pai == 0x45) slot = i;
  ASSERT_GE(slot, 0);
  h.t.GangPos[0] = static_cast<int16_t>(slot);
  h.t.Send_BuGang(static_cast<int16_t>(slot));
  const long fourth = me.mj[4].ind;
  h.fx.Dispatch(OperationFrame(kOwnBit, OP_BUGANG, 0, 0, 0x45));
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  EXPECT_EQ(me.handNum, 10);
  EXPECT_EQ(me.sum, 6);
  EXPECT_EQ(me.mj[4].state, 6);
  EXPECT_EQ(h.g.blinkCardInd, fourth);
  EXPECT_EQ(h.t.lastOutCard, 0x45);
  EXPECT_EQ(h.Geo(fourth), QRect(h.Geo(me.mj[2].ind).x(), 546, 45, 60));
  EXPECT_EQ(h.Img(fourth)->ResId(), Res(2 * 9 + 4));
  h.ExpectCoversOverTheStoodTiles();
  h.ExpectReplacementFromTail();
}

// A meld that used another seat's stood tiles: the used ones leave its stood
// row, the count falls, and the rest of the row is laid again beside the
// first concealed tile still shown.
TEST(MeldResults, AnotherSeatsMeldOfStoodTilesShortensItsStoodRow) {
  struct Case {
    long rel;
    int op;
    int used;
  };
  const Case cases[] = {
      {1, OP_PENG, 1},   {2, OP_PENG, 2},   {3, OP_PENG, 1},   {1, OP_GANG, 2},   {3, OP_GANG, 1},
      {2, OP_ANGANG, 1}, {3, OP_ANGANG, 2}, {1, OP_BUGANG, 1}, {2, OP_BUGANG, 1}, {3, OP_BUGANG, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "seat " << k.rel << " op " << k.op << " used " << k.used);
    OperationTable h;
    h.DealHand();
    const int bit = kBitOf[k.rel];
    if (k.op == OP_ANGANG) {
      h.DrawMsg(bit);
    } else {
      h.OwnPutsOut(0x27);
    }
    if (k.op == OP_BUGANG) {
      h.Operate(bit, OP_PENG, 0x27);
      h.DiscardMsg(bit, 0x11);
      h.DrawMsg(bit);
    }
    CheckedArray<PictureCtl*, 0, 3>* rows[4] = {nullptr, &h.f.img_TeskOne, &h.f.img_TeskTwo,
                                                &h.f.img_TeskThree};
    CheckedArray<PictureCtl*, 0, 3>& row = *rows[k.rel];
    const int w = row[3 - k.used]->width();
    h.Operate(bit, k.op, 0x27, k.used);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    const long n = 4 - k.used;
    EXPECT_EQ(h.g.firstFourNum[k.rel], n);
    for (long i = 0; i <= 3; ++i) EXPECT_EQ(row[i]->isHidden(), i >= n) << i;
    const SeatInfo& who = h.g.custom[k.rel];
    for (long i = who.handStart; i < who.handStart + n; ++i)
      EXPECT_TRUE(h.Img(h.Slot(k.rel, i))->isHidden()) << i;
    const QRect first = h.Geo(h.Slot(k.rel, who.handStart + n));
    EXPECT_FALSE(h.Img(h.Slot(k.rel, who.handStart + n))->isHidden());
    // The stood tile nearest the hand lies beside that first tile.
    const auto at = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    const QPoint beside[4] = {{},
                              {first.x() + 5, at(first.y() - w * 0.5 - 20)},
                              {first.x() + w + 20, first.y()},
                              {first.x() + 10, at(first.y() + w * 0.5 + 20)}};
    EXPECT_EQ(row[n - 1]->pos(), beside[k.rel]);
  }
}

// A meld the player claimed with their own stood tiles: each stood tile the
// server counts leaves the stood row, the lowest of its code first, the rest
// keep their order; a count the hand cannot match removes nothing.
TEST(MeldResults, AnOwnMeldOfStoodTilesTakesThemOutOfTheStoodRow) {
  struct Case {
    const char* what;
    std::vector<int> stood, group2;
    int op;
    int used;               // the server's count
    std::vector<int> left;  // the stood codes after the meld, in any order
  };
  const Case cases[] = {
      {"peng of two stood tiles",
       {0x27, 0x11, 0x27, 0x85},
       {0x33, 0x45, 0x45, 0x21},
       OP_PENG,
       2,
       {0x11, 0x85}},
      {"peng of a stood and a plain tile",
       {0x11, 0x27, 0x85, 0x33},
       {0x27, 0x45, 0x45, 0x21},
       OP_PENG,
       1,
       {0x11, 0x85, 0x33}},
      {"kong on a discard with a stood tile",
       {0x11, 0x27, 0x85, 0x33},
       {0x27, 0x27, 0x45, 0x21},
       OP_GANG,
       1,
       {0x11, 0x85, 0x33}},
      {"added kong of a stood tile",
       {0x11, 0x27, 0x85, 0x33},
       {0x27, 0x27, 0x45, 0x21},
       OP_BUGANG,
       1,
       {0x11, 0x85, 0x33}},
      {"a count with no stood tile of the code",
       {0x11, 0x33, 0x85, 0x35},
       {0x27, 0x27, 0x45, 0x21},
       OP_PENG,
       1,
       {0x11, 0x33, 0x85, 0x35}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OperationTable h;
    h.Start();
    h.DealThreeGroups({k.stood, k.group2, {0x12, 0x13, 0x14, 0x15}});
    const int order[4] = {kOwnBit, kRightBit, kTopBit, kLeftBit};
    for (int seat : order) h.DrawMsg(seat, seat == kOwnBit ? 0x29 : 0);
    h.fx.Dispatch(ServerFrame(CMD_SORT_HAND, kOwnBit));
    h.DiscardMsg(kOwnBit, 0x29);
    h.f.show();
    QApplication::setActiveWindow(&h.f);
    // The server offers the claim and the player presses its button.
    const auto claim = [&](int flags, long button) {
      QByteArray fr = ServerFrame(CMD_OFFER, kOwnBit, 0x5A, {flags | OP_GUO});
      fr[100] = 10;
      h.fx.Dispatch(fr);
      h.fx.clock.Advance(200);
      ASSERT_TRUE(h.f.Operation[button]->isVisible()) << button;
      QTest::mouseClick(h.f.Operation[button], Qt::LeftButton);
      h.fx.clock.Advance(200);
    };
    h.DrawMsg(kRightBit);
    h.DiscardMsg(kRightBit, 0x27);
    if (k.op == OP_BUGANG) {
      // The peng of the two plain tiles (the lower row), the stood one kept.
      claim(OP_PENG, 1);
      ASSERT_FALSE(h.f.pic_peng[0]->isHidden());
      QTest::mouseClick(h.f.pic_peng[0], Qt::LeftButton);
      h.Operate(kOwnBit, OP_PENG, 0x27, 0);
      h.DiscardMsg(kOwnBit, 0x21);
      h.DrawMsg(kRightBit);
      h.DiscardMsg(kRightBit, 0x31);
      h.DrawMsg(kOwnBit, 0x31);
      claim(OP_BUGANG, 2);
    } else {
      claim(k.op, k.op == OP_PENG ? 1 : 2);
    }
    const auto sent = h.SentOperations();
    ASSERT_FALSE(sent.empty()) << "the claim went out";
    // The row as it stands, less the first stood tiles of the meld's code.
    std::vector<int> expected;
    int toGo = k.used;
    for (long i = 0; i < h.g.firstFourNum[0]; ++i) {
      const int code = h.t.firstFourCardvalue[i];
      if (code == 0x27 && toGo > 0) {
        --toGo;
        continue;
      }
      expected.push_back(code);
    }
    h.Operate(kOwnBit, k.op, 0x27, k.used);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    std::vector<int> now;
    for (long i = 0; i < h.g.firstFourNum[0]; ++i) now.push_back(h.t.firstFourCardvalue[i]);
    EXPECT_EQ(now, expected);
    EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), k.left.begin(), k.left.end()));
  }
}

}  // namespace
}  // namespace qv::test
