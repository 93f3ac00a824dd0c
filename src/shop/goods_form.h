#pragma once
// The goods window: a small frameless window owned by the main window showing
// eight goods slots a page, a page counter, page buttons and a close button.
// Its "Tag" property holds the current page as decimal text.
#include <QPoint>
#include <QWidget>

#include "platform/checked.h"

class QLabel;

namespace qv {

class PictureCtl;
class iPic;

class FrmGoods : public QWidget {
 public:
  explicit FrmGoods(QWidget* owner);

  PictureCtl* background = nullptr;
  CheckedArray<iPic*, 0, 7> iPic1{};
  PictureCtl* ImgClose = nullptr;
  CheckedArray<PictureCtl*, 0, 1> ImgPage{};
  QLabel* LblshowPage = nullptr;
  bool shownOnce = false;  // centred over the main window at its first showing only

  // A left press on the background: the window manager moves the window;
  // without one, the window follows the pointer until the release.
  void StartDrag(const QPoint& globalPos);
  void DragTo(const QPoint& globalPos);
  void EndDrag() { dragging_ = false; }
  bool Dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  QPoint grab_;
};

}  // namespace qv
