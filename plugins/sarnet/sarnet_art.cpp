#include "sarnet_art.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <utility>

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

// The platform's avatar faces, in the order of their names' numbers.
const char* const kMaleFaces[] = {
    "👨",    "👨‍🦰", "👨‍🦱", "👨‍🦳",   "👨‍🦲",
    "🧔", "👴",           "👦",           "👱‍♂️", "👲"};
const char* const kFemaleFaces[] = {
    "👩", "👩‍🦰", "👩‍🦱", "👩‍🦳", "👱‍♀️",
    "👧", "👵",           "🧕",        "👸",           "👩‍🦲"};
constexpr char kEmojiFamily[] = "Noto Color Emoji";

// The face index 0..9 and whether the name is a woman's: "m3" is man 2,
// "w10" woman 9; a name that is no avatar name is man 0.
std::pair<int, bool> FaceOf(const QString& avatar) {
  auto digit = [&](qsizetype i) {
    return i < avatar.size() && avatar[i].isDigit() ? avatar[i].digitValue() : -1;
  };
  int n = -1;
  if (avatar.size() == 2 && digit(1) >= 0)
    n = digit(1) - 1;
  else if (avatar.size() == 3 && digit(1) >= 0 && digit(2) >= 0)
    n = digit(1) * 10 + digit(2) - 1;
  if (n < 0 || n >= 10) return {0, false};
  return {n, avatar[0] == QLatin1Char('w')};
}

// A head and shoulders, for a system without the colour emoji font.
void DrawSilhouette(QPainter& p, const QRectF& box, bool female) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xF3, 0xC9, 0x9E));
  const double r = box.width() * 0.22;
  p.drawEllipse(QPointF(box.center().x(), box.top() + box.height() * 0.38), r, r);
  p.setBrush(female ? QColor(0xC0, 0x30, 0x60) : QColor(0x20, 0x50, 0x90));
  p.drawChord(QRectF(box.left() + box.width() * 0.12, box.top() + box.height() * 0.62,
                     box.width() * 0.76, box.height() * 0.7),
              0, 180 * 16);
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

QPixmap SeatPortrait(const QString& avatar, QSize size) {
  const auto [face, female] = FaceOf(avatar);
  QPixmap pm = Blank(std::max(1, size.width()), std::max(1, size.height()));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(0, 0, pm.width(), pm.height());
  const QColor tint = female ? QColor(0xE8, 0x7A, 0xA8) : QColor(0x4A, 0x86, 0xD0);
  QRadialGradient back(box.center(), box.width() * 0.75);
  back.setColorAt(0, tint.lighter(150));
  back.setColorAt(1, tint.darker(130));
  p.setPen(Qt::NoPen);
  p.setBrush(back);
  p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 8, 8);
  const QRectF inner = box.adjusted(7, 5, -7, -9);
  QFont emoji(QString::fromLatin1(kEmojiFamily));
  if (QFontInfo(emoji).family() == emoji.family()) {
    // The colour glyphs are bitmaps of a fixed strike: draw large, scale down.
    const int big = 160;
    QPixmap large = Blank(big, big);
    {
      QPainter e(&large);
      emoji.setPixelSize(120);
      e.setFont(emoji);
      e.drawText(QRect(0, 0, big, big), Qt::AlignCenter,
                 QString::fromUtf8(female ? kFemaleFaces[face] : kMaleFaces[face]));
    }
    const double side = std::min(inner.width(), inner.height());
    p.drawPixmap(QRectF(inner.center().x() - side / 2, inner.center().y() - side / 2, side, side),
                 large, QRectF(0, 0, big, big));
  } else {
    DrawSilhouette(p, inner, female);
  }
  // The gold frame says the props are on.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kGoldDark, 3));
  p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
  p.setPen(QPen(kGold, 1.5));
  p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 7, 7);
  // A small gift box in the lower right corner.
  const QRectF gift(box.right() - 17, box.bottom() - 16, 12, 11);
  p.setPen(QPen(kGoldDark, 1));
  p.setBrush(QColor(0xD0, 0x20, 0x30));
  p.drawRect(gift);
  p.setPen(QPen(kGold, 2));
  p.drawLine(QPointF(gift.center().x(), gift.top()), QPointF(gift.center().x(), gift.bottom()));
  p.drawLine(QPointF(gift.left(), gift.center().y()), QPointF(gift.right(), gift.center().y()));
  p.end();
  return pm;
}

}  // namespace sarnet
