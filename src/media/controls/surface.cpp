/*
 * Keeps a see-through control's drawing as a premultiplied ARGB image plus an outline region. The
 * outline is built by scanning an image for pixels that are neither fully transparent nor of the
 * mask colour. Controls resize and paint the image, take the outline, then call Show, which sets
 * the widget's mask and schedules a repaint. Their paintEvent calls Draw, which clips to that same
 * outline.
 */
#include "media/controls/surface.h"

#include <QBitmap>
#include <QPainter>
#include <QWidget>

namespace qv {

// Example: 0x0080FF40 gives red 0x40, green 0xFF, blue 0x80; the top byte is ignored.
QColor ColorFromBgr(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

QImage StretchedImage(const QPixmap& picture, QSize size) {
  QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // An empty target size answers the picture at its own size instead of scaling it to nothing.
  if (img.size() == size || size.isEmpty()) return img;
  return img.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void Surface::Resize(QSize size) {
  if (size == image_.size()) return;
  // Negative sizes become zero; a zero-area image is null and skips the copy below.
  QImage next(size.expandedTo(QSize(0, 0)), QImage::Format_ARGB32_Premultiplied);
  next.fill(Qt::transparent);
  if (!image_.isNull() && !next.isNull()) {
    QPainter p(&next);
    // Source mode copies old pixels exactly, transparency included, instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
  }
  image_ = next;
}

void Surface::Clear() {
  if (!image_.isNull()) image_.fill(Qt::transparent);
}

void Surface::PaintStretched(const QPixmap& picture) {
  if (image_.isNull() || picture.isNull()) return;
  QPainter p(&image_);
  p.drawImage(0, 0, StretchedImage(picture, image_.size()));
}

void Surface::TakeOutline(const QImage& from) {
  // Unpremultiplied ARGB32 lets the colour comparison below see true colour values.
  const QImage src = from.size() == image_.size() || image_.isNull()
                         ? from.convertToFormat(QImage::Format_ARGB32)
                         : from.scaled(image_.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
  // Bit set = pixel belongs to the control.
  QImage bits(src.size(), QImage::Format_MonoLSB);
  bits.setColorCount(2);
  bits.setColor(0, qRgb(255, 255, 255));
  bits.setColor(1, qRgb(0, 0, 0));
  bits.fill(0);
  // Alpha is forced to 255, so only fully opaque pixels of exactly the mask colour drop out; a
  // mask of 0xFF0000 is compared as 0xFFFF0000.
  const QRgb opaqueMask = 0xFF000000u | (maskRgb_ & 0xFFFFFFu);
  for (int y = 0; y < src.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    uchar* out = bits.scanLine(y);
    for (int x = 0; x < src.width(); ++x) {
      // x >> 3 picks the byte and x & 7 the bit, least significant first, as MonoLSB lays them
      // out.
      if (qAlpha(line[x]) != 0 && line[x] != opaqueMask) out[x >> 3] |= uchar(1u << (x & 7));
    }
  }
  outline_ = QRegion(QBitmap::fromImage(bits));
  hasOutline_ = true;
}

void Surface::Show(QWidget& widget) const {
  // An empty region would remove the mask as clearMask does. A one-pixel region at (-1,-1),
  // outside the widget, is set instead, so no pixel is shown or hit.
  if (hasOutline_)
    widget.setMask(outline_.isEmpty() ? QRegion(-1, -1, 1, 1) : outline_);
  else
    widget.clearMask();
  widget.update();
}

void Surface::Draw(QPainter& painter) const {
  if (image_.isNull()) return;
  // With no outline taken, the whole image is drawn.
  if (hasOutline_) painter.setClipRegion(outline_);
  painter.drawImage(0, 0, image_);
}

}  // namespace qv
