// Match panel pictures that are not caption buttons: strips, title bars,
// list rows, marks, stamps, arrows, close boxes and the panel toggle.
#include <QPainter>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

const QColor kRed(0xC0, 0x2E, 0x2A), kBlue(0x2D, 0x6C, 0xC0);
const QSize kStripShown(33, 41);  // the size the match strip's control has

void CloseBox(QPainter& p, QSize size, bool hover) {
  const QRectF box(0.5, 0.5, size.width() - 1, size.height() - 1);
  const QColor base = hover ? QColor(0xE0, 0x40, 0x30) : QColor(0x8A, 0x5A, 0x3A);
  DrawPanel(p, box, base.lighter(130), base.darker(115), base.darker(170), size.width() * 0.2);
  const qreal m = size.width() * 0.3;
  p.setPen(QPen(Qt::white, std::max(1.5, size.width() / 10.0), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(m, m), QPointF(size.width() - m, size.height() - m));
  p.drawLine(QPointF(size.width() - m, m), QPointF(m, size.height() - m));
}

// A red ink stamp: double border and a slight tilt. Its control stands at the
// detail's title, whose text is centred on the left part of the picture: the
// ink keeps to the right end, where only a long title reaches (the title is
// drawn in front of it).
void Stamp(QPainter& p, QSize size, const char* text, QColor ink) {
  const qreal w = std::min<qreal>(size.width(), 52);
  p.translate(size.width() - w / 2.0, size.height() / 2.0);
  p.rotate(-6);
  const QRectF box(-w / 2.0 + 3, -size.height() / 2.0 + 3, w - 6, size.height() - 6);
  p.setPen(QPen(ink, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, 5, 5);
  p.setPen(QPen(ink, 1));
  p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 3, 3);
  TextStyle ts;
  ts.fill = ink;
  DrawFittedText(p, box.adjusted(5, 4, -5, -4), QString::fromUtf8(text), ts);
}

void Arrow(QPainter& p, QSize size, bool up, int state) {
  const QColor colour = state == 2   ? QColor(0x90, 0x90, 0x90)
                        : state == 1 ? QColor(0xFF, 0xC0, 0x30)
                                     : QColor(0xE8, 0xD8, 0xB0);
  DrawPanel(p, QRectF(0, 0, size.width(), size.height()), QColor(0x60, 0x40, 0x20),
            QColor(0x40, 0x28, 0x10), QColor(0x20, 0x10, 0x00), 2);
  const qreal w = size.width(), h = size.height();
  QPolygonF tri = up ? QPolygonF({QPointF(w / 2, h * 0.25), QPointF(w * 0.8, h * 0.72),
                                  QPointF(w * 0.2, h * 0.72)})
                     : QPolygonF({QPointF(w / 2, h * 0.75), QPointF(w * 0.8, h * 0.28),
                                  QPointF(w * 0.2, h * 0.28)});
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(tri);
}

}  // namespace

Picture RenderMatchArt(int id, QSize size) {
  QImage image = Canvas(size);
  QPainter p(&image);
  Prepare(p);
  const QRectF box(0, 0, size.width(), size.height());
  if (id == 510 || id == 511) {
    // The strip carries a caption drawn by its control, so it stays plain. Its
    // control shows it at 33 x 41: drawn at that size and pre-stretched, its
    // border and corners come out whole there.
    const QColor c = id == 511 ? kRed.lighter(125) : kRed;
    QImage shown = Canvas(kStripShown);
    {
      QPainter s(&shown);
      Prepare(s);
      DrawPanel(s, QRectF(QPointF(0, 0), kStripShown), c.lighter(130), c.darker(125), c.darker(170),
                4);
    }
    p.drawImage(0, 0, PreStretch(shown, size));
  } else if (id == 514 || id == 515) {
    CloseBox(p, size, id == 515);
  } else if (id == 550 || id == 551) {
    CloseBox(p, size, id == 551);
  } else if (id == 520 || id == 521) {
    const QColor c = id == 520 ? kRed : kBlue;
    DrawPanel(p, box, c.lighter(125), c.darker(125), QColor(0xE0, 0xB8, 0x50), 4, 2);
  } else if (id == 522 || id == 523) {
    // The row's labels are yellow and white: the row stays dark, the hover
    // shows in a warmer tone and a brighter rim.
    const bool hover = id == 523;
    DrawPanel(p, box.adjusted(1, 1, -1, -1),
              hover ? QColor(0x7A, 0x32, 0x14) : QColor(0x5A, 0x26, 0x10),
              hover ? QColor(0x4E, 0x1C, 0x0A) : QColor(0x36, 0x16, 0x08),
              hover ? QColor(0xF0, 0xC0, 0x40) : QColor(0xA0, 0x78, 0x38), 6, hover ? 2 : 1);
  } else if (id == 524 || id == 525) {
    DrawEmoji(p, box.adjusted(2, 2, -2, -2), id == 524 ? QStringLiteral("🏆") : QStringLiteral("⏰"));
  } else if (id == 526) {
    Stamp(p, size, "已报名", QColor(0xD0, 0x20, 0x20));
  } else if (id == 542) {
    Stamp(p, size, "比赛中", QColor(0x20, 0x80, 0x30));
  } else if (id == 543) {
    Stamp(p, size, "已结束", QColor(0x70, 0x70, 0x70));
  } else if (id == 549) {
    Stamp(p, size, "已满员", QColor(0xB0, 0x50, 0x10));
  } else if (id >= 529 && id <= 534) {
    Arrow(p, size, id < 532, (id - 529) % 3);
  } else if (id >= 562 && id <= 565) {
    // The toggle points the way the panel will move: out when closed, in when open.
    const bool open = id >= 564, hover = id % 2 == 1;
    const QColor c = hover ? kRed.lighter(125) : kRed;
    DrawPanel(p, box, c.lighter(130), c.darker(125), c.darker(170), 4);
    const qreal w = size.width(), h = size.height();
    QPolygonF tri = open ? QPolygonF({QPointF(w * 0.3, h / 2), QPointF(w * 0.7, h * 0.32),
                                      QPointF(w * 0.7, h * 0.68)})
                         : QPolygonF({QPointF(w * 0.7, h / 2), QPointF(w * 0.3, h * 0.32),
                                      QPointF(w * 0.3, h * 0.68)});
    p.setPen(Qt::NoPen);
    p.setBrush(hover ? QColor(0xFF, 0xF0, 0x90) : Qt::white);
    p.drawPolygon(tri);
  }
  return Still(image);
}

}  // namespace qv::picgen
