#pragma once
// The exit confirmation window.
#include <QWidget>

class QLabel;

namespace qv {

class PictureCtl;

class ExitForm : public QWidget {
  Q_OBJECT
 public:
  ExitForm();
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  PictureCtl* pbCloseMe = nullptr;  // OK
  PictureCtl* pbCancel = nullptr;
  // Removes the background picture (while the seat change is shown).
  void ClearBackground();
};

}  // namespace qv
