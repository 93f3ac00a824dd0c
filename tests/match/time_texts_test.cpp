// The moment and duration texts of the match displays.
#include "match/time_texts.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// n is seconds. A nonzero flg asks for a moment and 0 asks for a spoken duration. type picks the
// moment's layout.
struct TimeCase {
  int32_t n;
  int flg;
  int16_t type;
  const char* text;
};

// For moments, type 1 gives only the time and types 2 and 0 add the date. For durations, zero
// parts between others are dropped, but seconds stay once days are shown, as in "1天0秒". Negative
// durations read as 0秒. Worked example: INT32_MAX = 24855 × 86400 + 11647, and 11647 = 3 × 3600 +
// 14 × 60 + 7.
TEST(MatchTimeTexts, MomentsAndSpokenDurations) {
  const TimeCase cases[] = {
      {29000, 1, 1, "08:03:20"},
      {29000, 1, 2, "01-01 08:03:20"},
      {29000, 1, 0, "01-01 08:03:20"},
      {29000, -1, 1, "08:03:20"},
      {-1, 1, 2, "12-31 23:59:59"},
      {1709164800, 1, 2, "02-29 00:00:00"},
      {INT32_MAX, 1, 2, "01-19 03:14:07"},
      {0, 0, 1, "0秒"},
      {59, 0, 1, "59秒"},
      {60, 0, 1, "1分"},
      {120, 0, 1, "2分"},
      {3600, 0, 1, "1小时"},
      {3661, 0, 1, "1小时1分1秒"},
      {7205, 0, 2, "2小时5秒"},
      {86400, 0, 1, "1天0秒"},
      {86401, 0, 1, "1天1秒"},
      {86400 + 3661, 0, 1, "1天1小时1分1秒"},
      {-5, 0, 1, "0秒"},
      {-90000, 0, 1, "0秒"},
      {INT32_MIN, 0, 1, "0秒"},
      {INT32_MAX, 0, 1, "24855天3小时14分7秒"},
  };
  for (const TimeCase& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.n << " flg " << tc.flg << " type " << tc.type);
    EXPECT_EQ(TimeNumToStr(tc.n, tc.flg, tc.type), QString::fromUtf8(tc.text));
  }
}

// Hours are not wrapped at 24, and negative values read as zero. Worked example: 100000 = 27 ×
// 3600 + 46 × 60 + 40, and INT32_MAX = 596523 × 3600 + 14 × 60 + 7.
TEST(MatchTimeTexts, DurationsAsHoursMinutesSeconds) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "00:00:00"},
      {-3, "00:00:00"},
      {INT32_MIN, "00:00:00"},
      {5, "00:00:05"},
      {59, "00:00:59"},
      {60, "00:01:00"},
      {65, "00:01:05"},
      {3599, "00:59:59"},
      {3600, "01:00:00"},
      {3725, "01:02:05"},
      {100 * 3600, "100:00:00"},
      {100000, "27:46:40"},
      {INT32_MAX, "596523:14:07"},
  };
  for (const auto& [n, text] : cases) {
    SCOPED_TRACE(n);
    EXPECT_EQ(StrDuration(n), QString::fromUtf8(text));
  }
}

}  // namespace
}  // namespace qv::test
