// Leading numbers of configuration texts and their rounding into integers.
#include "platform/val_number.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>

namespace qv::test {
namespace {

// Blanks, tabs and newlines are skipped even between digits and after a sign. &H and &O read hex
// and octal, and &HFFFF comes out as -1. Reading stops at the first character that cannot continue
// the number. any is false, with value 0, when no digit was read at all.
TEST(ValNumber, LeadingNumberTable) {
  struct Row {
    const char16_t* text;
    double value;
    bool any;
  };
  const Row rows[] = {
      {u" 1 2", 12, true}, {u"-3.5e1", -35, true}, {u"&HFF", 255, true},  {u"&hff", 255, true},
      {u"&O17", 15, true}, {u"&HFFFF", -1, true},  {u"2abc", 2, true},    {u"", 0, false},
      {u"abc", 0, false},  {u".5", 0.5, true},     {u"1.2.3", 1.2, true}, {u"\t+7\n", 7, true},
      {u"3e", 3, true},    {u"1E+2x", 100, true},  {u"-", 0, false},      {u"&", 0, false},
      {u"&Hx", 0, false},  {u"- 4", -4, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QString::fromUtf16(r.text).toStdString());
    const ValNumber v = ReadVal(QString::fromUtf16(r.text));
    EXPECT_EQ(v.any, r.any);
    EXPECT_DOUBLE_EQ(v.v, r.value);
  }
}

TEST(ValNumber, RoundsHalfToEvenAndRefusesWhatTheTypeCannotHold) {
  EXPECT_EQ(RoundInto16(2.5), int16_t{2});
  EXPECT_EQ(RoundInto16(3.5), int16_t{4});
  EXPECT_EQ(RoundInto16(-2.5), int16_t{-2});
  EXPECT_EQ(RoundInto16(32767.4), int16_t{32767});
  EXPECT_FALSE(RoundInto16(32767.5).has_value());
  EXPECT_FALSE(RoundInto16(-32768.6).has_value());
  EXPECT_EQ(RoundInto32(2147483647.0), int32_t{2147483647});
  EXPECT_FALSE(RoundInto32(ReadVal(u"1e10").v).has_value());
  EXPECT_FALSE(RoundInto32(ReadVal(u"1e999").v).has_value());
  EXPECT_FALSE(RoundInto32(ReadVal(u"99999999999").v).has_value());
  EXPECT_FALSE(RoundInto32(std::nan("")).has_value());
}

// The trimmed text as a whole must be a finite number; otherwise the call gives false. v receives
// the value only on success.
TEST(ValNumber, WholeTextNumberTakesTheTrimmedTextOrNothing) {
  double v = -1;
  EXPECT_TRUE(WholeTextNumber(u" 2 ", v));
  EXPECT_DOUBLE_EQ(v, 2);
  EXPECT_TRUE(WholeTextNumber(u"2.5", v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  for (const char16_t* bad : {u"", u"  ", u"x", u"2x", u"inf", u"nan"}) {
    SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
    EXPECT_FALSE(WholeTextNumber(bad, v));
  }
}

}  // namespace
}  // namespace qv::test
