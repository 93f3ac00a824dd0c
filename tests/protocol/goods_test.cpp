// The goods messages 85 and 86 as received, and the cigarette order 93 as sent.
#include <gtest/gtest.h>

#include "frame_bytes.h"
#include "protocol/received_goods.h"

namespace qv::test {
namespace {

using namespace qv::msg;

// The id is at byte 3 and the count at 16, then 6-byte entries from byte 17: a 2-byte id and a
// 4-byte num, both little-endian. Entry 1 is id 3 with 0x2710 = 10000; entry 2 is 0x0101 = 257
// with FF FF FF FF = -1.
TEST(GoodsMessages, FullListEntriesAreSixBytesFromByte17) {
  const Frame f = FrameOf({{3, 85},
                           {16, 2},
                           {17, 3},
                           {18, 0},
                           {19, 0x10},
                           {20, 0x27},
                           {21, 0},
                           {22, 0},  // 3: 10000
                           {23, 0x01},
                           {24, 0x01},
                           {25, 0xFF},
                           {26, 0xFF},
                           {27, 0xFF},
                           {28, 0xFF}});
  const GoodsList m = GoodsList::Decode(f);
  EXPECT_EQ(m.count, 2);
  ASSERT_EQ(m.entries.size(), 2u);
  EXPECT_EQ(m.entries[0].id, 3);
  EXPECT_EQ(m.entries[0].num, 10000);
  EXPECT_EQ(m.entries[1].id, 257);
  EXPECT_EQ(m.entries[1].num, -1);
  // Encoding the decoded list must give back the same frame; on a mismatch the first differing
  // offset is printed.
  EXPECT_TRUE(SameBytes(m.Encode(), f)) << FirstDifference(m.Encode(), f);
}

TEST(GoodsMessages, AListCountPastTheFrameReadsTheFortyTwoEntriesThatFit) {
  Frame f;
  f.fill(0xEE);
  f[3] = 85;
  // Counts of 42, 43 and 255 are all kept as sent, while the entries stop at the 42 that fit.
  for (int count : {42, 43, 255}) {
    f[16] = static_cast<uint8_t>(count);
    const GoodsList m = GoodsList::Decode(f);
    EXPECT_EQ(m.count, count);
    ASSERT_EQ(m.entries.size(), 42u) << count;
  }
  // The last entry ends at byte 268.
  f[16] = 42;
  // Entry 42 starts at 17 + 41 * 6 = 263: its id is at 263..264 and its num at 265..268.
  f[263] = 0x34;
  f[264] = 0x12;
  // Clears the num bytes left at 0xEE by the fill, so that the num reads as 9.
  for (long k = 265; k <= 268; ++k) f[k] = 0;
  f[265] = 9;
  const GoodsList m = GoodsList::Decode(f);
  EXPECT_EQ(m.entries.back().id, 0x1234);
  EXPECT_EQ(m.entries.back().num, 9);
}

TEST(GoodsMessages, OneChangedEntry) {
  // Message 86 holds one entry from byte 16: id 3 in bytes 16..17, and 0x01F4 = 500 in bytes
  // 18..19.
  const Frame f = FrameOf({{3, 86}, {16, 3}, {17, 0}, {18, 0xF4}, {19, 0x01}});
  const GoodsChange m = GoodsChange::Decode(f);
  EXPECT_EQ(m.entry.id, 3);
  EXPECT_EQ(m.entry.num, 500);
  EXPECT_TRUE(SameBytes(m.Encode(), f));
}

// Traced from the cases: kind goes in byte 16, a in 17..20 and b in 21..24, little-endian;
// 0x7FFFFFFF ends in 0x7F at byte 24. The expected frames leave the other header bytes zero.
TEST(GoodsMessages, ChipOrderCarriesNoSeatTokenOrSequence) {
  struct Case {
    ChipCmd cmd;
    Bytes bytes;
  } cases[] = {
      {{2, 3, 500}, {{3, 93}, {16, 2}, {17, 3}, {21, 0xF4}, {22, 0x01}}},
      {{3, 3, 1}, {{3, 93}, {16, 3}, {17, 3}, {21, 1}}},
      {{3, 0x01020304, 0x7FFFFFFF},
       {{3, 93},
        {16, 3},
        {17, 4},
        {18, 3},
        {19, 2},
        {20, 1},
        {21, 0xFF},
        {22, 0xFF},
        {23, 0xFF},
        {24, 0x7F}}},
  };
  for (const Case& k : cases) {
    const Frame f = k.cmd.Encode();
    EXPECT_TRUE(SameBytes(f, FrameOf(k.bytes)))
        << "kind " << int{k.cmd.kind} << " differs at " << FirstDifference(f, FrameOf(k.bytes));
    const ChipCmd back = ChipCmd::Decode(f);
    EXPECT_EQ(back.kind, k.cmd.kind);
    EXPECT_EQ(back.a, k.cmd.a);
    EXPECT_EQ(back.b, k.cmd.b);
  }
}

}  // namespace
}  // namespace qv::test
