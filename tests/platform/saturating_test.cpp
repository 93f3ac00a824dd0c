/*
 * Checks that sums, differences, products, negation and increments stop at the type's bounds
 * instead of wrapping, for signed and unsigned types. It also checks that casts between integer
 * types and from doubles keep in-range values, clamp the rest and turn NaN into 0.
 */
#include "platform/saturating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

TEST(Saturating, SumsDifferencesAndProductsStopAtTheBounds) {
  struct Case {
    int32_t a, b, sum, difference, product;
  };
  // Each row holds the clamped a+b, a-b and a*b. For example, kMin32 * -1 would be 2^31, one past
  // kMax32, so the product stops at kMax32. kMin32 - kMax32 falls below kMin32 and stops there.
  const Case cases[] = {
      {5, 7, 12, -2, 35},
      {kMax32, 1, kMax32, kMax32 - 1, kMax32},
      {kMin32, -1, kMin32, kMin32 + 1, kMax32},
      {kMin32, 1, kMin32 + 1, kMin32, kMin32},
      {kMax32, -1, kMax32 - 1, kMax32, -kMax32},
      {0, kMin32, kMin32, kMax32, 0},
      {kMax32, kMax32, kMax32, 0, kMax32},
      {kMin32, kMax32, -1, kMin32, kMin32},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << ", " << k.b);
    EXPECT_EQ(SaturatingAdd(k.a, k.b), k.sum);
    EXPECT_EQ(SaturatingSub(k.a, k.b), k.difference);
    EXPECT_EQ(SaturatingMul(k.a, k.b), k.product);
  }
  // -kMin32 would be 2^31, which int32 cannot hold, so negation gives kMax32.
  EXPECT_EQ(SaturatingNegate(kMin32), kMax32);
  EXPECT_EQ(SaturatingNegate(int32_t{-5}), 5);
  // Unsigned results stop at 0 below and at the all-ones value above rather than wrapping.
  EXPECT_EQ(SaturatingSub(uint32_t{3}, uint32_t{5}), 0u);
  EXPECT_EQ(SaturatingAdd(uint32_t{0xFFFFFFFF}, uint32_t{1}), 0xFFFFFFFFu);
  // Starting one below the maximum, the first increment reaches kMax32 and the second leaves it
  // there.
  int32_t count = kMax32 - 1;
  SaturatingIncrement(count);
  SaturatingIncrement(count);
  EXPECT_EQ(count, kMax32);
}

TEST(Saturating, CastsKeepInRangeValuesAndStopOthersAtTheBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SaturatedCast<int32_t>(int64_t{1} << 40), kMax32);
  EXPECT_EQ(SaturatedCast<int32_t>(-(int64_t{1} << 40)), kMin32);
  EXPECT_EQ(SaturatedCast<int32_t>(int64_t{-7}), -7);
  EXPECT_EQ(SaturatedCast<uint32_t>(int64_t{-7}), 0u);
  EXPECT_EQ(SaturatedCast<int32_t>(uint64_t{0xFFFFFFFFFFFFFFFF}), kMax32);
  EXPECT_EQ(SaturatedCast<int64_t>(uint64_t{0xFFFFFFFFFFFFFFFF}), kMax64);
  // Doubles truncate toward zero inside the range.
  EXPECT_EQ(SaturatedCast<int32_t>(-2.9), -2);
  // 2147483647.9 truncates to kMax32 itself, while 2147483648.0 is 2^31, one past it, and is
  // clamped.
  EXPECT_EQ(SaturatedCast<int32_t>(2147483647.9), kMax32);
  EXPECT_EQ(SaturatedCast<int32_t>(2147483648.0), kMax32);
  EXPECT_EQ(SaturatedCast<int32_t>(-2147483648.9), kMin32);
  // 2^63 as a double is one past kMax64 and clamps, while its negative is exactly kMin64 and in
  // range.
  EXPECT_EQ(SaturatedCast<int64_t>(9223372036854775808.0), kMax64);
  EXPECT_EQ(SaturatedCast<int64_t>(-9223372036854775808.0), kMin64);
  // 2^63 - 1024 is the largest double below 2^63, so it lies in range and must come back exact.
  EXPECT_EQ(SaturatedCast<int64_t>(9223372036854774784.0), 9223372036854774784);
  EXPECT_EQ(SaturatedCast<uint64_t>(18446744073709551616.0), UINT64_MAX);
  EXPECT_EQ(SaturatedCast<uint64_t>(-0.5), 0u);
  EXPECT_EQ(SaturatedCast<int32_t>(inf), kMax32);
  EXPECT_EQ(SaturatedCast<int32_t>(-inf), kMin32);
  // NaN lies nowhere in the range and maps to 0.
  EXPECT_EQ(SaturatedCast<int32_t>(nan), 0);
  EXPECT_EQ(SaturatedCast<int16_t>(1e300), INT16_MAX);
}

}  // namespace
}  // namespace qv
