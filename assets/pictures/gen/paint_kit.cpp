/*
 * Shared drawing helpers for the generated pictures: a font check, a blank canvas, painter setup
 * and CJK font construction. DrawFittedText is the shared text path, used both by DrawButton and
 * by the picture families. DrawButton first works out face and caption colours from the Look, then
 * draws the face with DrawPanel and the caption with DrawFittedText. PreStretch builds a picture
 * that a nearest-neighbour stretch turns back into the design. EmojiImage renders each emoji
 * large, trims it and scales it down, then keeps the result in a process-wide cache; DrawEmoji
 * asks it for twice the box side.
 */
#include "paint_kit.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <cstdio>

namespace qv::picgen {

bool CheckFonts() {
  bool ok = true;
  for (const char* family : {kCjkFamily, kEmojiFamily}) {
    QFont f(QString::fromLatin1(family));
    // QFontInfo reports the family the font actually resolved to, so a substituted fallback gives
    // a different name and marks the font as missing.
    if (QFontInfo(f).family() != QString::fromLatin1(family)) {
      std::fprintf(stderr, "picture generator: font \"%s\" is not installed\n", family);
      ok = false;
    }
  }
  return ok;
}

QImage Canvas(QSize size, QColor fill) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont CjkFont(qreal pixelSize, bool bold) {
  QFont f(QString::fromLatin1(kCjkFamily));
  // The cast truncates the size, and the clamp keeps it at least 1 for tiny or negative sizes.
  f.setPixelSize(std::max(1, int(pixelSize)));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

void DrawFittedText(QPainter& p, const QRectF& box, const QString& text, const TextStyle& style) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  // With no cap, the starting size splits the box height evenly between lines; for example, a 60
  // px box with 3 lines starts at 20 px.
  qreal px = style.maxPixelSize > 0 ? style.maxPixelSize : box.height() / lines.size();
  QFont font;
  qreal lineHeight = 0;
  // Shrinks 1 px per pass until the widest line and all stacked lines fit; at 6 px it stops
  // anyway, so the text may overflow the box.
  for (;; px -= 1) {
    font = CjkFont(px, style.bold);
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QString& l : lines) widest = std::max(widest, fm.horizontalAdvance(l));
    // Tight line spacing is the full ascent plus 40% of the descent; ascent 16 and descent 4 give
    // 17.6.
    lineHeight = fm.ascent() + fm.descent() * 0.4;
    // The extra 1 px lets a block that overshoots the height by a rounding margin still count as
    // fitting.
    if ((widest <= box.width() && lineHeight * lines.size() <= box.height() + 1) || px <= 6) break;
  }
  const QFontMetricsF fm(font);
  QPainterPath path;
  // First baseline: the block is centred on the box centre, then moved down by almost a full
  // ascent; 2 lines of height 20 in a box centred at y 50 start at 30 + 0.96 × ascent.
  qreal y = box.center().y() - lineHeight * lines.size() / 2 + fm.ascent() * 0.96;
  for (const QString& l : lines) {
    // Each line is centred horizontally on its own width.
    path.addText(box.center().x() - fm.horizontalAdvance(l) / 2, y, font, l);
    y += lineHeight;
  }
  p.save();
  // The order is shadow, then outline, then fill, so the fill covers the inner half of the outline
  // stroke.
  if (style.shadow.alpha() > 0) p.fillPath(path.translated(1, 1), style.shadow);
  if (style.outline.alpha() > 0 && style.outlineWidth > 0) {
    p.setPen(QPen(style.outline, style.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.fillPath(path, style.fill);
  p.restore();
}

void DrawPanel(QPainter& p, const QRectF& box, QColor top, QColor bottom, QColor border,
               qreal radius, qreal borderWidth) {
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.save();
  p.setPen(borderWidth > 0 ? QPen(border, borderWidth) : Qt::NoPen);
  p.setBrush(g);
  // Insetting by half the pen width keeps the stroke inside the box; a 4 px border moves each edge
  // in by 2.
  const qreal inset = borderWidth / 2;
  p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
  p.restore();
}

void DrawButton(QPainter& p, const QRectF& box, const QString& caption, Look look,
                const ButtonStyle& style) {
  QColor base = style.base;
  QColor text = style.text;
  switch (look) {
    case Look::Normal:
      break;
    case Look::Hover:
      base = base.lighter(128);
      text = QColor(255, 250, 190);
      break;
    case Look::Pressed:
      base = base.darker(125);
      break;
    case Look::Disabled:
      base = QColor(140, 140, 140);
      text = QColor(215, 215, 215);
      break;
  }
  // Both branches give a body 1 px smaller than the box; Pressed shifts it 1 px down and right, so
  // the face looks pushed in.
  const QRectF body = look == Look::Pressed ? box.adjusted(1, 1, 0, 0) : box.adjusted(0, 0, -1, -1);
  DrawPanel(p, body, base.lighter(135), base.darker(118), base.darker(170), style.radius);
  // A soft highlight over the upper half gives the face some relief.
  QRectF shine = body.adjusted(2, 2, -2, -body.height() / 2);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, look == Look::Disabled ? 25 : 45));
  p.drawRoundedRect(shine, style.radius - 1, style.radius - 1);
  if (look == Look::Hover) {
    p.setPen(QPen(QColor(255, 236, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), style.radius - 1, style.radius - 1);
  }
  p.restore();
  QString shown = caption;
  // Vertical captions get a newline between characters, so DrawFittedText stacks one character per
  // line.
  if (style.vertical) {
    shown.clear();
    for (int i = 0; i < caption.size(); ++i)
      shown += (i ? QStringLiteral("\n") : QString()) + caption[i];
  }
  TextStyle ts;
  ts.fill = text;
  ts.shadow = QColor(0, 0, 0, 150);
  // Padding is 15% of the shorter side with a floor of 2; a 100×30 body gets 4.5 px, and 60% of
  // that vertically.
  const qreal pad = std::max<qreal>(2, std::min(body.width(), body.height()) * 0.15);
  DrawFittedText(p, body.adjusted(pad, pad * 0.6, -pad, -pad * 0.6), shown, ts);
}

QImage PreStretch(const QImage& design, QSize pictureSize) {
  // Which picture pixel lands on each shown pixel: ask the same stretch.
  QImage where(pictureSize, QImage::Format_ARGB32_Premultiplied);
  // Each picture pixel encodes its own position in its colour: the low 8 bits of x go in red, the
  // low 8 bits of y in green, and the high nibbles in blue. For example, (300, 5) becomes red 44,
  // green 5, blue 1. Coordinates up to 4095 fit.
  for (int y = 0; y < where.height(); ++y)
    for (int x = 0; x < where.width(); ++x)
      where.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4)));
  // A FastTransformation stretch to the design size samples nearest pixels, so each result pixel
  // names the picture pixel that lands there.
  const QImage landed = where.scaled(design.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Pixels the stretch passes over take the design at their place, so the
  // picture still looks right at its own size.
  QImage out(pictureSize, QImage::Format_ARGB32_Premultiplied);
  const QImage src = design.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // First fills every pixel with the nearest design pixel; for a 300 px design in a 100 px
  // picture, x 10 reads x 30.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const int dx = std::min(src.width() - 1, x * src.width() / out.width());
      const int dy = std::min(src.height() - 1, y * src.height() / out.height());
      out.setPixel(x, y, src.pixel(dx, dy));
    }
  // Then overwrites each sampled picture pixel with the design pixel it lands on, decoding the
  // position packed above.
  for (int y = 0; y < landed.height(); ++y)
    for (int x = 0; x < landed.width(); ++x) {
      const QRgb at = landed.pixel(x, y);
      const int px = qRed(at) | ((qBlue(at) & 0x0F) << 8),
                py = qGreen(at) | ((qBlue(at) >> 4) << 8);
      out.setPixel(px, py, src.pixel(x, y));
    }
  return out;
}

QImage EmojiImage(const QString& emoji, int side) {
  // A function-local cache keyed by emoji and side, so repeated requests skip rendering; it is
  // never cleared.
  static QHash<QString, QImage> cache;
  const QString key = emoji + QLatin1Char('@') + QString::number(side);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  // Draw large and scale down: the colour glyphs are bitmaps of a fixed strike.
  const int big = 160;
  QImage large = Canvas(QSize(big, big));
  {
    QPainter p(&large);
    Prepare(p);
    QFont f(QString::fromLatin1(kEmojiFamily));
    f.setPixelSize(120);
    p.setFont(f);
    p.drawText(QRect(0, 0, big, big), Qt::AlignCenter, emoji);
  }
  // Trim to the drawn pixels so every emoji fills its box alike.
  int l = big, t = big, r = -1, b = -1;
  // Finds the bounding box of pixels with alpha above 8, ignoring faint antialiasing.
  for (int y = 0; y < big; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(large.constScanLine(y));
    for (int x = 0; x < big; ++x)
      if (qAlpha(line[x]) > 8)
        l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  }
  // r below zero means nothing was drawn, and the whole canvas is kept.
  QImage trimmed = r < 0 ? large : large.copy(QRect(QPoint(l, t), QPoint(r, b)));
  QImage out = Canvas(QSize(side, side));
  {
    QPainter p(&out);
    Prepare(p);
    QSizeF s = trimmed.size();
    // Fits the trimmed glyph into the square while keeping its aspect ratio, centred on both axes.
    s.scale(side, side, Qt::KeepAspectRatio);
    p.drawImage(QRectF((side - s.width()) / 2, (side - s.height()) / 2, s.width(), s.height()),
                trimmed);
  }
  cache.insert(key, out);
  return out;
}

void DrawEmoji(QPainter& p, const QRectF& box, const QString& emoji) {
  const qreal side = std::min(box.width(), box.height());
  // Requests twice the side so the later downscale stays sharp; the square's side is the shorter
  // side of the box.
  const QImage img = EmojiImage(emoji, int(side * 2));
  p.drawImage(QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side), img);
}

}  // namespace qv::picgen
