/*
 * Builds a fixed 296×220 frameless tool window: a background picture, eight hidden goods slots in
 * a 4×2 grid, a close button, two hidden page buttons and a hidden page label. Other code fills
 * their pictures and contents. Dragging first asks the platform to move the window; otherwise
 * StartDrag records the offset, DragTo follows the pointer, and EndDrag stops.
 */
#include "shop/goods_form.h"

#include <QLabel>
#include <QWindow>

#include "desk/design_picture.h"
#include "media/controls/ipic.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

FrmGoods::FrmGoods(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  setFixedSize(296, 220);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x20, 0x28, 0x30));
  setPalette(pal);
  background = new PictureCtl(this);
  background->setGeometry(0, 0, 296, 220);
  background->SetStretch(true);
  background->SetPicture(DesignPicture(QStringLiteral("goods_bg.png")));
  // Presses on the background reach the window, which starts the drag.
  background->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (int i = 0; i <= 7; ++i) {
    iPic1[i] = new iPic(this);
    // Slots are 64 apart across and 56 apart down. For example, slot 5 (column 1, row 1) is at
    // (94, 124).
    iPic1[i]->setGeometry(30 + 64 * (i % 4), 68 + 56 * (i / 4), 47, 43);
    iPic1[i]->hide();
  }
  ImgClose = new PictureCtl(this);
  ImgClose->setGeometry(272, 9, 16, 16);
  ImgClose->setCursor(Qt::PointingHandCursor);
  for (int i = 0; i <= 1; ++i) {
    ImgPage[i] = new PictureCtl(this);
    ImgPage[i]->setGeometry(i == 0 ? 72 : 176, 186, 43, 17);
    ImgPage[i]->setCursor(Qt::PointingHandCursor);
    ImgPage[i]->hide();
  }
  LblshowPage = new PlainLabel(this);
  LblshowPage->setAlignment(Qt::AlignCenter);
  LblshowPage->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  LblshowPage->setFont(font);
  LblshowPage->move(135, 186);
  LblshowPage->hide();
  // The window's Tag starts at page 1.
  setProperty("Tag", QStringLiteral("1"));
}

void FrmGoods::StartDrag(const QPoint& globalPos) {
  // Where the platform can move the window itself, no manual drag state is kept.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragging_ = true;
  // The offset from the window's corner to the pointer, kept so that DragTo moves the window
  // without a jump.
  grab_ = globalPos - pos();
}

void FrmGoods::DragTo(const QPoint& globalPos) {
  if (dragging_) move(globalPos - grab_);
}

}  // namespace qv
