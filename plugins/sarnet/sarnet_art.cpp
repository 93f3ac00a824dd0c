#include "sarnet_art.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace sarnet {

namespace {

const QColor kWood(0x8B, 0x4A, 0x1C);
const QColor kWoodDark(0x5A, 0x2E, 0x10);
const QColor kBand(0xE8, 0xB8, 0x30);
const QColor kGold(0xFF, 0xD0, 0x40);
const QColor kGoldDark(0xB0, 0x80, 0x10);

// A chest in the rectangle r; lift 0 closed, 1 the lid fully up.
void DrawChest(QPainter& p, const QRectF& r, double lift) {
  const double lidH = r.height() * 0.4;
  const QRectF body(r.left(), r.top() + lidH, r.width(), r.height() - lidH);
  p.setPen(QPen(kWoodDark, 2));
  p.setBrush(kWood);
  p.drawRoundedRect(body, 3, 3);
  p.setBrush(kBand);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(body.left(), body.top() + body.height() * 0.35, body.width(), 4));
  // The lid tilts back as it opens: it gets shorter and moves up.
  const double h = lidH * (1.0 - 0.7 * lift);
  const QRectF lid(r.left(), r.top() + lidH - h - lift * lidH * 0.6, r.width(), h);
  p.setPen(QPen(kWoodDark, 2));
  p.setBrush(kWood.lighter(115));
  p.drawRoundedRect(lid, 4, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(kBand);
  p.drawRect(QRectF(lid.left(), lid.bottom() - 4, lid.width(), 4));
  if (lift < 0.05) {  // the lock shows only while closed
    p.setBrush(kGold);
    p.drawRect(QRectF(r.center().x() - 4, body.top() - 2, 8, 9));
  }
}

void DrawCoin(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kGoldDark, 2));
  p.setBrush(kGold);
  p.drawEllipse(r.adjusted(1, 1, -1, -1));
  p.setPen(QPen(kGoldDark, 1.5));
  p.setBrush(Qt::NoBrush);
  const double in = r.width() * 0.2;
  p.drawEllipse(r.adjusted(in, in, -in, -in));
  // The square hole of an old coin.
  const double s = r.width() * 0.16;
  p.setBrush(kGoldDark);
  p.drawRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s));
}

QPixmap Blank(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}

}  // namespace

QPixmap ClosedChest() {
  QPixmap pm = Blank(kChestW, kChestH);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  DrawChest(p, QRectF(1, 1, kChestW - 2, kChestH - 2), 0.0);
  return pm;
}

QPixmap Coin() {
  QPixmap pm = Blank(kCoinW, kCoinH);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCoin(p, QRectF(0, 0, kCoinW, kCoinH));
  return pm;
}

QPixmap ShowFrame(int frame, int frames) {
  const double t = frames <= 1 ? 1.0 : std::clamp(double(frame) / (frames - 1), 0.0, 1.0);
  QPixmap pm = Blank(kShowW, kShowH);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // A glow that grows as the chest opens.
  QRadialGradient glow(QPointF(kShowW / 2.0, kShowH * 0.55), kShowW * 0.5);
  glow.setColorAt(0, QColor(255, 230, 120, int(200 * t)));
  glow.setColorAt(1, QColor(255, 230, 120, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawRect(pm.rect());
  const QRectF chest(kShowW / 2.0 - 48, kShowH - 70, 96, 64);
  const double lift = std::min(1.0, t * 2.0);
  // The coin rises out of the open chest in the second half.
  if (t > 0.5) {
    const double rise = (t - 0.5) * 2.0;
    const double size = 24 + 16 * rise;
    const double top = chest.top() + 10 - rise * 60;
    DrawCoin(p, QRectF(kShowW / 2.0 - size / 2, top, size, size));
  }
  DrawChest(p, chest, lift);
  return pm;
}

}  // namespace sarnet
