// A spectator's bet strip and purchase dialog answer its clicks as a
// player's do: 下注 sends the bet, 买 opens the dialog, and buying sends the
// order.
#include <gtest/gtest.h>

#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

class WatcherBets : public ::testing::TestWithParam<bool>, public BetTable {
 protected:
  // The one frame sent since the last look: message 93 of this kind with
  // goods 3 and this count, every other byte 0.
  void ExpectOneChipFrame(int kind, int count) {
    const std::vector<QByteArray> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    const Frame frame = ToFrame(sent[0]);
    for (long k = 0; k < kFrameSize; ++k) {
      const int want = k == 3 ? 93 : k == 16 ? kind : k == 17 ? 3 : k == 21 ? count : 0;
      EXPECT_EQ(frame[k], want) << "byte " << k;
    }
  }
};

TEST_P(WatcherBets, BetAndBuyClicksSendTheirFrames) {
  g().isWatching = GetParam();
  Price(200);
  Gold(1300);  // 1100 to spend: 5 cigarettes at most
  Own({{3, 10}});
  shop.g_start_buy_flg = false;  // between hands: a purchase goes out at once
  Sent();

  Edit(b.Txt_chip, QStringLiteral("4"));
  Click(b.Img_chip_bt);  // 下注
  ExpectOneChipFrame(3, 4);
  EXPECT_FALSE(b.Img_chip_bt->isEnabled());

  ASSERT_TRUE(f.Pic_buy->isHidden());
  Click(b.Img_buy_bt);  // 买
  ASSERT_FALSE(f.Pic_buy->isHidden());
  Type(b.Txt_buy_num, QStringLiteral("5"));
  Click(b.Img_buy_buy_bt);
  ExpectOneChipFrame(2, 5);
}

INSTANTIATE_TEST_SUITE_P(PlayingOrWatching, WatcherBets, ::testing::Bool());

}  // namespace
}  // namespace qv::test
