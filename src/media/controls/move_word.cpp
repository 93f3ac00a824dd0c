#include "media/controls/move_word.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "media/controls/text_metrics.h"

namespace qv {

namespace {

// Only spaces are trimmed; other white space belongs to the text.
QString TrimSpaces(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return s.mid(b, e - b);
}

}  // namespace

moveWord::moveWord(Clock& clock, QWidget* parent)
    : QWidget(parent), timer_(clock, [this] { Tick(); }) {
  setAutoFillBackground(false);
  QFont f(QStringLiteral("宋体"));
  f.setBold(true);
  f.setPointSize(18);
  setFont(f);
  surface_.Resize(size());
  // Nothing is drawn yet, so nothing shows and nothing is hit.
  surface_.TakeOutlineFromDrawing();
  surface_.Show(*this);
}

void moveWord::SetFontSize(int16_t size) {
  QFont f = font();
  f.setPointSize(size <= 8 ? 8 : size >= 25 ? 24 : size);
  setFont(f);
}

void moveWord::SetBackPic(const QPixmap& picture) {
  backPic_ = picture;
  if (picture.isNull()) return;
  resize(picture.size());
  surface_.Resize(size());
  surface_.TakeOutline(StretchedImage(picture, surface_.Size()));
  surface_.Show(*this);
}

int32_t moveWord::StepsFor(double widthWithSpaces, int scaleWidth, int stepWidth) {
  if (stepWidth <= 0) return 1;
  const double whole = std::nearbyint(widthWithSpaces + scaleWidth);  // halves to even
  const double clamped = std::clamp(whole, 0.0, double(std::numeric_limits<int32_t>::max() - 1));
  return static_cast<int32_t>(static_cast<int64_t>(clamped) / stepWidth + 1);
}

void moveWord::PrintText(const QString& text, uint32_t textColor, uint32_t shadowColor) {
  surface_.Resize(size());
  surface_.Clear();
  if (!backPic_.isNull()) surface_.PaintStretched(backPic_);
  QImage& image = surface_.Image();
  if (!text.isEmpty() && !image.isNull()) {
    const int w = image.width(), h = image.height();
    // In 64 bits and bounded: a long text must not overflow the position.
    const int64_t x64 = int64_t{w} - int64_t{stepWidth_} * stepCount_;
    const int x = static_cast<int>(std::clamp<int64_t>(x64, -(1 << 30), 1 << 30));
    QPainter p(&image);
    p.setFont(font());
    auto draw = [&](int left, int top, uint32_t bgr) {
      // Left and top aligned, no word wrap, clipped to (left, top)-(width, height).
      const QRect box(QPoint(left, top), QPoint(w - 1, h - 1));
      if (!box.isValid()) return;
      p.setClipRect(box);
      p.setPen(ColorFromBgr(bgr));
      p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    };
    if (shadow_) draw(x, 2, shadowColor);
    draw(x - 1, 1, textColor);
  }
  surface_.TakeOutlineFromDrawing();
  surface_.Show(*this);
}

int moveWord::Occupied() const { return (write_ - read_ + kQueueSize) % kQueueSize; }

int moveWord::Waiting() const { return stepCount_ > 0 ? Occupied() - 1 : Occupied(); }

double moveWord::Add(const QString& text, uint32_t textColor, uint32_t shadowColor,
                     uint8_t priority) {
  const QString trimmed = TrimSpaces(text);
  if (trimmed.isEmpty()) return 0;
  // A full ring would make the write index meet the read index, and every
  // waiting text would be lost: refuse the new one instead.
  if (Occupied() >= kQueueSize - 1) return 0;
  serials_ += 1;
  int slot;
  if (priority > 0 && stepCount_ > 0) {
    // The text on screen was copied out of its record: reuse it and step back,
    // so that the new text follows the one on screen.
    slot = read_;
    read_ = Prev(read_);
  } else if (priority > 0 && betweenTexts_ && read_ != write_) {
    // Between two texts the next one is already chosen; the new text goes
    // right after it, as if this Add had waited for the next tick.
    const int before = Prev(read_);
    queue_[before] = queue_[read_];
    slot = read_;
    read_ = before;
  } else {
    slot = write_;
    write_ = Next(write_);
  }
  queue_[slot] = BannerItem{serials_, trimmed, textColor, shadowColor};
  if (!timer_.Enabled()) {
    timer_.SetInterval(speed_);
    timer_.SetEnabled(true);
    stepCount_ = 0;
    stepTotal_ = 0;
  }
  return serials_;
}

void moveWord::Tick() {
  if (stepCount_ > 0) {
    if (stepCount_ > stepTotal_ && stepTotal_ >= 1) {
      const double serial = current_.serial;
      RunAtBoundary([&] { Q_EMIT EndShow(serial); }, untrapped_);
      read_ = Next(read_);
      betweenTexts_ = true;
      stepCount_ = 0;
    } else {
      PrintText(current_.text, current_.textColor, current_.shadowColor);
      stepCount_ += 1;
    }
    return;
  }
  betweenTexts_ = false;
  if (read_ == write_) return;
  current_ = queue_[read_];
  const double width = TextWidth(font(), surface_.Image(), current_.text + QStringLiteral("  "));
  stepTotal_ = StepsFor(width, this->width(), stepWidth_);
  PrintText(current_.text, current_.textColor, current_.shadowColor);
  stepCount_ += 1;
}

void moveWord::paintEvent(QPaintEvent*) {
  QPainter p(this);
  surface_.Draw(p);
}

void moveWord::resizeEvent(QResizeEvent*) {
  surface_.Resize(size());
  surface_.Show(*this);
}

}  // namespace qv
