// Pictures of the shop's own windows and panels: the goods window, the
// jade-exchange window with its cell frame, pager bar and arrows, the
// jade-task panel and the prize ranking panel.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

const QColor kGold(0xE0, 0xB8, 0x50), kDarkWood(0x2A, 0x16, 0x08), kWood(0x5A, 0x36, 0x18);
const QColor kJade(0x2E, 0xA0, 0x6A);

TextStyle GoldTitle(qreal maxPx) {
  TextStyle ts;
  ts.fill = kGold;
  ts.outline = QColor(0x20, 0x10, 0x00);
  ts.outlineWidth = 1.5;
  ts.maxPixelSize = maxPx;
  return ts;
}

// A small diamond ornament either side of a title.
void DrawOrnament(QPainter& p, QPointF c, qreal half) {
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  p.drawPolygon(QPolygonF({c + QPointF(0, -half / 3), c + QPointF(half, 0),
                           c + QPointF(0, half / 3), c + QPointF(-half, 0)}));
}

// 296 x 220: title 仓库 near the top over an ornament, a dark panel below
// with eight slot frames (two rows of four) behind the items at
// (30 + 64c, 68 + 56r), the page row at y 186 and the close button's place at (272, 9).
void DrawGoodsBackground(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x6A, 0x40, 0x1C), kDarkWood, kGold, 8,
            2);
  DrawFittedText(p, QRectF(98, 6, 100, 26), QString::fromUtf8("仓库"), GoldTitle(20));
  p.setPen(QPen(kGold, 1));
  p.drawLine(QPointF(60, 38.5), QPointF(236, 38.5));
  DrawOrnament(p, QPointF(148, 38.5), 14);
  DrawPanel(p, QRectF(18, 56, 260, 122), QColor(0x22, 0x12, 0x06), QColor(0x10, 0x08, 0x02),
            QColor(0xE0, 0xB8, 0x50, 140), 6);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      const QRectF slot(30 + 64 * c - 4, 68 + 56 * r - 4, 55, 51);
      p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 170), 1));
      p.setBrush(QColor(0x3A, 0x22, 0x10));
      p.drawRoundedRect(slot.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
  // The page row: page buttons at 72 and 176, the counter between them.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawRoundedRect(QRectF(66, 183, 164, 23), 6, 6);
  // Where the close button sits.
  p.setBrush(QColor(0, 0, 0, 90));
  p.drawRoundedRect(QRectF(269, 6, 22, 22), 4, 4);
}

// 523 x 491: a title band, a dark field for the 2 x 4 grid of cells, the
// bottom band for the buttons.
void DrawExchangeBackground(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x1E, 0x5A, 0x40), QColor(0x0C, 0x2A, 0x1C),
            kGold, 10, 2);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(7, 7, -7, -7), 7, 7);
  DrawFittedText(p, QRectF(150, 12, 223, 36), QString::fromUtf8("翡翠兑换"), GoldTitle(26));
  DrawOrnament(p, QPointF(130, 30), 14);
  DrawOrnament(p, QPointF(393, 30), 14);
  // The close hotspot in the top right corner (456, 8, 41 x 25).
  DrawPanel(p, QRectF(462, 10, 30, 21), QColor(0xB0, 0x30, 0x20), QColor(0x70, 0x18, 0x10), kGold,
            4);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(471, 15), QPointF(483, 26));
  p.drawLine(QPointF(483, 15), QPointF(471, 26));
  // The grid field: cells at 45/155/265/375 x 70/225 px, 100 px square.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 80));
  p.drawRoundedRect(QRectF(30, 60, 463, 300), 8, 8);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 90), 1));
  p.drawLine(QPointF(24, 412.5), QPointF(size.width() - 24, 412.5));
}

void DrawExchangeCell(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0xF4, 0xEC, 0xD2), QColor(0xD8, 0xC8, 0x9C),
            kGold, 8, 2);
  p.setPen(QPen(QColor(0x8A, 0x60, 0x2A), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(6.5, 6.5, -6.5, -6.5), 5, 5);
  for (QPointF c :
       {QPointF(10, 10), QPointF(size.width() - 10, 10), QPointF(10, size.height() - 10),
        QPointF(size.width() - 10, size.height() - 10)})
    DrawOrnament(p, c, 5);
}

void DrawPager(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0x3A, 0x22, 0x10),
            QColor(0x1A, 0x0C, 0x04), kGold, size.height() / 2.0);
}

void DrawArrow(QPainter& p, QSize size, bool left) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(0.5, 0.5, -0.5, -0.5), QColor(0xF0, 0xC8, 0x60),
            QColor(0xB0, 0x80, 0x20), QColor(0x40, 0x20, 0x00), 5);
  const QPointF c = box.center();
  const qreal d = left ? -1 : 1;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x40, 0x20, 0x00));
  p.drawPolygon(
      QPolygonF({c + QPointF(7 * d, 0), c + QPointF(-5 * d, -8), c + QPointF(-5 * d, 8)}));
}

// 200 x 70: a jade plate with a jade disc on the left; the three labels lie
// over the right part.
void DrawJadeTaskPanel(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x1E, 0x5A, 0x40, 230),
            QColor(0x0C, 0x2A, 0x1C, 230), kGold, 8, 2);
  const QPointF c(30, size.height() / 2.0);
  QRadialGradient g(c - QPointF(5, 5), 24);
  g.setColorAt(0, kJade.lighter(170));
  g.setColorAt(1, kJade.darker(150));
  p.setPen(QPen(kGold, 2));
  p.setBrush(g);
  p.drawEllipse(c, 20, 20);
  p.setBrush(QColor(0x0C, 0x2A, 0x1C));
  p.drawEllipse(c, 6, 6);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 110), 1));
  p.drawLine(QPointF(58, 24.5), QPointF(size.width() - 10, 24.5));
}

// 717 x 293: the title 中奖排名 and six headings whose centres are 60,
// 180, 310, 415, 555 and 675; rows start at y 79, 20 px apart.
void DrawPrizeSortPanel(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x5A, 0x2A, 0x14), QColor(0x2A, 0x10, 0x06),
            kGold, 10, 2);
  DrawFittedText(p, QRectF(258, 4, 200, 30), QString::fromUtf8("中奖排名"), GoldTitle(22));
  DrawOrnament(p, QPointF(240, 19), 12);
  DrawOrnament(p, QPointF(476, 19), 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawRoundedRect(QRectF(8, 38, size.width() - 16, 22), 4, 4);
  const char* headings[] = {"时间", "昵称", "奖项", "金币", "物品", "香烟"};
  const int centres[] = {60, 180, 310, 415, 555, 675};
  TextStyle ts;
  ts.fill = QColor(0xFF, 0xD8, 0x40);
  ts.maxPixelSize = 15;
  for (int i = 0; i < 6; ++i)
    DrawFittedText(p, QRectF(centres[i] - 40, 39, 80, 20), QString::fromUtf8(headings[i]), ts);
  p.setPen(QPen(QColor(0xE0, 0xB8, 0x50, 50), 1));
  for (int row = 1; row < 10; ++row) {
    const qreal y = 79 + 20 * row - 0.5;
    p.drawLine(QPointF(14, y), QPointF(size.width() - 14, y));
  }
}
}  // namespace

bool RenderShopWindowPicture(const QString& name, QPainter& p, QSize size) {
  if (name == QLatin1String("goods_bg.png")) {
    DrawGoodsBackground(p, size);
  } else if (name == QLatin1String("exchange_bg.png")) {
    DrawExchangeBackground(p, size);
  } else if (name == QLatin1String("exchange_cell.png")) {
    DrawExchangeCell(p, size);
  } else if (name == QLatin1String("exchange_pager.png")) {
    DrawPager(p, size);
  } else if (name == QLatin1String("exchange_left.png")) {
    DrawArrow(p, size, true);
  } else if (name == QLatin1String("exchange_right.png")) {
    DrawArrow(p, size, false);
  } else if (name == QLatin1String("jadetask_panel.argb32")) {
    DrawJadeTaskPanel(p, size);
  } else if (name == QLatin1String("prize_sort_bg.png")) {
    DrawPrizeSortPanel(p, size);
  } else {
    return false;
  }
  return true;
}

}  // namespace qv::picgen
