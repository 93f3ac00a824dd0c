#include "app/other_exit_form.h"

#include <QLabel>

#include "platform/controls.h"

namespace qv {

OtherExitForm::OtherExitForm() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
  resize(360, 180);
  Label1 = new QLabel(this);
  Label1->setGeometry(20, 30, 320, 80);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignCenter);
  imgOK = new PictureCtl(this);
  imgOK->setGeometry(90, 130, 70, 30);
  imgCancel = new PictureCtl(this);
  imgCancel->setGeometry(200, 130, 70, 30);
}

}  // namespace qv
