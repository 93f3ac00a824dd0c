// Start texts read back as moments, and the seconds a countdown shows.
#include "match/countdown_clock.h"

#include <gtest/gtest.h>

#include "match/clock_order.h"

namespace qv::test {
namespace {

TEST(CountdownClock, GapsBetweenClockTexts) {
  struct Row {
    const char* from;
    const char* to;
    int year;
    std::optional<int64_t> gap;
  };
  const Row rows[] = {
      {"10:00:00", "10:01:05", 2023, 65},
      {"10:01:05", "10:00:00", 2023, -65},
      // A start on the next day reads as earlier on the same day.
      {"23:59:50", "00:00:10", 2023, -86380},
      {"11-14 10:00:00", "11-15 10:00:00", 2023, 86400},
      {"12-31 23:59:59", "01-01 00:00:00", 2023, -(364 * 86400 + 86399)},
      {"02-28 23:00:00", "02-29 01:00:00", 2024, 7200},
      {"02-28 23:00:00", "02-29 01:00:00", 2023, std::nullopt},  // no such day
      {"", "10:00:00", 2023, std::nullopt},
      {"已结束", "10:00:00", 2023, std::nullopt},
      {"13-01 10:00:00", "10:00:00", 2023, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
    EXPECT_EQ(ClockTextDistance(QString::fromUtf8(r.to), QString::fromUtf8(r.from), r.year), r.gap);
  }
}

TEST(CountdownClock, SecondsShownByStateAndClock) {
  struct Row {
    uint8_t state;
    int64_t elapsed;
    int32_t want;
  };
  // Duration 60 throughout; 3 wherever the state and the clock disagree.
  const Row rows[] = {
      {0, -65, 65}, {0, 0, 0},   {0, 1, 3},   {0, 60, 3},   {0, 500, 3},
      {1, -5, 3},   {1, 0, 60},  {1, 45, 15}, {1, 60, 0},   {1, 61, 3},
      {2, -5, 5},   {2, 20, 40}, {2, 70, 10}, {7, 130, 70}, {0, -5000000000LL, INT32_MAX},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.state) + " at " + std::to_string(r.elapsed));
    EXPECT_EQ(CountdownSeconds(r.state, r.elapsed, 60), r.want);
  }
}

}  // namespace
}  // namespace qv::test
