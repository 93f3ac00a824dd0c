// Message 91/92's amount: a double on our side, eight unsigned bytes on the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "protocol/match_frames.h"
#include "protocol/text_fields.h"

namespace qv {
namespace {

uint64_t AmountBytes(double amount) {
  MatchCoins91 m;
  m.amount = amount;
  return ReadLE(m.Encode(), 17, 8);
}

TEST(MatchCoins, AnAmountOutsideTheFieldIsSaturated) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double amount;
    uint64_t bytes;
  } cases[] = {
      {0, 0},
      {5000, 5000},
      {5000.9, 5000},
      {-1, 0},
      {-kInf, 0},
      {std::nan(""), 0},
      {9007199254740992.0, 9007199254740992ULL},
      {18446744073709549568.0, 18446744073709549568ULL},  // the largest double below 2^64
      {18446744073709551616.0, UINT64_MAX},               // 2^64
      {1e30, UINT64_MAX},
      {kInf, UINT64_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountBytes(c.amount), c.bytes) << c.amount;
}

// Eight bytes of 0xFF read as 2^64 (the double rounds up) and go back out as
// the same eight bytes.
TEST(MatchCoins, TheLargestAmountReadGoesBackOutUnchanged) {
  MatchCoins91 m;
  m.msgId = 92;
  Frame f = m.Encode();
  for (long k = 17; k <= 24; ++k) f[k] = 0xFF;
  const MatchCoins91 back = MatchCoins91::Decode(f);
  EXPECT_EQ(back.amount, 18446744073709551616.0);
  EXPECT_EQ(ReadLE(back.Encode(), 17, 8), UINT64_MAX);
}

}  // namespace
}  // namespace qv
