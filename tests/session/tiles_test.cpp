/*
 * Checks the seat-bit helpers, the relative seat, the tile sort and the tile picture index against
 * fixed tables of inputs and expected results.
 */
#include "game/tiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/run_time_error.h"

namespace qv {
namespace {

TEST(SeatBits, GetBitIndex) {
  // Each expected value is the position of the highest set bit, so 6 and 4 both give 2 and 255
  // gives 7; 0 gives 0, the same as 1.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1},  {3, 1},  {4, 2},
                                       {6, 2}, {8, 3}, {12, 3}, {255, 7}};
  for (auto [in, out] : cases) EXPECT_EQ(GetBitIndex(static_cast<uint8_t>(in)), out) << in;
}

TEST(SeatBits, GetBitValue) {
  // Values 0 to 14 give the power of two, and -2 gives 1; the test requires 15 to throw.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {3, 8}, {-2, 1}, {14, 16384}};
  for (auto [in, out] : cases) EXPECT_EQ(GetBitValue(static_cast<int16_t>(in)), out) << in;
  EXPECT_THROW(GetBitValue(15), RunTimeError);
}

TEST(SeatBits, RoundTripAndRelativeSeats) {
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(GetBitIndex(static_cast<uint8_t>(GetBitValue(i))), i);
  // Own seat index 2: seat 2 is self, seat 1 left, seat 0 top, seat 3 right.
  EXPECT_EQ(RelativeSeat(2, 2), 0);
  EXPECT_EQ(RelativeSeat(2, 1), 1);
  EXPECT_EQ(RelativeSeat(2, 0), 2);
  EXPECT_EQ(RelativeSeat(2, 3), 3);
}

TEST(TileOrder, DotsCharactersBambooHonours) {
  // Tiles sort by the high nibble of the low byte, 8 first and 1 last, and by the low nibble
  // rising within it, so 0x81 comes before 0x89.
  std::vector<int16_t> codes = {0x11, 0x89, 0x21, 0x81, 0x41};
  SortCardArray(codes.data(), 5);
  EXPECT_EQ(codes, (std::vector<int16_t>{0x81, 0x89, 0x41, 0x21, 0x11}));
}

TEST(TileOrder, FlagBitsDoNotDisturbAndStay) {
  // Only the low byte sets the order and the 0x2000 bits move with their tile: 0x2047 leads, 0x21
  // comes before 0x2025 by rank, and 0 sorts last.
  std::vector<int16_t> codes = {0x2025, 0x21, 0x0, 0x2047};
  SortCardArray(codes.data(), 4);
  EXPECT_EQ(codes, (std::vector<int16_t>{0x2047, 0x21, 0x2025, 0x0}));
}

TEST(TileOrder, CountOfOneOrLessLeavesTheArray) {
  // With a count of 1 or 0 the second element is never touched.
  std::vector<int16_t> codes = {0x11, 0x81};
  SortCardArray(codes.data(), 1);
  SortCardArray(codes.data(), 0);
  EXPECT_EQ(codes, (std::vector<int16_t>{0x11, 0x81}));
}

TEST(TilePictures, IndexByViewSuitAndRank) {
  // Each view has 36 pictures, suits 1, 2, 4 and 8 take blocks of 9, and rank r is at r-1: view 4
  // with 0x89 gives 144+27+8 = 179.
  EXPECT_EQ(TilePictureIndex(0, 0x11), 0);
  EXPECT_EQ(TilePictureIndex(0, 0x29), 17);
  EXPECT_EQ(TilePictureIndex(4, 0x89), 179);
  EXPECT_EQ(TilePictureIndex(2, 0x2045), 72 + 18 + 4);
}

}  // namespace
}  // namespace qv
