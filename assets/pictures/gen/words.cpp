// Claim words: the big word shown by a seat that claims a tile, on a
// transparent ground so the table shows around it.
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {

Picture RenderClaimWord(int id, QSize size) {
  static const char* const words[] = {"吃",     "碰",   "杠", "暗杠",  "红中杠",
                                      "癞子杠", "明杠", "胡", "皮子杠"};
  const int kind = (id - 940) % 10;
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(0, 0, size.width(), size.height());
  // A golden burst behind the word; the win word gets a red one.
  const bool win = kind == 7;
  const QPointF c = box.center();
  const qreal rx = box.width() / 2 - 1, ry = box.height() / 2 - 1;
  QPolygonF burst;
  for (int i = 0; i < 32; ++i) {
    const double a = 3.14159265358979 * i / 16;
    const qreal f = i % 2 ? 0.78 : 1.0;
    burst << QPointF(c.x() + std::cos(a) * rx * f, c.y() + std::sin(a) * ry * f);
  }
  QRadialGradient g(c, std::max(rx, ry));
  g.setColorAt(0, win ? QColor(0xFF, 0x70, 0x50) : QColor(0xFF, 0xF0, 0x90));
  g.setColorAt(1, win ? QColor(0xC0, 0x10, 0x10) : QColor(0xE0, 0x90, 0x10));
  p.setPen(QPen(QColor(0x60, 0x20, 0x00), 1));
  p.setBrush(g);
  p.drawPolygon(burst);
  const QString word = QString::fromUtf8(words[kind]);
  TextStyle ts;
  ts.fill = win ? QColor(0xFF, 0xF0, 0x60) : QColor(0xD0, 0x10, 0x10);
  ts.outline = win ? QColor(0x60, 0x00, 0x00) : Qt::white;
  ts.outlineWidth = 3;
  const qreal pad = word.size() == 1 ? 0.2 : word.size() == 2 ? 0.14 : 0.08;
  DrawFittedText(p, box.adjusted(rx * pad * 2, ry * 0.3, -rx * pad * 2, -ry * 0.3), word, ts);
  return Still(image);
}

}  // namespace qv::picgen
