#pragma once
// The borderless main window and its controls. It holds controls only; the
// procedures that drive them live in the subsystem objects.
#include <QWidget>

#include "platform/checked.h"

namespace qv {

class PictureCtl;

class MainForm : public QWidget {
  Q_OBJECT
 public:
  MainForm();

  PictureCtl* Pic1 = nullptr;  // the table picture
  CheckedArray<PictureCtl*, 0, 135> MJ_Image{};
};

}  // namespace qv
