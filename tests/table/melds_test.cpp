// The own confirmed melds: the request fills the meld slots, the display moves
// their images into the meld row and closes the hand in order.
#include <map>
#include <utility>

#include "table/hand_fixture.h"

namespace qv::test {
namespace {

// Every meld test starts from a started hand with TurnTileState 1.
class MeldsTest : public HandTest {
 protected:
  // Image 60 lies outside the images 0..n that LayOwnHand uses.
  static constexpr long kDiscardImage = 60;

  void SetUp() override {
    HandTest::SetUp();
    g.TurnTileState = 1;
  }
  // The claimed discard at the table centre.
  void DiscardAtCentre(int code) {
    // Geometry of a tile at the table centre.
    Img(kDiscardImage)->setGeometry(494, 359, 36, 50);
    g.blinkCardInd = kDiscardImage;
    t.lastOutCard = static_cast<int16_t>(code);
  }
};

// Send_PengPai fills meld slots 1..3 with state 3 and code 0x25, using two hand images plus the
// discard. Hand images not in a Tesk slot come before Tesk ones, as in case two (3 then 0).
// ShowPengPai lays them out, and the test then advances the seat record itself before checking the
// hand.
TEST_F(MeldsTest, PengMeldStandsInTheRowAndTheHandClosesInOrder) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int tesk;
    int teskUsed;
    std::vector<long> meldImages;  // slots 1, 2, 3
    std::vector<long> left;        // hand images after the meld
  };
  const Case cases[] = {
      {"pair after the Tesk tiles",
       {0x11, 0x12, 0x21, 0x25, 0x25, 0x29, 0x41, 0x43, 0x81, 0x82},
       2,
       0,
       {3, 4, kDiscardImage},
       {0, 1, 2, 5, 6, 7, 8, 9}},
      {"one Tesk tile",
       {0x25, 0x12, 0x21, 0x25, 0x29, 0x41, 0x43},
       2,
       1,
       {3, 0, kDiscardImage},
       {1, 2, 4, 5, 6}},
      {"pair of Tesk tiles",
       {0x12, 0x25, 0x25, 0x21, 0x29},
       3,
       2,
       {1, 2, kDiscardImage},
       {0, 3, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable h;
    h.Start();
    h.LayOwnHand(k.hand, k.tesk);
    h.Img(kDiscardImage)->setGeometry(494, 359, 36, 50);
    h.g.blinkCardInd = kDiscardImage;
    h.t.lastOutCard = 0x25;
    // Maps each hand image to its slot and x before the meld, so its shift can be checked. In case
    // one, image 0 moves from slot 4 to slot 7, that is 3 * 48 = 144 px right.
    std::map<int, std::pair<long, int>> was;
    // Since handStart is 4, the laid hand fills slots 4 through 3 + size.
    for (long i = 4; i <= 3 + static_cast<long>(k.hand.size()); ++i)
      was[h.g.custom[0].mj[i].ind] = {i, h.Img(h.g.custom[0].mj[i].ind)->x()};
    // For a peng, the Tesk count taken into the meld is set here; the kong tests read it back
    // after the request instead.
    h.g.TeskInOpNum = static_cast<int16_t>(k.teskUsed);
    h.t.Send_PengPai(0x25);
    for (long j = 0; j <= 2; ++j) {
      EXPECT_EQ(h.g.custom[0].mj[1 + j].ind, k.meldImages[static_cast<std::size_t>(j)]);
      EXPECT_EQ(h.g.custom[0].mj[1 + j].state, 3);
      EXPECT_EQ(h.g.custom[0].mj[1 + j].pai, 0x25);
    }
    CheckedArray<int16_t, 0, 2> p;
    p.fill(0x25);
    h.t.ShowPengPai(p);
    SeatInfo& me = h.g.custom[0];
    // Two hand tiles fewer; handStart and the meld count both advance by three.
    me.handNum -= 2;
    me.handStart += 3;
    me.sum += 3;
    // The meld row steps 43 px from x 24 + 86.
    const int lefts[3] = {24 + 86, 24 + 129, 24 + 172};
    for (long j = 0; j <= 2; ++j) {
      const long img = k.meldImages[static_cast<std::size_t>(j)];
      EXPECT_EQ(h.Geo(img), QRect(lefts[j], 564, 45, 60)) << j;
      EXPECT_EQ(h.Img(img)->ResId(), Res(9 + 4));
    }
    // The claimed discard becomes the last child, in front of everything.
    EXPECT_EQ(h.Z(kDiscardImage), h.f.Pic1->children().size() - 1);
    std::vector<long> left;
    for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i) {
      const long img = me.mj[i].ind;
      left.push_back(img);
      const auto [slot, x] = was.at(static_cast<int>(img));
      EXPECT_EQ(h.Img(img)->x(), x + static_cast<int>(i - slot) * 48) << "image " << img;
      EXPECT_EQ(h.Img(img)->size(), QSize(48, 78));
    }
    EXPECT_EQ(left, k.left);
    EXPECT_EQ(h.t.CardW[0], 48);
    EXPECT_EQ(h.t.CardH[0], 78);
  }
}

// Send_GangPai sets TeskInOpNum itself and marks the meld slots with state 4. Here the three meld
// images keep the 48x78 hand size, while the discard sits at 45x60, 18 px above the middle one,
// and stacks on top.
TEST_F(MeldsTest, KongOnADiscardKeepsHandSizesWithTheDiscardOnTop) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int tesk;
    int16_t v;
    int teskUsed;
    std::vector<long> meldImages;
    std::vector<long> left;
  };
  const Case cases[] = {
      {"no Tesk tile", {0x21, 0x25, 0x25, 0x25, 0x29}, 0, 5, 0, {1, 2, 3}, {0, 4}},
      {"one Tesk tile", {0x12, 0x25, 0x21, 0x25, 0x25, 0x29}, 2, 5, 1, {1, 3, 4}, {0, 2, 5}},
      {"both Tesk tiles of its kind", {0x25, 0x25, 0x21, 0x25, 0x29}, 2, 4, 2, {0, 1, 3}, {2, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable h;
    h.Start();
    h.LayOwnHand(k.hand, k.tesk);
    h.Img(kDiscardImage)->setGeometry(494, 359, 36, 50);
    h.g.blinkCardInd = kDiscardImage;
    std::map<int, std::pair<long, int>> was;
    for (long i = 4; i <= 3 + static_cast<long>(k.hand.size()); ++i)
      was[h.g.custom[0].mj[i].ind] = {i, h.Img(h.g.custom[0].mj[i].ind)->x()};
    h.t.Send_GangPai(k.v);
    EXPECT_EQ(h.g.TeskInOpNum, k.teskUsed);
    for (long j = 0; j <= 2; ++j) {
      EXPECT_EQ(h.g.custom[0].mj[1 + j].ind, k.meldImages[static_cast<std::size_t>(j)]);
      EXPECT_EQ(h.g.custom[0].mj[1 + j].state, 4);
    }
    CheckedArray<int16_t, 0, 2> p;
    p.fill(0x25);
    h.t.ShowGangPai(k.v, p);
    SeatInfo& me = h.g.custom[0];
    // Three hand tiles join the discard in the kong.
    me.handNum -= 3;
    me.handStart += 3;
    me.sum += 3;
    const int lefts[3] = {24 + 86, 24 + 129, 24 + 172};
    for (long j = 0; j <= 2; ++j) {
      const long img = k.meldImages[static_cast<std::size_t>(j)];
      EXPECT_EQ(h.Geo(img), QRect(lefts[j], 564, 48, 78)) << j;
      EXPECT_EQ(h.Img(img)->ResId(), Res(13));
    }
    EXPECT_EQ(h.Geo(kDiscardImage), QRect(24 + 129, 564 - 18, 45, 60));
    EXPECT_EQ(h.Img(kDiscardImage)->ResId(), Res(13));
    EXPECT_EQ(h.Z(kDiscardImage), h.f.Pic1->children().size() - 1);
    std::vector<long> left;
    for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i) {
      const long img = me.mj[i].ind;
      left.push_back(img);
      const auto [slot, x] = was.at(static_cast<int>(img));
      EXPECT_EQ(h.Img(img)->x(), x + static_cast<int>(i - slot) * 48) << "image " << img;
    }
    EXPECT_EQ(left, k.left);
  }
}

// Send_AnGang marks the slots with state 5. ShowAnGang draws the three meld images with resource
// Res(8) at 45x60, and makes the fourth tile the blinking image, raised over the middle and on
// top. The remaining hand tiles lie at 24 + slot*48, without the Tesk gap.
TEST_F(MeldsTest, ConcealedKongShowsBacksWithTheFourthFaceUp) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int tesk;
    int16_t v;
    int teskUsed;
    std::vector<long> meldImages;
    long fourth;
    std::vector<long> left;
  };
  const Case cases[] = {
      {"no Tesk tile", {0x21, 0x25, 0x25, 0x25, 0x25, 0x29}, 0, 5, 0, {1, 2, 3}, 4, {0, 5}},
      {"three Tesk tiles behind another",
       {0x12, 0x25, 0x25, 0x25, 0x21, 0x25, 0x29},
       4,
       5,
       3,
       {1, 2, 3},
       5,
       {0, 4, 6}},
      {"one Tesk tile",
       {0x25, 0x12, 0x21, 0x25, 0x25, 0x25, 0x29},
       2,
       4,
       1,
       {0, 3, 4},
       5,
       {1, 2, 6}},
      {"four Tesk tiles", {0x25, 0x25, 0x25, 0x25, 0x21, 0x29}, 4, 4, 4, {0, 1, 2}, 3, {4, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable h;
    h.Start();
    h.LayOwnHand(k.hand, k.tesk);
    h.t.Send_AnGang(k.v);
    EXPECT_EQ(h.g.TeskInOpNum, k.teskUsed);
    for (long j = 0; j <= 2; ++j) {
      EXPECT_EQ(h.g.custom[0].mj[1 + j].ind, k.meldImages[static_cast<std::size_t>(j)]);
      EXPECT_EQ(h.g.custom[0].mj[1 + j].state, 5);
    }
    CheckedArray<int16_t, 0, 2> p;
    p.fill(0x25);
    h.t.ShowAnGang(k.v, p);
    SeatInfo& me = h.g.custom[0];
    me.handNum -= 4;
    me.handStart += 3;
    me.sum += 3;
    const int lefts[3] = {24 + 86, 24 + 129, 24 + 172};
    for (long j = 0; j <= 2; ++j) {
      const long img = k.meldImages[static_cast<std::size_t>(j)];
      EXPECT_EQ(h.Geo(img), QRect(lefts[j], 564, 45, 60)) << j;
      EXPECT_EQ(h.Img(img)->ResId(), Res(8));
    }
    // The fourth tile is the remaining 0x25 outside the meld images, for example image 5 when
    // images 1..3 are Tesk tiles.
    EXPECT_EQ(h.g.blinkCardInd, k.fourth);
    EXPECT_EQ(h.Geo(k.fourth), QRect(24 + 129, 564 - 18, 45, 60));
    EXPECT_EQ(h.Img(k.fourth)->ResId(), Res(13));
    EXPECT_EQ(h.Z(k.fourth), h.f.Pic1->children().size() - 1);
    std::vector<long> left;
    for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i) {
      left.push_back(me.mj[i].ind);
      EXPECT_EQ(h.Geo(me.mj[i].ind), QRect(24 + static_cast<int>(i) * 48, 564, 48, 78));  // no gap
    }
    EXPECT_EQ(left, k.left);
  }
}

// Slots 1..3 already hold a peng (state 3, images 51..53) and handStart is 7, so 0x25 sits in slot
// 8 with image 1. Send_BuGang moves that image into slot 4 with state 6 and leaves sum at 6.
// DelHandTile then closes the hand: images 2 and 3 shift from slots 9 and 10 to 8 and 9.
TEST_F(MeldsTest, AddedKongTakesTheTileOutOfTheHand) {
  SeatInfo& me = g.custom[0];
  for (long j = 1; j <= 3; ++j) me.mj[j] = MjSlot{3, 0x25, static_cast<int16_t>(50 + j), 0};
  me.sum = 6;
  me.handStart = 7;
  LayOwnHand({0x21, 0x25, 0x29, 0x41}, 0);
  t.Send_BuGang(8);
  EXPECT_EQ(me.mj[4].state, 6);
  EXPECT_EQ(me.mj[4].ind, 1);
  EXPECT_EQ(me.sum, 6);
  t.DelHandTile(8);
  me.handNum -= 1;
  EXPECT_EQ(g.blinkCardInd, 1);
  EXPECT_EQ(t.lastOutCard, 0x25);
  EXPECT_EQ(OwnCodes(), (std::vector<int>{0x21, 0x29, 0x41}));
  EXPECT_EQ(Img(2)->pos(), QPoint(24 + 8 * 48 + 24, 564));
  EXPECT_EQ(Img(3)->pos(), QPoint(24 + 9 * 48 + 24, 564));
  EXPECT_EQ(Img(0)->pos(), QPoint(24 + 7 * 48 + 24, 564));
}

TEST_F(MeldsTest, SmallScreenMeldStepAndRaisedFourthTile) {
  // 0.78125 = 800/1024. Cards become 48 * 0.78125 = 37.5, rounded to 38, and 78 * 0.78125 =
  // 60.9375, rounded to 61. The discard is 45x60 scaled to 35x47, raised to 564 - 14.0625, about
  // 550.
  s.ScaleX = s.ScaleY = 0.78125f;
  LayOwnHand({0x21, 0x25, 0x25, 0x25, 0x29}, 0);
  DiscardAtCentre(0x25);
  t.Send_GangPai(5);
  CheckedArray<int16_t, 0, 2> p;
  p.fill(0x25);
  t.ShowGangPai(5, p);
  // Steps of 33.4375 pixels from the row origin; the fourth 14.0625 higher.
  EXPECT_EQ(Img(1)->x(), 91);
  EXPECT_EQ(Img(2)->x(), 124);
  EXPECT_EQ(Img(3)->x(), 158);
  EXPECT_EQ(Geo(kDiscardImage), QRect(124, 550, 35, 47));
  EXPECT_EQ(t.CardW[0], 38);
  EXPECT_EQ(t.CardH[0], 61);
  // Image 0 started at slot 4 with the gap; the three tiles leaving it shift it by 3 * 38.
  EXPECT_EQ(Img(0)->x(), 24 + 4 * 48 + 24 + 3 * 38);  // moved three small hand widths
}

// Slot 18 is rejected with a RunTimeError that propagates out of DelHandTile, and a meld count of
// 18 makes both the peng request and its display throw.
TEST_F(MeldsTest, ASlotOutsideTheSeatRecordReachesTheCaller) {
  LayOwnHand({0x21, 0x25}, 0);
  EXPECT_THROW(t.DelHandTile(18), RunTimeError);
  g.custom[0].sum = 18;  // the meld would pass the last slot
  CheckedArray<int16_t, 0, 2> p;
  EXPECT_THROW(t.Send_PengPai(0x25), RunTimeError);
  EXPECT_THROW(t.ShowPengPai(p), RunTimeError);
}

}  // namespace
}  // namespace qv::test
