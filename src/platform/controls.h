#pragma once
// Picture-holding controls. The image control remembers which picture
// resource it shows, so logic and tests can read it back.
#include <QLabel>
#include <QPixmap>

namespace qv {

class PictureCtl : public QLabel {
  Q_OBJECT
 public:
  explicit PictureCtl(QWidget* parent = nullptr);

  // The picture and the resource id it came from (0 when not a resource).
  void SetPicture(const QPixmap& picture, int resId = 0);
  const QPixmap& Picture() const { return picture_; }
  int ResId() const { return resId_; }
  // Stretch the picture to the control's size instead of showing it at its own.
  void SetStretch(bool on);
  bool Stretch() const { return stretch_; }

 private:
  QPixmap picture_;
  int resId_ = 0;
  bool stretch_ = false;
};

}  // namespace qv
