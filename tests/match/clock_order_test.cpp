// Start times as clock texts on one time line.
#include "match/clock_order.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// ClockTextDistance gives later minus earlier in seconds, reading "hh:mm:ss" or "MM-dd hh:mm:ss"
// texts in the given year. It gives nothing when either text fails: hour 24, month 13, a short or
// empty text, a leading letter, or 02-29 outside a leap year.
TEST(ClockOrder, DistancesBetweenClockTexts) {
  struct Case {
    const char* later;
    const char* earlier;
    int year;
    std::optional<int64_t> seconds;
  };
  // Dated texts of one year never wrap into the next year. 01-01 minus 12-31 23:59:59 comes out as
  // -(364 days + 86399 s) in 2026. 02-28 to 03-01 spans 2 days in 2024 but 1 day in 2026.
  const Case cases[] = {
      {"10:00:00", "09:59:59", 2026, 1},
      {"09:00:00", "10:00:00", 2026, -3600},
      {"02-01 01:00:00", "01-31 23:00:00", 2026, 7200},
      {"01-01 00:00:00", "12-31 23:59:59", 2026, -(364 * 86400 + 86399)},
      {"03-01 00:00:00", "02-28 00:00:00", 2024, 2 * 86400},  // a leap year
      {"03-01 00:00:00", "02-28 00:00:00", 2026, 86400},
      {"02-29 00:00:00", "02-28 00:00:00", 2026, std::nullopt},
      {"13-01 00:00:00", "01-01 00:00:00", 2026, std::nullopt},
      {"24:00:00", "00:00:00", 2026, std::nullopt},
      {"10:00", "09:00:00", 2026, std::nullopt},
      {"", "09:00:00", 2026, std::nullopt},
      {"x10:00:00", "09:00:00", 2026, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.later << " - " << k.earlier << " in " << k.year);
    EXPECT_EQ(
        ClockTextDistance(QString::fromLatin1(k.later), QString::fromLatin1(k.earlier), k.year),
        k.seconds);
  }
  // A dated text lies after any undated one.
  const auto mixed =
      ClockTextDistance(QStringLiteral("01-01 00:00:00"), QStringLiteral("23:59:59"), 1970);
  // A dated text lies after an undated one even at the year's first second against 23:59:59.
  ASSERT_TRUE(mixed.has_value());
  EXPECT_GT(*mixed, 0);
}

TEST(ClockOrder, LaterMeansAtLeastOneSecondAfter) {
  struct Case {
    const char* later;
    const char* earlier;
    int year;
    bool expected;
  };
  const Case cases[] = {
      {"08:03:21", "08:03:20", 1970, true},
      {"08:03:20", "08:03:20", 1970, false},
      {"08:03:19", "08:03:20", 1970, false},
      {"23:59:59", "00:00:00", 1970, true},
      {"01-02 00:00:00", "01-01 23:59:59", 2026, true},
      // Both read in the same year: January comes before December.
      {"01-01 00:00:00", "12-31 23:59:59", 2026, false},
      {"02-29 10:00:00", "02-28 10:00:00", 2024, true},
      {"02-29 10:00:00", "02-28 10:00:00", 2026, false},
      {"03-01 10:00:00", "02-29 10:00:00", 2026, false},
      {"abc", "08:00:00", 1970, false},
      {"", "08:00:00", 1970, false},
      {"08:00:00", "", 1970, false},
      {"25:00:00", "08:00:00", 1970, false},
      {"13-01 08:00:00", "01-01 08:00:00", 2026, false},
  };
  // value_or(0) turns an unreadable pair into "not later". A zero distance is not later either, so
  // equal times give false.
  for (const Case& c : cases)
    EXPECT_EQ(ClockTextDistance(QString::fromUtf8(c.later), QString::fromUtf8(c.earlier), c.year)
                      .value_or(0) > 0,
              c.expected)
        << c.later << " vs " << c.earlier << " in " << c.year;
}

}  // namespace
}  // namespace qv::test
