/*
 * Runs the checked containers and conversions against their limits: indexes outside the declared
 * range, overflowing conversions, and RunAtBoundary, which swallows ProgramEnded and passes any
 * other RunTimeError's message to a handler.
 */
#include "platform/checked.h"

#include <gtest/gtest.h>

#include "platform/event_boundary.h"

namespace qv {
namespace {

TEST(CheckedArray, HonoursItsBounds) {
  // Bounds are inclusive, 1 to 3, so the size is 3; indexes 0, 4 and -1 each throw
  // SubscriptOutOfRange, and ADD_FAILURE is reached only if one does not.
  CheckedArray<int, 1, 3> a;
  a[1] = 5;
  a[3] = 7;
  EXPECT_EQ(a[1], 5);
  EXPECT_EQ(a.size(), 3);
  for (long bad : {0L, 4L, -1L}) {
    try {
      a[bad] = 1;
      ADD_FAILURE() << bad;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), ErrNo::SubscriptOutOfRange);
    }
  }
}

TEST(CheckedVector, HonoursItsSize) {
  CheckedVector<uint8_t> v(4);
  v[3] = 1;
  EXPECT_THROW(v[4], RunTimeError);
  EXPECT_THROW(v[-1], RunTimeError);
}

TEST(CheckedBytes, StartsZeroedAndHonoursItsSize) {
  // Large enough to come from fresh pages, small enough to come from the heap.
  for (std::size_t n : {std::size_t(4), std::size_t(1) << 18}) {
    // Both 4 and 262144 bytes start zeroed at each end; index n and index -1 are out of range.
    CheckedBytes b(n);
    EXPECT_EQ(b.size(), n);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[static_cast<long>(n) - 1], 0);
    b[static_cast<long>(n) - 1] = 7;
    EXPECT_EQ(b[static_cast<long>(n) - 1], 7);
    EXPECT_THROW(b[static_cast<long>(n)], RunTimeError);
    EXPECT_THROW(b[-1], RunTimeError);
  }
  CheckedBytes moved = CheckedBytes(8);
  moved[7] = 1;
  CheckedBytes into(2);
  // Move assignment takes over the eight-byte buffer's size and its contents.
  into = std::move(moved);
  EXPECT_EQ(into.size(), 8u);
  EXPECT_EQ(into[7], 1);
}

TEST(Conversions, OverflowIsAnError) {
  // CInt accepts the 16-bit range, so 32768 overflows; CByte stops below 0; CLng overflows at
  // 2^31.
  EXPECT_EQ(CInt(-32768), -32768);
  EXPECT_THROW(CInt(32768), RunTimeError);
  EXPECT_EQ(CByte(255), 255);
  EXPECT_THROW(CByte(-1), RunTimeError);
  EXPECT_THROW(CLng(1LL << 31), RunTimeError);
}

TEST(EventBoundary, EndIsSilentAndOtherErrorsGoToTheHandler) {
  std::string seen;
  RunAtBoundary([] { throw ProgramEnded{"x"}; }, [&](const std::string& w) { seen = w; });
  EXPECT_TRUE(seen.empty());
  RunAtBoundary(
      [] {
        CheckedArray<int, 0, 1> a;
        a[2] = 0;
      },
      [&](const std::string& w) { seen = w; });
  EXPECT_NE(seen.find("subscript 2"), std::string::npos);
  // A handler that ends the program does not escape either.
  RunAtBoundary([] { throw RunTimeError(ErrNo::Overflow, "o"); },
                [](const std::string&) { throw ProgramEnded{"y"}; });
}

}  // namespace
}  // namespace qv
