// A cigarette order placed during a hand goes out with the hand's fourth
// total (message 9), once, whether the hand was won or drawn.
#include <gtest/gtest.h>

#include "claims/settle_fixture.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

std::vector<msg::ChipCmd> Orders(const std::vector<msg::ChipCmd>& chips) {
  std::vector<msg::ChipCmd> out;
  for (const msg::ChipCmd& c : chips)
    if (c.kind == 2) out.push_back(c);
  return out;
}

TEST(DeferredOrder, TheOrderOfAHandGoesOutWithItsFourthTotal) {
  struct Case {
    const char* what;
    int64_t totals[4];  // seat bits 1, 2, 4, 8
  };
  const Case cases[] = {
      {"won hand", {100, -100, 0, 0}},
      {"drawn hand", {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BetTable t;
    t.Price(200);
    t.Gold(100000 + 200);
    t.Dispatch(ServerFrame(CMD_CONTINUE, 4, 0, {0, 0, 0, 2}));  // the hand starts
    BetTable::Click(t.b.Img_buy_bt);
    ASSERT_FALSE(t.f.Pic_buy->isHidden());
    BetTable::Type(t.b.Txt_buy_num, QStringLiteral("7"));
    BetTable::Click(t.b.Img_buy_buy_bt);
    ASSERT_TRUE(Orders(t.SentChips()).empty()) << "the order waits for the hand's end";

    const int bits[4] = {1, 2, 4, 8};
    for (int i = 0; i < 3; ++i) t.Dispatch(SettleFrame(bits[i], k.totals[i]));
    EXPECT_TRUE(Orders(t.SentChips()).empty()) << "not before the fourth total";
    t.Dispatch(SettleFrame(bits[3], k.totals[3]));
    ASSERT_FALSE(t.ender.ended) << t.ender.reason;
    const auto orders = Orders(t.SentChips());
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].a, 3) << "cigarettes";
    EXPECT_EQ(orders[0].b, 7);

    // The next hand's totals find no order left.
    for (int i = 0; i < 4; ++i) t.Dispatch(SettleFrame(bits[i], k.totals[i]));
    EXPECT_TRUE(Orders(t.SentChips()).empty());
  }
}

}  // namespace
}  // namespace qv::test
