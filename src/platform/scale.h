#pragma once
// Design-canvas pixels (1024 x 768) to table pixels: the design value times
// the scale, rounded to the nearest whole number with halves to even
// (16 x 0.78125 = 12.5 gives 12, 48 x 0.78125 = 37.5 gives 38).
#include <QWidget>
#include <cmath>

#include "platform/saturating.h"

namespace qv {

// Nearest whole number, halves to even (the default rounding mode); past the
// range of long long it stops at its bound, NaN gives 0.
inline long long RoundHalfEven(double v) { return SaturatedCast<long long>(std::nearbyint(v)); }

struct Scale {
  float x = 1.0f, y = 1.0f;
  int X(double v) const { return static_cast<int>(RoundHalfEven(v * x)); }
  int Y(double v) const { return static_cast<int>(RoundHalfEven(v * y)); }
  void Move(QWidget* w, double left, double top) const { w->move(X(left), Y(top)); }
  void Size(QWidget* w, double width, double height) const { w->resize(X(width), Y(height)); }
  void Geometry(QWidget* w, double left, double top, double width, double height) const {
    w->setGeometry(X(left), Y(top), X(width), Y(height));
  }
};

}  // namespace qv
