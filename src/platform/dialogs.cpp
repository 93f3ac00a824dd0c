#include "platform/dialogs.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qv {

int QtDialogs::MsgBox(const QString& text, const QString& title, int style) {
  // End-to-end tests cannot press a modal box's button: with this switch the
  // message is printed instead and answered with its first button.
  if (const char* mode = std::getenv("QORVANE_DIALOGS");
      mode && std::string_view(mode) == "print") {
    std::printf("dialog\t%s\t%s\n", title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stdout);
    return style == vbYesNo ? vbYes : vbOK;
  }
  QMessageBox box(QMessageBox::NoIcon, title, QString(), QMessageBox::NoButton, owner_);
  // The text may come from the server: shown as it is, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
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
