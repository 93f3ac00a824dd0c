// The match panels' backgrounds: the match panel (list on the left, detail
// on the right), the ranking panel (ranking list on the left, own standing on
// the right), the match card and the match room's score strip. Controls sit
// on top; the wells here leave their places free.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

const QColor kWood(0x4A, 0x26, 0x0E), kWoodDark(0x2E, 0x16, 0x06);
const QColor kGold(0xE0, 0xB8, 0x50), kGoldDark(0x8A, 0x62, 0x22);
const QColor kWell(0x1C, 0x0E, 0x03), kWellEdge(0x5C, 0x36, 0x16);
const QColor kBand(0x1E, 0x0E, 0x04), kBandDark(0x12, 0x08, 0x02);
const QColor kCaption(0xF0, 0xD8, 0x98);

// A sunken area: dark fill, a darker top edge and a lighter bottom edge.
void Well(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWell);
  p.drawRoundedRect(r, 6, 6);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kWellEdge, 1));
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  p.drawLine(QPointF(r.left() + 6, r.top() + 1.5), QPointF(r.right() - 6, r.top() + 1.5));
}

// The frame every panel shares: a wooden body, a double gold border and a
// title band under the top edge with a centred ornament line.
void PanelFrame(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), kWood, kWoodDark, kGold, 12, 2);
  p.setPen(QPen(kGoldDark, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(6, 6, -6, -6), 8, 8);
  // The band is near black: the red times in it read on nothing lighter.
  QLinearGradient band(0, 8, 0, 44);
  band.setColorAt(0, kBand);
  band.setColorAt(1, kBandDark);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRoundedRect(QRectF(8, 8, size.width() - 16, 36), 6, 6);
  p.setPen(QPen(kGold, 1));
  p.drawLine(QPointF(20, 44.5), QPointF(size.width() - 20, 44.5));
  // Corner studs.
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  for (const QPointF c :
       {QPointF(14, 14), QPointF(size.width() - 14, 14), QPointF(14, size.height() - 14),
        QPointF(size.width() - 14, size.height() - 14)})
    p.drawEllipse(c, 3, 3);
}

void DrawMatchPanel(QPainter& p, QSize size) {
  PanelFrame(p, size);
  // The list: five rows 65 apart from 55, the pager under them.
  Well(p, QRectF(12, 50, 348, 318));
  for (int j = 1; j < 5; ++j) {
    p.setPen(QPen(kWellEdge, 1, Qt::DotLine));
    const qreal y = 55 + 65 * j - 3.5;
    p.drawLine(QPointF(22, y), QPointF(350, y));
  }
  // The detail: tips from 22, the prize lines, the time left and the sign-up.
  Well(p, QRectF(368, 50, size.width() - 380, 270));
  Well(p, QRectF(368, 324, size.width() - 380, 32));
  // The pager's band.
  p.setPen(Qt::NoPen);
  p.setBrush(kWoodDark);
  p.drawRoundedRect(QRectF(160, 370, 170, 24), 6, 6);
}

void DrawSortPanel(QPainter& p, QSize size) {
  PanelFrame(p, size);
  // The ranking list at (23, 68) 300x320 paints itself; a rim around it and
  // the header row above it.
  p.setPen(QPen(kGold, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(19.5, 46.5, 307, 345), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(kWellEdge);
  p.drawRect(QRectF(23, 48, 300, 19));
  // The own standing on the right, the pagers and the refresh button under it.
  Well(p, QRectF(340, 50, size.width() - 352, 250));
  Well(p, QRectF(340, 306, size.width() - 352, 50));
  // What the red numbers beside them are: place, points, gap to the leader.
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kCaption);
  const char* captions[] = {"我的名次：", "我的积分：", "落后第一名："};
  const int tops[] = {80, 130, 185};
  for (int k = 0; k < 3; ++k)
    p.drawText(QRectF(346, tops[k], 136, 20), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(captions[k]));
}

void DrawMatchCard(QPainter& p, QSize size) {
  const QRectF box(0, 0, size.width(), size.height());
  DrawPanel(p, box.adjusted(1, 1, -1, -1), QColor(0x6A, 0x3C, 0x18), QColor(0x4A, 0x28, 0x0E),
            kGold, 10, 2);
  // Four lines of text from 60, 27 apart, under a title band.
  p.setPen(QPen(kGoldDark, 1, Qt::DotLine));
  for (int n = 0; n < 4; ++n) {
    const qreal y = 60 + 27 * n + 24.5;
    p.drawLine(QPointF(90, y), QPointF(size.width() - 16, y));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xC0, 0x2E, 0x2A));
  p.drawRoundedRect(QRectF(16, 14, size.width() - 32, 34), 6, 6);
  // A laurel of two arcs where the place stands.
  p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(22, 70, 60, 70), 110 * 16, 140 * 16);
  p.drawArc(QRectF(32, 70, 60, 70), -70 * 16, 140 * 16);
}

void DrawStrip(QPainter& p, QSize size) {
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(0x3A, 0x1E, 0x08));
  g.setColorAt(1, QColor(0x18, 0x0A, 0x02));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 5, 5);
  p.setPen(QPen(kGold, 1));
  p.drawLine(QPointF(4, 0.5), QPointF(size.width() - 4, 0.5));
  p.setPen(QPen(kGoldDark, 1));
  p.drawLine(QPointF(4, size.height() - 0.5), QPointF(size.width() - 4, size.height() - 0.5));
  // Dividers between the seats' fields.
  for (int k = 1; k < 4; ++k) {
    const qreal x = size.width() * k / 4.0 + 0.5;
    p.drawLine(QPointF(x, 5), QPointF(x, size.height() - 5));
  }
}

}  // namespace

bool RenderMatchPanelPicture(const QString& name, QPainter& p, QSize size) {
  p.save();
  Prepare(p);
  bool drawn = true;
  if (name == QLatin1String("match_panel_bg.png"))
    DrawMatchPanel(p, size);
  else if (name == QLatin1String("sort_panel_bg.png"))
    DrawSortPanel(p, size);
  else if (name == QLatin1String("match_card_bg.png"))
    DrawMatchCard(p, size);
  else if (name == QLatin1String("match_strip_bg.png"))
    DrawStrip(p, size);
  else
    drawn = false;
  p.restore();
  return drawn;
}

}  // namespace qv::picgen
