/*
 * Exercises the table's hand helpers on GameState's per-seat slot records. SortHandCard reorders
 * tile codes inside a slot range while each slot keeps its image index, and redrawn images are
 * read back through ResId. Fill seeds consecutive slots with codes and images 10 upward, and Codes
 * reads the codes back. The last tests cover picture setting, own-hand lookups and the table
 * multiplier.
 */
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

class HandHelpersTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();

  void SetUp() override { fx.c().media.InitImageRes(); }
  // Fills seat's slots from `first` with codes and images 10, 11, ...
  void Fill(int seat, int first, std::vector<int16_t> codes) {
    for (std::size_t k = 0; k < codes.size(); ++k) {
      g.custom[seat].mj[first + static_cast<long>(k)].pai = codes[k];
      g.custom[seat].mj[first + static_cast<long>(k)].ind = static_cast<int16_t>(10 + k);
    }
  }
  std::vector<int16_t> Codes(int seat, int from, int to) {
    std::vector<int16_t> out;
    for (int k = from; k <= to; ++k) out.push_back(g.custom[seat].mj[k].pai);
    return out;
  }
  int Shown(int image) { return fx.c().mainForm->MJ_Image[image]->ResId(); }
};

TEST_F(HandHelpersTest, OwnSortKeepsTheStoodTilesInPlace) {
  g.custom[0].handStart = 4;
  g.firstFourNum[0] = 2;
  Fill(0, 4, {0x11, 0x12, 0x13, 0x81, 0x41, 0x21, 0x82, 0x11, 0x42, 0x22, 0x83, 0x14, 0x89});
  // With firstFourNum 2, slots 4 and 5 stay put. Slots 6 to 16 are sorted into groups 0x8x, 0x4x,
  // 0x2x, 0x1x, each group ascending.
  fx.c().table.SortHandCard(0, 13, 0);
  EXPECT_EQ(Codes(0, 4, 5), (std::vector<int16_t>{0x11, 0x12}));
  EXPECT_EQ(Codes(0, 6, 16), (std::vector<int16_t>{0x81, 0x82, 0x83, 0x89, 0x41, 0x42, 0x21, 0x22,
                                                   0x11, 0x13, 0x14}));
  // Images stay in their slots and show the new faces in the own-hand view.
  EXPECT_EQ(g.custom[0].mj[6].ind, 12);
  EXPECT_EQ(Shown(12), 201 + 4 * 36 + 27);  // 0x81 in view 4
  EXPECT_EQ(Shown(10), 0);                  // protected slot not redrawn
}

TEST_F(HandHelpersTest, ModeOneFreesOneStoodSlotForTheOwnSeat) {
  g.custom[0].handStart = 4;
  g.firstFourNum[0] = 2;
  Fill(0, 4, {0x11, 0x81, 0x11, 0x81});
  // Mode 1 protects one slot fewer for the own seat. Slot 4 stays and slots 5 to 7 sort, so {0x81,
  // 0x11, 0x81} becomes {0x81, 0x81, 0x11}.
  fx.c().table.SortHandCard(0, 4, 1);
  EXPECT_EQ(Codes(0, 4, 7), (std::vector<int16_t>{0x11, 0x81, 0x81, 0x11}));
}

TEST_F(HandHelpersTest, OtherSeatsCountOnlyTheSlotsAfterTheProtectedOnes) {
  g.custom[1].handStart = 4;
  g.firstFourNum[1] = 2;
  Fill(1, 4, {0x11, 0x11, 0x11, 0x81, 0x41, 0x21, 0x89, 0x11});
  fx.c().table.SortHandCard(1, 5, 1);  // slots 6..10
  EXPECT_EQ(Codes(1, 4, 11),
            (std::vector<int16_t>{0x11, 0x11, 0x81, 0x89, 0x41, 0x21, 0x11, 0x11}));
  EXPECT_EQ(Shown(12), 201 + 36 + 27);  // 0x81 in the left view
  Fill(1, 4, {0x11, 0x11, 0x11, 0x81, 0x41, 0x21, 0x89, 0x11});
  // For another seat, mode 0 starts at handStart, so only slots 4 to 8 sort and the 0x89 at slot
  // 10 is not reached.
  fx.c().table.SortHandCard(1, 5, 0);  // slots 4..8
  EXPECT_EQ(Codes(1, 4, 8), (std::vector<int16_t>{0x81, 0x41, 0x11, 0x11, 0x11}));
}

TEST_F(HandHelpersTest, WithAWildTileOnlyChangedOwnSlotsAreRedrawn) {
  g.custom[0].handStart = 4;
  // With TurnTileState set, the sorted order {0x81, 0x41, 0x11} leaves slot 4 unchanged, so only
  // images 11 and 12 get a picture.
  g.TurnTileState = 0x15;
  Fill(0, 4, {0x81, 0x11, 0x41});
  fx.c().table.SortHandCard(0, 3, 0);
  EXPECT_EQ(Shown(10), 0);  // 0x81 stayed first
  EXPECT_NE(Shown(11), 0);
  EXPECT_NE(Shown(12), 0);
}

TEST_F(HandHelpersTest, SlotsOutsideTheRecordFail) {
  g.custom[0].handStart = 16;
  // Slot 16 onward and seat 4 both fall outside the per-seat records and throw.
  EXPECT_THROW(fx.c().table.SortHandCard(0, 4, 0), RunTimeError);
  EXPECT_THROW(fx.c().table.SortHandCard(4, 1, 0), RunTimeError);
}

TEST_F(HandHelpersTest, SetTilePictureFiltersIndexesAndShows) {
  // Image 136 and tile 180 are ignored without a throw. Tile 5 shows picture 201 + 5 = 206 and
  // unhides the image, while image -1 throws.
  fx.c().table.SetTilePicture(136, 0);
  fx.c().table.SetTilePicture(0, 180);
  EXPECT_EQ(Shown(0), 0);
  fx.c().table.SetTilePicture(0, 5);
  EXPECT_EQ(Shown(0), 206);
  EXPECT_FALSE(fx.c().mainForm->MJ_Image[0]->isHidden());
  EXPECT_THROW(fx.c().table.SetTilePicture(-1, 5), RunTimeError);
}

TEST_F(HandHelpersTest, OwnHandLookups) {
  g.custom[0].handStart = 4;
  g.custom[0].handNum = 3;
  Fill(0, 4, {0x11, 0x12, 0x13, 0x14});  // images 10..13, only 10..12 in the hand
  // Image 11 sits at slot 5. Image 13 sits at slot 7, past handStart + handNum, so it is not
  // found.
  EXPECT_EQ(fx.c().table.FindOwnHandImage(11), 5);
  EXPECT_TRUE(fx.c().table.IsOwnHandImage(12));
  EXPECT_EQ(fx.c().table.FindOwnHandImage(13), -1);
  EXPECT_FALSE(fx.c().table.IsOwnHandImage(13));
}

TEST_F(HandHelpersTest, TableMultiplierIsTheSmallestPositive) {
  struct Case {
    int32_t v[4];
    int32_t expect;
  } cases[] = {{{0, 3, 2, 0}, 2}, {{5, 0, 0, 0}, 5}, {{0, 0, 0, 0}, 0}, {{-1, 4, 6, 0}, 4}};
  for (const Case& k : cases) {
    for (int i = 0; i < 4; ++i) g.SeatBeishu[i] = k.v[i];
    // The result is the smallest positive multiplier: {-1, 4, 6, 0} gives 4, and all zeros give 0.
    EXPECT_EQ(fx.c().table.GetTableBeishu(), k.expect);
  }
}

}  // namespace
}  // namespace qv::test
