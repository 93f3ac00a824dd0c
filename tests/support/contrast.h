#pragma once
// Contrast of a text colour against what lies behind it, by the relative
// luminance of sRGB colours: (lighter + 0.05) / (darker + 0.05), 1 to 21.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::test {

inline double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

inline double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour value 0x00BBGGRR.
inline QColor FromColorValue(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The text colour of a label.
inline QColor TextColour(const QLabel& label) {
  return label.palette().color(QPalette::WindowText);
}

// The worst contrast between the label's text colour and the background
// pixels under its ink. `background` holds the picture behind the label's
// parent, `origin` is where that picture's top left corner stands in the
// parent. Pixels outside the picture are skipped. Returns 21 when the label
// draws no ink over the picture.
inline double WorstTextContrast(QLabel& label, const QImage& background, QPoint origin = {}) {
  QImage ink(label.size(), QImage::Format_ARGB32);
  ink.fill(Qt::transparent);
  label.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
  const QColor text = TextColour(label);
  double worst = 21;
  for (int y = 0; y < ink.height(); ++y) {
    for (int x = 0; x < ink.width(); ++x) {
      if (qAlpha(ink.pixel(x, y)) < 128) continue;
      const QPoint at = label.pos() + QPoint(x, y) - origin;
      if (!background.rect().contains(at)) continue;
      worst = std::min(worst, Contrast(text, background.pixelColor(at)));
    }
  }
  return worst;
}

// Whether the label draws any ink at all (a check of nothing proves nothing).
inline bool HasInk(QLabel& label) {
  QImage ink(label.size(), QImage::Format_ARGB32);
  ink.fill(Qt::transparent);
  label.render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
  for (int y = 0; y < ink.height(); ++y)
    for (int x = 0; x < ink.width(); ++x)
      if (qAlpha(ink.pixel(x, y)) >= 128) return true;
  return false;
}

}  // namespace qv::test
