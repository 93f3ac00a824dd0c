/*
 * Builds the 319 by 180 dialog with one message label and two buttons, OK on the left and Cancel
 * on the right.
 */
#include "app/other_exit_form.h"

#include <QLabel>

#include "app/dialog_window.h"
#include "platform/controls.h"

namespace qv {

OtherExitForm::OtherExitForm() {
  MakeDialogWindow(*this, 319, 180);
  Label1 = DialogLabel(this, 24, 24, 273, 83, false);
  imgOK = DialogButton(this, 48, 112, 70, 30);
  imgCancel = DialogButton(this, 168, 112, 70, 30);
}

}  // namespace qv
