#include "media/controls/ipic.h"

#include <QPainter>
#include <cmath>

#include "media/controls/mouse_args.h"
#include "media/controls/stored_props.h"
#include "media/controls/text_metrics.h"

namespace qv {

iPic::iPic(QWidget* parent, const QVariantMap& stored) : QWidget(parent) {
  setAutoFillBackground(false);
  setMouseTracking(true);  // moves are reported without a button held
  surface_.Resize(size());
  // Nothing is drawn yet, so nothing shows and nothing is hit.
  surface_.TakeOutlineFromDrawing();
  surface_.Show(*this);
  if (auto v = StoredPicture(stored, QStringLiteral("inPic"))) SetBackPic(*v);
}

int16_t iPic::FontSize() const { return static_cast<int16_t>(std::lround(font().pointSizeF())); }

void iPic::SetFontSize(int16_t size) {
  QFont f = font();
  f.setPointSize(size <= 8 ? 8 : size >= 13 ? 12 : size);
  setFont(f);
  refresh();
}

void iPic::Settext(const QString& text) {
  text_ = text;
  refresh();
}

void iPic::SetBackPic(const QPixmap& picture) {
  backPic_ = picture;
  if (picture.isNull()) return;
  resize(picture.size());
  surface_.Resize(size());
  surface_.TakeOutline(StretchedImage(picture, surface_.Size()));
  surface_.PaintStretched(picture);
  surface_.Show(*this);
}

void iPic::refresh() {
  surface_.Resize(size());
  surface_.Clear();
  QImage& image = surface_.Image();
  if (!backPic_.isNull() && !image.isNull()) {
    if (text_.isEmpty()) {
      surface_.TakeOutline(StretchedImage(backPic_, surface_.Size()));
      surface_.PaintStretched(backPic_);
    } else {
      surface_.PaintStretched(backPic_);
      QFont f = font();
      f.setBold(true);  // stays bold, like the control's own font
      setFont(f);
      const QFontMetricsF fm = MetricsFor(f, image);
      const qreal x = image.width() - TextWidth(f, image, text_);
      const qreal y = image.height() - fm.height();
      QPainter p(&image);
      p.setFont(f);
      p.setPen(QColor(255, 255, 255));
      p.drawText(QPointF(x, y + fm.ascent()), text_);
      p.end();
      surface_.TakeOutlineFromDrawing();
    }
  }
  surface_.Show(*this);
}

void iPic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  surface_.Draw(p);
}

void iPic::resizeEvent(QResizeEvent*) {
  surface_.Resize(size());
  surface_.Show(*this);
}

// Qt delivers mouse input only while the control is enabled. What the owner's
// handler raises stops at this boundary.
void iPic::mouseMoveEvent(QMouseEvent* event) {
  const MouseArgs a = MouseArgsOf(*event);
  RunAtBoundary([&] { Q_EMIT MouseMove(a.button, a.shift, a.x, a.y); }, untrapped_);
}

}  // namespace qv
