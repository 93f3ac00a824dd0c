// The table restore frame: which bytes carry the seat, the counts and the
// entries, how an entry's kind is read, and encoding back to the same bytes.
#include <gtest/gtest.h>

#include "frame_bytes.h"
#include "platform/run_time_error.h"
#include "protocol/received_restore.h"

namespace qv::test {
namespace {

using msg::TableRestore;
using Codes = std::vector<uint8_t>;

TEST(TableRestore, HeaderFieldsAreTheLowBytesOfTheirWords) {
  // The high bytes 10 and 14 of the two counts' words are not part of them.
  const TableRestore m = TableRestore::Decode(
      FrameOf({{3, 40}, {6, 0x14}, {7, 9}, {10, 1}, {11, 57}, {14, 2}, {15, 4}}));
  EXPECT_EQ(m.head.id, 40);
  EXPECT_EQ(m.head.seat & 0x0F, 4);
  EXPECT_EQ(m.discards(), 9);
  EXPECT_EQ(m.headCount(), 57);
  EXPECT_EQ(m.tailCount(), 4);
}

TEST(TableRestore, KindsAreReadByTheirHighNibbleInBodyOrder) {
  struct Case {
    const char* name;
    Bytes bytes;
    Codes exposed, concealed;
  };
  const Case cases[] = {
      {"a peng then two concealed",
       {{16, 0x20},
        {17, 0x13},
        {18, 0x20},
        {19, 0x13},
        {20, 0x20},
        {21, 0x13},
        {22, 0x10},
        {23, 0x45},
        {24, 0x10},
        {25, 0x21}},
       {0x13, 0x13, 0x13},
       {0x45, 0x21}},
      {"low nibble ignored", {{16, 0x2F}, {17, 0x15}, {18, 0x1C}, {19, 0x81}}, {0x15}, {0x81}},
      {"other nibbles carry no tile",
       {{16, 0x00},
        {17, 0x11},
        {18, 0x30},
        {19, 0x12},
        {20, 0xF1},
        {21, 0x13},
        {22, 0x10},
        {23, 0x14}},
       {},
       {0x14}},
      {"the last entry at 62..63 counts, 64 on does not",
       {{62, 0x20}, {63, 0x49}, {64, 0x10}, {65, 0x41}},
       {0x49},
       {}},
      {"concealed and exposed mixed keep their order",
       {{16, 0x10},
        {17, 0x29},
        {18, 0x20},
        {19, 0x81},
        {20, 0x10},
        {21, 0x11},
        {22, 0x20},
        {23, 0x82}},
       {0x81, 0x82},
       {0x29, 0x11}},
  };
  for (const Case& c : cases) {
    const TableRestore m = TableRestore::Decode(FrameOf(c.bytes));
    EXPECT_EQ(m.Exposed(), c.exposed) << c.name;
    EXPECT_EQ(m.Concealed(), c.concealed) << c.name;
  }
}

TEST(TableRestore, EncodeGivesBackTheDecodedBytes) {
  Bytes bytes = {{3, 40}, {6, 8}, {7, 12}, {11, 70}, {15, 3}, {260, 1}, {261, 2}};
  for (long i = 0; i < msg::kRestoreEntries; ++i) {
    bytes.push_back({16 + 2 * i, static_cast<uint8_t>(i % 2 ? 0x10 : 0x20)});
    bytes.push_back({17 + 2 * i, static_cast<uint8_t>(0x11 + i)});
  }
  const Frame f = FrameOf(bytes);
  Frame back = TableRestore::Decode(f).Encode();
  // The sequence bytes belong to the sender, not to the message.
  back[260] = 1;
  back[261] = 2;
  EXPECT_EQ(FirstDifference(f, back), -1);
}

TEST(TableRestore, AFullBodyIsKeptAsSentAndEntriesTrapPastTheTable) {
  Frame f;
  f.fill(0x1F);  // every entry concealed: more than a well-formed body holds
  const TableRestore m = TableRestore::Decode(f);
  EXPECT_EQ(m.Concealed().size(), 24u);
  EXPECT_TRUE(m.Exposed().empty());
  EXPECT_EQ(m.discards(), 0x1F);
  EXPECT_THROW(m.kinds[msg::kRestoreEntries], RunTimeError);
  EXPECT_THROW(m.codes[-1], RunTimeError);
}

}  // namespace
}  // namespace qv::test
