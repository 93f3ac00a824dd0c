#pragma once
// Test helpers for the custom controls: offscreen renders of what a control
// itself draws, and small fixture pictures.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <functional>

namespace qv::test {

// What the control paints, on a transparent image of its size. With a mask
// set, render() places the masked area's top left at the target offset, so the
// offset is chosen to keep the control's own coordinates.
inline QImage RenderControl(QWidget& w) {
  QImage img(w.size(), QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const QRegion shown = w.mask().isEmpty() ? QRegion(w.rect()) : w.mask() & w.rect();
  if (!shown.isEmpty())
    w.render(&img, shown.boundingRect().topLeft(), QRegion(w.rect()), QWidget::DrawChildren);
  return img;
}

inline QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  image.save(&buf, "PNG");
  return bytes;
}

// A picture of one colour with a corner square of another.
inline QPixmap Solid(QSize size, QColor fill, QColor corner = QColor(), int cornerSize = 4) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(fill);
  if (corner.isValid())
    for (int y = 0; y < cornerSize && y < size.height(); ++y)
      for (int x = 0; x < cornerSize && x < size.width(); ++x) img.setPixelColor(x, y, corner);
  return QPixmap::fromImage(img);
}

// The smallest rectangle holding every pixel that pred accepts.
inline QRect BoundsOf(const QImage& img, const std::function<bool(QRgb)>& pred) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (pred(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
  return r;
}

inline bool Opaque(QRgb p) { return qAlpha(p) != 0; }

}  // namespace qv::test
