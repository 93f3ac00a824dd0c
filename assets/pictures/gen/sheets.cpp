// Sprite sheets: grids of equal frames cut by the sprite control at run time.
#include <QPainter>
#include <cmath>

#include "paint_kit.h"
#include "picture.h"
#include "quantize.h"

namespace qv::picgen {
namespace {

constexpr double kPi = 3.14159265358979;

// Draws digits 0 to 9 stacked down one column, digit d at y = d × cell height; with 38×53 cells,
// digit 3 starts at y 159.
void DigitColumn(QPainter& p, QSize cell, QColor light, QColor dark, QColor outline) {
  for (int d = 0; d < 10; ++d) {
    const QRectF box(0, d * cell.height(), cell.width(), cell.height());
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.2, light);
    g.setColorAt(0.9, dark);
    TextStyle ts;
    ts.fill = g;
    ts.outline = outline;
    // The outline is a tenth of the cell width but at least 2; a 22 px cell gets 2.2.
    ts.outlineWidth = std::max(2.0, cell.width() / 10.0);
    DrawFittedText(p, box.adjusted(1, 1, -1, -1), QString::number(d), ts);
  }
}

void Sparkle(QPainter& p, QPointF c, qreal r, QColor colour) {
  QPolygonF star;
  // Eight points every 45°, alternating full and quarter radius, give a four-pointed star.
  for (int i = 0; i < 8; ++i) {
    const double a = kPi * i / 4;
    const qreal f = i % 2 ? 0.25 : 1.0;
    star << c + QPointF(std::cos(a) * r * f, std::sin(a) * r * f);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(star);
}

QImage PrizeDraw(QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  // Three animation frames stacked vertically, each a third of the height.
  const qreal fh = size.height() / 3.0;
  for (int f = 0; f < 3; ++f) {
    const QRectF cell(0, f * fh, size.width(), fh);
    const QRectF ribbon = cell.adjusted(20, 18, -20, -18);
    // Deep red, so the yellow words and the prize digits over it stand out.
    DrawPanel(p, ribbon, QColor(0xA8, 0x12, 0x0A), QColor(0x60, 0x06, 0x02),
              QColor(0xFF, 0xD0, 0x40), 18, 4);
    TextStyle ts;
    ts.fill = QColor(0xFF, 0xE0, 0x50);
    ts.outline = QColor(0x50, 0x00, 0x00);
    ts.outlineWidth = 5;
    DrawFittedText(p, ribbon.adjusted(60, 8, -60, -8), QString::fromUtf8("恭喜中奖"), ts);
    // The sparkles move from frame to frame.
    for (int i = 0; i < 7; ++i) {
      // fmod wraps positions inside the margins of each cell, and the f terms move sparkles
      // between frames; with width 400, sparkle 1 of frame 0 sits at x 113.
      const qreal x = cell.left() + 30 + std::fmod(i * 83.0 + f * 29.0, size.width() - 60.0);
      const qreal y = cell.top() + 12 + std::fmod(i * 37.0 + f * 23.0, fh - 24);
      // The radius cycles through 7, 10 and 13 by index and frame.
      Sparkle(p, QPointF(x, y), 7 + (i + f) % 3 * 3, QColor(255, 255, 200, 230));
    }
  }
  return image;
}

QImage JadeFinish(QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  // Sixteen frames in a 4×4 grid; the cell side comes from the width and is used for both axes.
  const qreal cell = size.width() / 4.0;
  // One emoji image is rendered once and reused for every frame.
  const QImage gem = EmojiImage(QStringLiteral("💎"), 200);
  for (int f = 0; f < 16; ++f) {
    const QPointF c((f % 4 + 0.5) * cell, (f / 4 + 0.5) * cell);
    // t runs from 0 at the first frame to 1 at the last.
    const double t = f / 15.0;
    p.save();
    p.setPen(Qt::NoPen);
    // Rays turn behind the gem.
    p.setBrush(QColor(0x40, 0xD0, 0x80, 150));
    for (int r = 0; r < 12; ++r) {
      const double a = 2 * kPi * r / 12 + t * kPi / 3;
      // Rays grow from 0.2 to 0.45 of the cell, reaching full length at t 0.5.
      const qreal len = cell * (0.2 + 0.25 * std::min(1.0, t * 2));
      p.drawPolygon(QPolygonF({c, c + QPointF(std::cos(a - 0.1) * len, std::sin(a - 0.1) * len),
                               c + QPointF(std::cos(a + 0.1) * len, std::sin(a + 0.1) * len)}));
    }
    // The gem grows from 0.25 to 0.55 of the cell, full size from t 0.625.
    const qreal side = cell * (0.25 + 0.3 * std::min(1.0, t * 1.6));
    p.drawImage(QRectF(c.x() - side / 2, c.y() - side / 2 - cell * 0.06, side, side), gem);
    // The words appear from frame 6 onward.
    if (f >= 6) {
      TextStyle ts;
      ts.fill = QColor(0xFF, 0xE8, 0x60);
      ts.outline = QColor(0x10, 0x40, 0x20);
      ts.outlineWidth = 5;
      DrawFittedText(p, QRectF(c.x() - cell * 0.42, c.y() + cell * 0.26, cell * 0.84, cell * 0.18),
                     QString::fromUtf8("任务完成"), ts);
    }
    for (int i = 0; i < 4; ++i) {
      const double a = 2 * kPi * i / 4 + t * 2;
      Sparkle(p, c + QPointF(std::cos(a), std::sin(a)) * cell * 0.36, 10, QColor(255, 255, 220));
    }
    p.restore();
  }
  // Painting must end before the image is quantized to an 8-bit palette.
  p.end();
  return ToIndexed8(image);
}

QImage JadeFrame(QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(2, 2, -2, -2), QColor(0x10, 0x40, 0x28, 220),
            QColor(0x06, 0x20, 0x12, 220), QColor(0x60, 0xE0, 0x98), 16, 4);
  p.setPen(QPen(QColor(0xE0, 0xC0, 0x50), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(8, 8, -8, -8), 11, 11);
  DrawEmoji(p, QRectF(14, 17, 48, 48), QStringLiteral("💎"));
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xE8, 0x80);
  ts.outline = QColor(0x10, 0x30, 0x10);
  ts.outlineWidth = 3;
  DrawFittedText(p, QRectF(62, 22, 66, 40), QString::fromUtf8("翡翠\n奖励"), ts);
  return image;
}

}  // namespace

QImage RenderSpriteSheet(const pictures::SpriteSheet& sheet) {
  const QSize size(sheet.width, sheet.height);
  // Sheet ids 801 and 804 are digit columns, 802 and 803 are animations, and any other id gets
  // JadeFrame.
  switch (sheet.id) {
    case 801:
    case 804: {
      QImage image = Canvas(size);
      QPainter p(&image);
      Prepare(p);
      if (sheet.id == 801)
        // Bright all the way down: a dark gold foot would melt into the red ribbon.
        DigitColumn(p, QSize(38, 53), QColor(0xFF, 0xFC, 0xE0), QColor(0xFF, 0xE8, 0x68),
                    QColor(0x40, 0x10, 0x00));
      else
        DigitColumn(p, QSize(22, 29), QColor(0x80, 0xF0, 0xA8), QColor(0x20, 0x90, 0x50),
                    QColor(0x05, 0x30, 0x15));
      return image;
    }
    case 802:
      return PrizeDraw(size);
    case 803:
      return JadeFinish(size);
    default:
      return JadeFrame(size);
  }
}

}  // namespace qv::picgen
