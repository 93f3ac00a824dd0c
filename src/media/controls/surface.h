#pragma once
// The persistent drawing of a see-through control: an image that repaints the
// control, and an outline that decides which of its pixels are shown and hit.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <cstdint>

class QPainter;
class QWidget;

namespace qv {

// A colour stored as 0x00BBGGRR.
QColor ColorFromBgr(uint32_t bgr);

// The picture at size, pixel for pixel (no smoothing), so that the mask
// colour stays exact at the edges of stretched areas.
QImage StretchedImage(const QPixmap& picture, QSize size);

class Surface {
 public:
  // maskRgb: the colour whose pixels are see-through (0xRRGGBB).
  explicit Surface(QRgb maskRgb) : maskRgb_(maskRgb) {}

  // Keeps what was drawn at the top left, like a resized persistent bitmap.
  void Resize(QSize size);
  QSize Size() const { return image_.size(); }
  void Clear();
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  // Paints picture stretched over the whole surface.
  void PaintStretched(const QPixmap& picture);

  // The outline becomes every pixel of from (stretched to the surface's size)
  // that is neither fully transparent nor of the mask colour.
  void TakeOutline(const QImage& from);
  void TakeOutlineFromDrawing() { TakeOutline(image_); }
  // Until an outline is taken, the whole rectangle belongs to the control.
  bool HasOutline() const { return hasOutline_; }
  const QRegion& Outline() const { return outline_; }

  // Hands the outline to the widget (for hit testing) and schedules a repaint.
  void Show(QWidget& widget) const;
  // Draws the image, clipped to the outline; for paintEvent.
  void Draw(QPainter& painter) const;

 private:
  QRgb maskRgb_;
  QImage image_;
  QRegion outline_;
  bool hasOutline_ = false;
};

}  // namespace qv
