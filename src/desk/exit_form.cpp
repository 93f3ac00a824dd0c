#include "desk/exit_form.h"

#include <QLabel>

#include "desk/dialog_window.h"
#include "platform/controls.h"

namespace qv {

ExitForm::ExitForm() {
  MakeDialogWindow(*this, 320, 180);
  Label1 = DialogLabel(this, 48, 64, 233, 22, true);
  Label1->setText(QStringLiteral("您真的要退出吗？"));
  Label2 = DialogLabel(this, 8, 32, 289, 22, true);
  Label2->setText(QStringLiteral("游戏正在进行，逃跑会扣分！"));
  Label3 = DialogLabel(this, 32, 48, 256, 43, true);
  Label3->setText(QStringLiteral("游戏马上开始，请不要退出，退出会被托管扣分！"));
  // It covers the question line; only the exit key and button show it, while
  // a game is about to start.
  Label3->hide();
  pbCloseMe = DialogButton(this, 48, 112, 65, 30);
  pbCancel = DialogButton(this, 184, 112, 65, 30);
}

void ExitForm::ClearBackground() { SetWindowPicture(*this, QPixmap()); }

}  // namespace qv
