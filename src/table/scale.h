/*
 * Scale multiplies design-canvas coordinates by the per-axis factors and rounds with std::lround;
 * for example, with x = 0.8, X(573) = lround(458.4) = 458. Move, Size and Geometry apply this to a
 * widget.
 */
#pragma once
// Design-canvas pixels (1024 x 768) to table pixels.
#include <QWidget>
#include <cmath>

namespace qv {

struct Scale {
  float x = 1.0f, y = 1.0f;
  int X(double v) const { return static_cast<int>(std::lround(v * x)); }
  int Y(double v) const { return static_cast<int>(std::lround(v * y)); }
  void Move(QWidget* w, double left, double top) const { w->move(X(left), Y(top)); }
  void Size(QWidget* w, double width, double height) const { w->resize(X(width), Y(height)); }
  void Geometry(QWidget* w, double left, double top, double width, double height) const {
    w->setGeometry(X(left), Y(top), X(width), Y(height));
  }
};

}  // namespace qv
