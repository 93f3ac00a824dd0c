#include "media/controls/apng.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <limits>

#include "media/image_format.h"
#include "media/media.h"

namespace qv {

APNG::APNG(Clock& clock, QWidget* parent, ResourceReader reader)
    : QWidget(parent),
      reader_(reader ? std::move(reader) : ResourceReader(&Media::ResourceBytes)),
      timer_(clock, [this] { Tick(); }) {
  // Only the drawn cell shows; the rest of the rectangle is see-through.
  setAutoFillBackground(false);
  // A show has no controls of its own: clicks reach what lies under it (the
  // jade award stands over the chests the player picks from).
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool APNG::SheetFits(int64_t width, int64_t height) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (width <= 0 || height <= 0 || width > kMax || height > kMax) return false;
  return width * height <= kMax / 4;
}

int32_t APNG::LoadAnimation(int32_t ResId, int32_t left, int32_t top, int32_t CountX,
                            int32_t CountY) {
  if (CountX < 1 || CountY < 1) return 0;
  const QByteArray bytes = reader_(ResId, QStringLiteral("CUSTOM"));
  if (bytes.isEmpty()) return 0;
  // Only the header is read here: many sheets are made at start-up and some
  // are never shown, so the pixels are decoded at the first paint. The sheet
  // is checked before the old one is given up, so that a failure never leaves
  // the control without a consistent sheet.
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader header(&buffer);
  ReadAs(header, ImageFormatOf(bytes));
  const QSize size = header.size();
  if (!header.canRead() || !size.isValid() || !SheetFits(size.width(), size.height())) return 0;

  packed_ = bytes;
  frames_ = QImage();
  sheet_.width = size.width();
  sheet_.height = size.height();
  sheet_.CountX = CountX;
  sheet_.CountY = CountY;
  sheet_.left = left;
  sheet_.top = top;
  sheet_.frameWidth = sheet_.width / CountX;
  sheet_.frameHeight = sheet_.height / CountY;
  loaded_ = true;
  update();
  return 0;
}

void APNG::Pause(int32_t FrameIndex) {
  timer_.SetEnabled(false);
  if (FrameIndex >= 0) {
    current_ = FrameIndex;
    update();
  }
}

void APNG::Start(int32_t FrameIndex, int32_t Interval) {
  if (FrameIndex >= 0) {
    current_ = FrameIndex;
    update();
  }
  if (Interval > 0) timer_.SetInterval(Interval);
  timer_.SetEnabled(true);
}

int64_t APNG::FrameCount() const {
  // In 64 bits: a grid of two large counts must not overflow.
  return loaded_ ? int64_t{sheet_.CountX} * sheet_.CountY : 0;
}

void APNG::Tick() {
  // Reduced here as well as at the paint, so that a hidden control (never
  // painted) cannot run its frame number past the 32-bit range.
  // Frame numbers are 32-bit: a larger grid wraps where they end.
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  const int64_t count = FrameCount();
  const int64_t wrap = count > 0 && count < limit ? count : limit;
  current_ = static_cast<int32_t>((int64_t{current_} + 1) % wrap);
  update();
}

void APNG::paintEvent(QPaintEvent*) {
  const int64_t count = FrameCount();
  if (count <= 0) return;
  current_ = static_cast<int32_t>(current_ % count);
  const int32_t column = current_ % sheet_.CountX;
  const int32_t row = current_ / sheet_.CountX;
  const int32_t fw = sheet_.frameWidth, fh = sheet_.frameHeight;
  if (fw <= 0 || fh <= 0) return;
  if (frames_.isNull()) {
    // A body that does not decode shows nothing.
    const QImage image = ReadImage(packed_);
    if (image.isNull() || image.size() != QSize(sheet_.width, sheet_.height)) return;
    frames_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    packed_.clear();
    if (frames_.isNull()) return;
  }
  QPainter p(this);
  p.drawImage(QRect(sheet_.left, sheet_.top, fw, fh), frames_,
              QRect(fw * column, fh * row, fw, fh));
}

}  // namespace qv
