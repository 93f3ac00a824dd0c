// The props frames' bytes, as the plug-in and the server must both read them.
#include "protocol/prop_frames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

namespace pf = propframe;

TEST(PropFrames, ScoreGoldAndChestsInSeatBitOrder) {
  pf::Score s;
  s.gold = {0x01020304, -2, 500, 0};
  s.chest = {true, false, true, false};
  const pf::Bytes f = s.Encode();
  // Bytes 2 and 3, read as a big-endian word, must give 46.
  EXPECT_EQ(f[2] << 8 | f[3], 46);
  // Four signed 32-bit golds, little-endian, from byte 16, where -2 is FE FF FF FF and 500 is F4
  // 01. Then one byte per chest from 32.
  const uint8_t expected[] = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xF4, 0x01,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 1,    0,    1,    0};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(f[16 + i], expected[i]) << "byte " << 16 + i;
  // Everything after the last chest byte, 35, must be zero.
  for (int i = 36; i < 272; ++i) ASSERT_EQ(f[i], 0) << "byte " << i;
  const pf::Score back = pf::Score::Decode(f);
  EXPECT_EQ(back.gold, s.gold);
  EXPECT_EQ(back.chest, s.chest);
}

TEST(PropFrames, ActionCarriesSeatAndWholeWord) {
  // The seat goes in byte 6 and the action word in bytes 8..9; decoding must give back the whole
  // word.
  const pf::Bytes f = pf::Action{8, pf::kPropCigaretteGift}.Encode();
  EXPECT_EQ(f[3], 45);
  EXPECT_EQ(f[6], 8);
  EXPECT_EQ(f[8], 0x04);
  EXPECT_EQ(f[9], 0x08);
  EXPECT_EQ(pf::Action::Decode(f).action, pf::kPropCigaretteGift);
  EXPECT_EQ(pf::Action::Decode(pf::Action{1, pf::kPropChestOpen}.Encode()).action, 0x0010);
}

TEST(PropFrames, NoticeTextStaysInItsTwoHundredBytes) {
  // 300 bytes of text are cut to the 200-byte field 16..215, and byte 216 stays 0.
  const pf::Bytes f = pf::Notice{pf::kNoticeLabel, std::string(300, 'x')}.Encode();
  EXPECT_EQ(f[3], 44);
  EXPECT_EQ(f[9], 1);
  EXPECT_EQ(f[215], 'x');
  EXPECT_EQ(f[216], 0) << "the text ends at byte 215";
  // A frame with no 0 byte in its text still decodes to 200 bytes.
  pf::Bytes full{};
  // With no 0 byte anywhere, decoding stops at the field's 200 bytes.
  full.fill(0x41);
  EXPECT_EQ(pf::Notice::Decode(full).textGbk.size(), 200u);
  EXPECT_EQ(pf::Notice::Decode(pf::Notice{0, "ab"}.Encode()).textGbk, "ab");
}

}  // namespace
}  // namespace qv
