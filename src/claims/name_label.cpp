#include "claims/name_label.h"

#include <QPainter>

namespace qv {

namespace {
constexpr int kSmallestPixels = 9;  // below this a name is not readable; it is cut instead
}

QFont NameLabel::PaintFont() const {
  QFont f = font();
  const int room = contentsRect().width();
  int pixels = QFontInfo(f).pixelSize();
  while (pixels > kSmallestPixels && QFontMetrics(f).horizontalAdvance(text()) > room)
    f.setPixelSize(--pixels);
  return f;
}

void NameLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(PaintFont());
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

}  // namespace qv
