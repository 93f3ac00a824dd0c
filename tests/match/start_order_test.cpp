// The order of two start texts, read back as moments.
#include "match/start_order.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Each text is either "hh:mm:ss" or "MM-dd hh:mm:ss", and both are read in the given year. The
// result is true only when later is at least one second after earlier. A text that cannot be read
// on either side gives false. So 02-29 counts only in a leap year: 2024 gives true, 2026 gives
// false.
TEST(StartOrderTest, LaterMeansAtLeastOneSecondAfter) {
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
  for (const Case& c : cases)
    EXPECT_EQ(StartTextIsLater(QString::fromUtf8(c.later), QString::fromUtf8(c.earlier), c.year),
              c.expected)
        << c.later << " vs " << c.earlier << " in " << c.year;
}

// The argument is seconds counted from 1970-01-01, so -1 is the last second of 1969 and 1709164800
// falls in 2024.
TEST(StartOrderTest, TheYearIsTheServerClocks) {
  EXPECT_EQ(ServerYear(0), 1970);
  EXPECT_EQ(ServerYear(1709164800), 2024);  // 2024-02-29 00:00:00
  EXPECT_EQ(ServerYear(-1), 1969);
}

}  // namespace
}  // namespace qv::test
