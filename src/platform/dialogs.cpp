#include "platform/dialogs.h"

#include <QMessageBox>

namespace qv {

int QtDialogs::MsgBox(const QString& text, const QString& title, int style) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, owner_);
  switch (style) {
    case vbOKCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case vbYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return vbCancel;
    case QMessageBox::Yes:
      return vbYes;
    case QMessageBox::No:
      return vbNo;
    default:
      return vbOK;
  }
}

}  // namespace qv
