#include "platform/controls.h"

namespace qv {

PictureCtl::PictureCtl(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureCtl::SetPicture(const QPixmap& picture, int resId) {
  picture_ = picture;
  resId_ = resId;
  setPixmap(picture_);
  if (!stretch_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void PictureCtl::SetStretch(bool on) {
  stretch_ = on;
  setScaledContents(on);
}

}  // namespace qv
