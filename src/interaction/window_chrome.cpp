// The main window's own title bar: the close and minimise buttons with their
// three looks, and the drag bar that moves the window.
#include <QCursor>
#include <QLabel>

#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "platform/controls.h"

namespace qv {

namespace {
constexpr int kNormal = 1, kHover = 2, kPressed = 3;
}

void Interaction::TitleButton_MouseMove(bool close) {
  if (!c.game.TitleBtnNormal) return;
  auto& b = close ? c.mainForm->ImgClose : c.mainForm->ImgMin;
  b[0]->SetPicture(b[kHover]->Picture());
  c.game.TitleBtnNormal = false;
}

void Interaction::TitleButton_MouseDown(bool close) {
  auto& b = close ? c.mainForm->ImgClose : c.mainForm->ImgMin;
  b[0]->SetPicture(b[kPressed]->Picture());
}

void Interaction::TitleButton_MouseUp(bool close) {
  auto& b = close ? c.mainForm->ImgClose : c.mainForm->ImgMin;
  b[0]->SetPicture(b[kHover]->Picture());
}

void Interaction::Form_MouseMove() {
  if (c.game.TitleBtnNormal) return;
  MainForm& f = *c.mainForm;
  f.ImgClose[0]->SetPicture(f.ImgClose[kNormal]->Picture());
  f.ImgMin[0]->SetPicture(f.ImgMin[kNormal]->Picture());
  c.game.TitleBtnNormal = true;
}

void Interaction::ImgClose_Click() { AnNiu_Click(8); }

void Interaction::ImgMin_Click() {
  AnNiu_Click(4);
  c.mainForm->showMinimized();
}

void Interaction::LbMove_MouseMove(QPoint pointer) {
  if (dragging_) {
    c.mainForm->move(pointer - dragOffset_);
    return;
  }
  c.mainForm->LbMove->setCursor(Qt::ArrowCursor);
  Form_MouseMove();
}

void Interaction::LbMove_MouseDown(int button, QPoint pointer) {
  if (button != 1) return;
  MainForm& f = *c.mainForm;
  c.chat.HideTalkWindow();
  c.chat.HideQuickPhrases();
  f.LbMove->setCursor(Qt::SizeAllCursor);
  // The bar moves the window itself until its button comes up. A window
  // manager's move, asked for at the press, would miss a release that came
  // before it took the pointer, and drag the window on until the next click.
  dragging_ = true;
  dragOffset_ = pointer - f.pos();
}

void Interaction::LbMove_MouseUp() { dragging_ = false; }

}  // namespace qv
