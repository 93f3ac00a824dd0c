#pragma once
// Picture-holding controls. The image control remembers which picture
// resource it shows, so logic and tests can read it back.
#include <QPixmap>
#include <functional>

#include "platform/plain_text.h"

namespace qv {

class PictureCtl : public PlainLabel {
  Q_OBJECT
 public:
  explicit PictureCtl(QWidget* parent = nullptr);

  // The picture and the resource id it came from (0 when not a resource).
  void SetPicture(const QPixmap& picture, int resId = 0);
  // The picture `load` makes, made when the control first shows or its
  // picture is first asked for: a control that stays hidden never makes it.
  // Until then the control has the picture's size.
  void SetPictureWhenShown(QSize size, std::function<QPixmap()> load, int resId);
  const QPixmap& Picture() const;
  int ResId() const { return resId_; }
  // Stretch the picture to the control's size instead of showing it at its own.
  void SetStretch(bool on);
  bool Stretch() const { return stretch_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MakePending();

  QPixmap picture_;
  std::function<QPixmap()> pending_;
  int resId_ = 0;
  bool stretch_ = false;
};

}  // namespace qv
