#include "app/main_form.h"

#include "platform/controls.h"

namespace qv {

namespace {
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
}  // namespace

MainForm::MainForm() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("Qorvane"));
  resize(kDesignWidth, kDesignHeight);
  Pic1 = new PictureCtl(this);
  Pic1->setGeometry(0, 0, kDesignWidth, kDesignHeight);
  Pic1->setAutoFillBackground(true);
  QPalette pal = Pic1->palette();
  pal.setColor(QPalette::Window, QColor(0x1f, 0x5f, 0x3f));  // table green until the art exists
  Pic1->setPalette(pal);
  for (long i = 0; i <= 135; ++i) {
    MJ_Image[i] = new PictureCtl(Pic1);
    MJ_Image[i]->hide();
  }
}

}  // namespace qv
