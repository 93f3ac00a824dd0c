/*
 * Builds the borderless main window at its 1024 by 768 design size and creates every control the
 * game drives up front, so the other code reaches them through the form's fields. Pic1 fills the
 * window as the table surface and parents nearly every control, while Pic2 and VundoImg hang off
 * the form itself. Most controls start hidden, which leaves only the two status lines, the chat
 * box and the room caption on view. The form passes window-state changes and closes on through its
 * resized and closing signals.
 */
#include "app/main_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/controls.h"
#include "platform/web_pane.h"

namespace qv {

namespace {
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

// Hides a freshly made control and hands it back, so creating and hiding fit in one assignment.
template <typename T>
T* Hidden(T* w) {
  w->hide();
  return w;
}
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
  Pic2 = Hidden(new PictureCtl(this));
  // The loop bounds match each CheckedArray's declared index range, here 0 to 135, which is 136
  // tile pictures.
  for (long i = 0; i <= 135; ++i) MJ_Image[i] = Hidden(new PictureCtl(Pic1));
  Host = Hidden(new PictureCtl(Pic1));
  Zhuang = Hidden(new QLabel(Pic1));
  for (long i = 0; i <= 1; ++i) {
    Sysmsg[i] = new QListWidget(Pic1);
    // Two stacked status lines: row 0 sits at y 640 and row 1 at y 670.
    Sysmsg[i]->setGeometry(8, 640 + 30 * static_cast<int>(i), 330, 28);
  }
  Chat = new QLineEdit(Pic1);
  Chat->setGeometry(8, 730, 330, 24);
  WebBrowser1 = Hidden(new WebPane(Pic1));
  WebBrowser2 = Hidden(new WebPane(Pic1));
  Location = new QLabel(Pic1);
  Location->setGeometry(8, 8, 300, 20);
  for (long i = 0; i <= 3; ++i) {
    Tou[i] = Hidden(new PictureCtl(Pic1));
    img_vip[i] = Hidden(new PictureCtl(Pic1));
    Speak[i] = Hidden(new PictureCtl(Pic1));
    ucAni_BBQS[i] = Hidden(new PictureCtl(Pic1));
  }
  Time_Img = Hidden(new PictureCtl(Pic1));
  Number = Hidden(new QLabel(Pic1));
  for (long k = 0; k <= 4; ++k) Operation[k] = Hidden(new PictureCtl(Pic1));
  for (long k = 0; k <= 8; ++k) AnNiu[k] = Hidden(new PictureCtl(Pic1));
  LblShuffle = Hidden(new QLabel(Pic1));
  ImgShuffle = Hidden(new PictureCtl(Pic1));
  Words = Hidden(new PictureCtl(Pic1));
  Pic_matchDetail = Hidden(new QWidget(Pic1));
  Pic_sortDetail = Hidden(new QWidget(Pic1));
  ImgShowMatch = Hidden(new PictureCtl(Pic1));
  ImgShowSort = Hidden(new PictureCtl(Pic1));
  for (long i = 0; i <= 3; ++i) {
    Nid[i] = Hidden(new QLabel(Pic1));
    Cash[i] = Hidden(new QLabel(Pic1));
    Level[i] = Hidden(new QLabel(Pic1));
    OK[i] = Hidden(new PictureCtl(Pic1));
  }
  Vundo = Hidden(new PictureCtl(Pic1));
  VundoImg = Hidden(new PictureCtl(this));
  QV_Image = Hidden(new PictureCtl(Pic1));
  lbwealth = Hidden(new QLabel(Pic1));
  Imgwealth = Hidden(new PictureCtl(Pic1));
  ImgOpenMatchBtn = Hidden(new PictureCtl(Pic1));
  lbl_matchtime = Hidden(new QLabel(Pic1));
  // Picture_ani is indexed from 1 to 3, so this loop starts at 1.
  for (long i = 1; i <= 3; ++i) Picture_ani[i] = Hidden(new PictureCtl(Pic1));
}

void MainForm::SetTwipsGeometry(int left, int top, int width, int height) {
  // Integer division truncates: a height of 11940 twips becomes 796 pixels.
  setGeometry(left / 15, top / 15, width / 15, height / 15);
}

void MainForm::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Minimising and restoring: what the original's resize event reported.
  if (e->type() == QEvent::WindowStateChange) Q_EMIT resized();
}

void MainForm::closeEvent(QCloseEvent* e) {
  // Listeners hear closing before the close is accepted, and the close is never refused.
  Q_EMIT closing();
  e->accept();
}

}  // namespace qv
