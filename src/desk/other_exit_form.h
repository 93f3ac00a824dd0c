#pragma once
// The session-end window: the server's reason and two buttons.
#include <QWidget>

class QLabel;

namespace qv {

class PictureCtl;

class OtherExitForm : public QWidget {
  Q_OBJECT
 public:
  OtherExitForm();
  QLabel* Label1 = nullptr;
  PictureCtl* imgOK = nullptr;
  PictureCtl* imgCancel = nullptr;
};

}  // namespace qv
