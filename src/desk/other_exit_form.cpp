/*
 * Builds a fixed 319×180 dialog with one message label across the top and two 70×30 picture
 * buttons below it, OK on the left and Cancel on the right.
 */
#include "desk/other_exit_form.h"

#include <QLabel>

#include "desk/design_picture.h"
#include "desk/dialog_window.h"
#include "platform/controls.h"

namespace qv {

OtherExitForm::OtherExitForm() {
  MakeDialogWindow(*this, 319, 180);
  Label1 = DialogLabel(this, 24, 24, 273, 83, false);
  imgOK = DialogButton(this, 48, 112, 70, 30);
  imgOK->SetPicture(DesignPicture(QStringLiteral("other_exit_ok.png")));
  imgCancel = DialogButton(this, 168, 112, 70, 30);
  imgCancel->SetPicture(DesignPicture(QStringLiteral("other_exit_cancel.png")));
}

}  // namespace qv
