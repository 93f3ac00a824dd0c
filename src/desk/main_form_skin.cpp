// The main window's own frame: painted from the skin picture, with the title
// bar's icon, caption, buttons and drag bar.
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {
// The frame is laid out in twips; the window's pixels are 15 twips each.
constexpr int Px(int twips) { return (twips + 7) / 15; }

// Px rounds to the nearest pixel: the title is Px(300) = 307/15 = 20, the edge 8, the side 192 and
// the right column 38 pixels, so the skin's right slices start at x 38 and its bottom slices at y
// 212.
constexpr int kTitle = Px(300), kEdge = Px(120), kSide = Px(2880), kRightColumn = Px(570);
}  // namespace

// Slot 0 is the button shown and has no picture of its own; slots 1 to 3 load looks[i-1], so i = 2
// loads title_close_hover.
void MainForm::CreateTitleControls() {
  Skin = DesignPicture(QStringLiteral("skin.argb32"));
  const char* looks[] = {"normal", "hover", "pressed"};
  for (long i = 0; i <= 3; ++i) {
    ImgClose[i] = new PictureCtl(this);
    ImgMin[i] = new PictureCtl(this);
    ImgClose[i]->hide();
    ImgMin[i]->hide();
    if (i == 0) continue;
    const QString look = QString::fromLatin1(looks[i - 1]);
    ImgClose[i]->SetPicture(DesignPicture(QStringLiteral("title_close_%1.argb32").arg(look)));
    ImgMin[i]->SetPicture(DesignPicture(QStringLiteral("title_min_%1.argb32").arg(look)));
  }
  // Slot 0 takes slot 1's size because DrawSkin copies slot 1's picture into it.
  ImgClose[0]->resize(ImgClose[1]->size());
  ImgMin[0]->resize(ImgMin[1]->size());
  ImgIcon = new PictureCtl(this);
  ImgIcon->SetStretch(true);
  ImgIcon->hide();
  lcaption = new PlainLabel(QStringLiteral("Qorvane"), this);
  // Its own font: the table's font changes later must not outgrow its size.
  QFont titleFont(QStringLiteral("WenQuanYi Micro Hei"));
  titleFont.setPixelSize(12);
  titleFont.setBold(true);
  lcaption->setFont(titleFont);
  lcaption->hide();
  LbMove = new PlainLabel(this);
  LbMove->hide();
}

// Needs CreateTitleControls to have run; each call places the controls for the current width, and
// update() makes paintEvent draw the frame over the whole window.
void MainForm::DrawSkin() {
  const int w = width();
  framed_ = true;
  update();

  if (!windowIcon().isNull()) {
    // 240 twips gives a 16-pixel icon, 3 pixels in from the corner.
    ImgIcon->SetPicture(windowIcon().pixmap(Px(240), Px(240)));
    ImgIcon->setGeometry(Px(50), Px(50), Px(240), Px(240));
    ImgIcon->show();
  }
  // With Px(70) = 5 the close button sits 5 pixels from the right edge at y 2, and the minimise
  // button 2 pixels to its left.
  ImgClose[0]->move(w - ImgClose[0]->width() - Px(70), Px(25));
  ImgClose[0]->SetPicture(ImgClose[1]->Picture());
  ImgClose[0]->show();
  ImgClose[0]->raise();
  ImgMin[0]->move(ImgClose[0]->x() - ImgMin[0]->width() - Px(30), Px(25));
  ImgMin[0]->SetPicture(ImgMin[1]->Picture());
  ImgMin[0]->show();
  ImgMin[0]->raise();
  // The drag bar runs from x 19 up to the minimise button and is 3 pixels taller than the close
  // button.
  LbMove->setGeometry(Px(290), 0, ImgMin[0]->x() - Px(290), ImgClose[0]->height() + Px(50));
  LbMove->show();
  lcaption->move(Px(300), Px(25));
  QPalette pal = lcaption->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  lcaption->setPalette(pal);
  lcaption->adjustSize();
  lcaption->show();
}

// Corner slices are copied at their size and edge slices stretched: at width 1024 the 8-pixel top
// middle slice fills 1008 pixels. The centre is not painted, and only slices that meet the dirty
// rectangle are drawn.
void MainForm::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (!framed_) return;
  const int w = width(), h = height();
  const struct {
    QRect from, to;
  } slices[] = {
      {{0, 0, kEdge, kTitle}, {0, 0, kEdge, kTitle}},
      {{kEdge, 0, kEdge, kTitle}, {kEdge, 0, w - 2 * kEdge, kTitle}},
      {{kRightColumn, 0, kEdge, kTitle}, {w - kEdge, 0, kEdge, kTitle}},
      {{0, kTitle, kEdge, kSide}, {0, kTitle, kEdge, h - kTitle - kEdge}},
      {{kRightColumn, kTitle, kEdge, kSide}, {w - kEdge, kTitle, kEdge, h - kTitle - kEdge}},
      {{0, kTitle + kSide, kEdge, kEdge}, {0, h - kEdge, kEdge, kEdge}},
      {{kEdge, kTitle + kSide, kEdge, kEdge}, {kEdge, h - kEdge, w - 2 * kEdge, kEdge}},
      {{kRightColumn, kTitle + kSide, kEdge, kEdge}, {w - kEdge, h - kEdge, kEdge, kEdge}},
  };
  QPainter p(this);
  // Smooth scaling keeps the stretched edge slices from looking blocky.
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const auto& s : slices)
    if (e->rect().intersects(s.to)) p.drawPixmap(s.to, Skin, s.from);
}

}  // namespace qv
