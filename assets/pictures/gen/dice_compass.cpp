// Dice (faces, tumbling dice, small pips) and the wind compass.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

// Pip places on a unit square for values 1..6.
std::vector<QPointF> PipPlaces(int value) {
  const qreal a = 0.25, m = 0.5, b = 0.75;
  switch (value) {
    case 1:
      return {{m, m}};
    case 2:
      return {{a, a}, {b, b}};
    case 3:
      return {{a, a}, {m, m}, {b, b}};
    case 4:
      return {{a, a}, {b, a}, {a, b}, {b, b}};
    case 5:
      return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
    default:
      return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
  }
}

// One die face with rounded corners in `box`; ones and fours have red pips,
// as on Chinese dice.
void DrawDieFace(QPainter& p, const QRectF& box, int value,
                 QColor shade = QColor(0xE4, 0xE0, 0xD8)) {
  const qreal r = box.width() * 0.18;
  QLinearGradient g(box.topLeft(), box.bottomRight());
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, shade);
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
  p.setBrush(g);
  p.drawRoundedRect(box, r, r);
  const QColor pip = value == 1 || value == 4 ? QColor(0xD0, 0x1E, 0x1E) : QColor(0x20, 0x20, 0x20);
  const qreal pipR = box.width() * (value == 1 ? 0.14 : 0.085);
  p.setPen(Qt::NoPen);
  p.setBrush(pip);
  for (QPointF c : PipPlaces(value))
    p.drawEllipse(QPointF(box.left() + c.x() * box.width(), box.top() + c.y() * box.height()), pipR,
                  pipR);
}

}  // namespace

Picture RenderDice(int id, QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const int k = id - 161;
  if (k < 6) {
    // A resting die seen from above and in front: top face and front side.
    const qreal w = size.width() - 2, side = size.height() - 2 - w;
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(QColor(0xC8, 0xC2, 0xB6));
    p.drawRoundedRect(QRectF(1, 1 + side * 0.5, w, w + side * 0.5), w * 0.18, w * 0.18);
    DrawDieFace(p, QRectF(1, 1, w, w), k + 1);
    return Still(image);
  }
  // Tumbling: the die turned at an angle, with a second face showing and
  // motion marks, different for each of the ten pictures.
  const int t = k - 6;
  const qreal side = std::min(size.width(), size.height()) * 0.62;
  p.translate(size.width() / 2.0, size.height() / 2.0);
  p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
  for (int i = 0; i < 3; ++i) {
    const qreal y = -side * 0.45 + i * side * 0.35;
    p.drawLine(QPointF(-size.width() * 0.48, y), QPointF(-side * 0.62, y + 2));
  }
  p.rotate(17 + t * 31);
  p.save();
  p.translate(side * 0.08, side * 0.1);
  DrawDieFace(p, QRectF(-side / 2, -side / 2, side, side), (t + 3) % 6 + 1,
              QColor(0xB8, 0xB2, 0xA6));
  p.restore();
  DrawDieFace(p, QRectF(-side / 2, -side / 2, side, side), t % 6 + 1);
  return Still(image);
}

Picture RenderDicePips(int id, QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  DrawDieFace(p, QRectF(1, 1, size.width() - 2, size.height() - 2), id - 600);
  return Still(image);
}

Picture RenderCompass(int id, QSize size) {
  // The own seat's wind sits at the bottom; the catalogue says which wind
  // stands at each place, so the dial agrees with the seat draw.
  static const char* const winds[] = {"东", "南", "西", "北"};
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(1, 1, size.width() - 2, size.height() - 2);
  QRadialGradient g(box.center(), box.width() / 2);
  g.setColorAt(0, QColor(0x3A, 0x2A, 0x14));
  g.setColorAt(0.85, QColor(0x5C, 0x40, 0x1C));
  g.setColorAt(1, QColor(0x2A, 0x1C, 0x0A));
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50), 2));
  p.setBrush(g);
  p.drawEllipse(box.adjusted(1, 1, -1, -1));
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 160), 1));
  p.drawEllipse(box.adjusted(9, 9, -9, -9));
  // Pointer toward the own seat.
  QPainterPath arrow;
  const QPointF c = box.center();
  arrow.moveTo(c + QPointF(0, 12));
  arrow.lineTo(c + QPointF(-6, -3));
  arrow.lineTo(c + QPointF(6, -3));
  arrow.closeSubpath();
  p.fillPath(arrow, QColor(0xE8, 0x3A, 0x2A));
  p.setBrush(QColor(0xE0, 0xB8, 0x50));
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, 4, 4);
  const qreal r = box.width() * 0.35, cell = box.width() * 0.26;
  const std::array<QPointF, 4> places{QPointF(0, r), QPointF(r, 0), QPointF(0, -r), QPointF(-r, 0)};
  for (int i = 0; i < 4; ++i) {
    const int wind =
        static_cast<int>(pictures::CompassWind(id, static_cast<pictures::CompassPlace>(i)));
    TextStyle ts;
    ts.fill = i == 0 ? QColor(0xFF, 0xD8, 0x40) : QColor(0xF2, 0xEC, 0xDC);
    ts.outline = QColor(0x20, 0x10, 0x00);
    ts.outlineWidth = 2;
    const QPointF at = c + places[i];
    DrawFittedText(p, QRectF(at.x() - cell / 2, at.y() - cell / 2, cell, cell),
                   QString::fromUtf8(winds[wind]), ts);
  }
  return Still(image);
}

}  // namespace qv::picgen
