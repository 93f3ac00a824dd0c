#include "platform/scale.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace qv {
namespace {

constexpr float kSmallX = 800.0f / 1024.0f;  // 0.78125, also 600 / 768

// Design values of 16 + 32k land exactly on a half at the small-screen scale;
// those go to the even neighbour, in both directions from zero.
TEST(Scale, RoundsToTheNearestPixelWithHalvesToEven) {
  struct Case {
    double design;
    int pixels;
  };
  const Case cases[] = {
      {16, 12},     // 12.5
      {48, 38},     // 37.5
      {80, 62},     // 62.5
      {-16, -12},   // -12.5
      {458, 358},   // 357.8125
      {370, 289},   // 289.0625
      {111, 87},    // 86.71875
      {1024, 800},  // exact
  };
  const Scale sc{kSmallX, kSmallX};
  for (const Case& k : cases) {
    EXPECT_EQ(sc.X(k.design), k.pixels) << k.design;
    EXPECT_EQ(sc.Y(k.design), k.pixels) << k.design;
  }
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

TEST(Scale, PlacesWidgetsByTheSameRule) {
  QWidget w;
  Scale{kSmallX, kSmallX}.Geometry(&w, 16, 48, 80, 112);
  EXPECT_EQ(w.geometry(), QRect(12, 38, 62, 88));  // 112 x 0.78125 = 87.5
}

}  // namespace
}  // namespace qv
