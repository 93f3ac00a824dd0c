#include "platform/controls.h"

#include <utility>

namespace qv {

PictureCtl::PictureCtl(QWidget* parent) : PlainLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureCtl::SetPicture(const QPixmap& picture, int resId) {
  pending_ = nullptr;
  picture_ = picture;
  resId_ = resId;
  setPixmap(picture_);
  if (!stretch_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void PictureCtl::SetPictureWhenShown(QSize size, std::function<QPixmap()> load, int resId) {
  SetPicture(QPixmap(), resId);
  if (!stretch_ && size.isValid()) resize(size);
  pending_ = std::move(load);
  if (isVisible()) MakePending();  // no show is coming
}

const QPixmap& PictureCtl::Picture() const {
  const_cast<PictureCtl*>(this)->MakePending();
  return picture_;
}

void PictureCtl::showEvent(QShowEvent* e) {
  MakePending();  // before the first paint
  QLabel::showEvent(e);
}

void PictureCtl::MakePending() {
  if (!pending_) return;
  // The control took the picture's size when it was given; it may have been
  // moved or sized since.
  picture_ = std::exchange(pending_, nullptr)();
  setPixmap(picture_);
}

void PictureCtl::SetStretch(bool on) {
  stretch_ = on;
  setScaledContents(on);
}

}  // namespace qv
