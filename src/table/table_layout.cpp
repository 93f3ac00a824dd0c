// The one-time layout of the table surface: the player side, then the play
// controls.
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/scale.h"
#include "platform/web_pane.h"
#include "table/table.h"

namespace qv {

namespace {
// Each call reads the session's current factors, so a layout uses the scale in force at that
// moment.
Scale ScaleOf(const Table::Deps& c) { return {c.session.ScaleX, c.session.ScaleY}; }
void SetFontSize(QWidget* w, int size) {
  QFont f = w->font();
  f.setPointSize(size);
  w->setFont(f);
}
const QString kGif = QStringLiteral("GIF");
}  // namespace

// Lays out the player side: the avatars, VIP and jade pictures, the nine buttons, the seat labels
// and the ready marks. It also sets the game's ContinueState and the wealth position.
void Table::InitUserPanel() {
  MainForm& f = *c.mainForm;
  GameState& g = c.game;
  Session& s = c.session;
  const Scale sc = ScaleOf(c);
  // On a shrunken table, the seat labels drop to 8 pt and the Bank's size is scaled.
  const bool small = s.ScaleX < 1.0f;
  g.ContinueState = true;

  sc.Move(f.Vundo, 932, 92);
  // QV_Image is placed relative to Vundo's already scaled position, with unscaled offsets and
  // size.
  f.QV_Image->setGeometry(f.Vundo->x() + 20, f.Vundo->y() + 59, 36, 56);
  f.QV_Image->raise();
  f.QV_Image->hide();
  f.Vundo->hide();

  sc.Geometry(f.Tou[0], 10, 668, 85, 90);
  // The loop reads only entries 1 to 3; seat 0's larger avatar gets its own geometry above.
  const int touLeft[] = {0, 7, 350, 693};
  for (long i = 1; i <= 3; ++i) {
    sc.Size(f.Tou[i], 70, 62);
    f.Tou[i]->show();
    sc.Move(f.Tou[i], touLeft[i], 15);
  }
  f.Tou[0]->show();

  const int vipPos[4][2] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
  for (long i = 0; i <= 3; ++i) sc.Move(f.img_vip[i], vipPos[i][0], vipPos[i][1]);
  for (long i = 0; i <= 3; ++i) {
    f.img_vip[i]->hide();
    g.VipAniCount[i] = 0;
    g.VipAniFrame[i] = 0;
  }
  g.VipAniOn = false;

  sc.Geometry(f.img_vipshow, 360, 140, 308, 292);
  sc.Geometry(f.img_buyvip, 400, 390, 223, 32);
  sc.Geometry(f.img_vipclose, 635, 150, 25, 25);
  // The VIP popup's three parts are given their places but start hidden.
  for (PictureCtl* p : {f.img_vipshow, f.img_buyvip, f.img_vipclose}) p->hide();

  sc.Move(f.ImgJadeExch, 3, 623);
  f.ImgJadeExch->setProperty("Tag", QStringLiteral("0"));
  f.ImgJadeExch->show();
  c.media.SetPictureFromRes(560, kGif, *f.ImgJadeExch);
  sc.Move(f.ImgJadeTask, 3, 450);
  f.ImgJadeTask->setProperty("Tag", QStringLiteral("0"));
  f.ImgJadeTask->hide();
  f.ImgJadeTask->raise();
  c.media.SetPictureFromRes2(501, kGif, *f.ImgJadeTask);

  for (long i = 1; i <= 8; ++i) {
    f.AnNiu[i]->show();
    f.AnNiu[i]->raise();
  }
  f.AnNiu[0]->show();
  for (long i = 0; i <= 8; ++i) {
    AnNiuDisabled[i] = false;
    AnNiuHover[i] = false;
    f.AnNiu[i]->resize(i == 0 ? 50 : 60, 30);
    // Buttons 0 to 2 take picture entries 0, 2 and 4, and buttons 3 to 8 take 8 to 18. Entry 6 is
    // skipped here; ClearTableWhenAllReady puts it on button 2 when it disables that button.
    const int entry = i < 3 ? static_cast<int>(2 * i) : static_cast<int>(2 * i + 2);
    c.media.SetPictureFromRes(c.media.AnNiuPic[entry], kGif, *f.AnNiu[i]);
  }
  sc.Move(f.AnNiu[0], 573, 730);
  sc.Move(f.AnNiu[1], 648, 699);
  // Buttons 1 to 4 form a row at steps of 70 scaled. At scale 1 that gives x = 648, 718, 788 and
  // 858 at y 699, and buttons 5 to 8 sit 32 lower. Button 0 stands alone.
  for (long i = 2; i <= 4; ++i)
    f.AnNiu[i]->move(f.AnNiu[i - 1]->x() + sc.X(70), f.AnNiu[i - 1]->y());
  f.AnNiu[5]->move(f.AnNiu[1]->x(), f.AnNiu[1]->y() + sc.Y(32));
  for (long i = 6; i <= 8; ++i)
    f.AnNiu[i]->move(f.AnNiu[i - 1]->x() + sc.X(70), f.AnNiu[i - 1]->y());

  // Each label first takes the geometry of its element 0.
  for (long i = 1; i <= 3; ++i) {
    // Each label starts at the place of its element 0; the seat layout moves
    // Nid, Cash and Level later, the match labels stay.
    const std::pair<QLabel*, QLabel*> labels[] = {{f.Nid[i], f.Nid[0]},
                                                  {f.Cash[i], f.Cash[0]},
                                                  {f.Level[i], f.Level[0]},
                                                  {f.lbl_score[i], f.lbl_score[0]},
                                                  {f.lbl_sort[i], f.lbl_sort[0]}};
    for (const auto& [label, first] : labels) {
      label->setGeometry(first->geometry());
      label->show();
    }
    if (small)
      for (QWidget* w : std::initializer_list<QWidget*>{f.Cash[i], f.Level[i], f.Level[0],
                                                        f.lbl_score[i], f.lbl_sort[i]})
        SetFontSize(w, 8);
  }
  for (long i = 0; i <= 2; ++i) f.lbl_matchinfo[i]->setText(QString());

  // SeatDrawWait is cleared before InitUserInfoPos moves the seat labels to their seats.
  SeatDrawWait = 0;
  InitUserInfoPos();
  g.HandStarted = false;
  g.HideAllMode = false;

  const int okPos[4][2] = {{460, 560}, {110, 280}, {460, 130}, {865, 280}};
  for (long i = 0; i <= 3; ++i) {
    // ShowReadyMark also clears each seat's ready flag in its record, not only the picture.
    ShowReadyMark(i, false);
    sc.Geometry(f.OK[i], okPos[i][0], okPos[i][1], 51, 55);
  }
  c.shop.Prop_EndWait = false;
  c.shop.Prop_EndState = 0;

  // On a shrunken table, the Bank's present size is multiplied by the factors before it is moved.
  if (small) f.Bank->resize(sc.X(f.Bank->width()), sc.Y(f.Bank->height()));
  sc.Move(f.Bank, 699, 658);
  f.Bank->show();
  f.Bank->raise();
  f.lbl_matchtime->setText(QString());
  f.lbl_matchtime->hide();
  roombase = 200;
  direction = 0;
  f.Img_bg->hide();
  // Stored as design-canvas values, unscaled.
  BeishuX = 910;
  BeishuY = 345;
}

// Places each seat's name, cash and level column; the other seats use wider gaps (25 and 49) than
// seat 0 (24 and 44).
void Table::InitUserInfoPos() {
  MainForm& f = *c.mainForm;
  const Scale sc = ScaleOf(c);
  const int pos[4][2] = {{181, 700}, {165, 15}, {509, 15}, {852, 15}};
  for (long i = 0; i <= 3; ++i) {
    sc.Move(f.Nid[i], pos[i][0], pos[i][1]);
    sc.Move(f.Cash[i], pos[i][0], pos[i][1] + (i == 0 ? 24 : 25));
    sc.Move(f.Level[i], pos[i][0], pos[i][1] + (i == 0 ? 44 : 49));
  }
  // The own seat shows no name label, but its cash and level stay visible.
  f.Nid[0]->hide();
  f.Cash[0]->show();
  f.Level[0]->show();
  sc.Move(f.Location, 760, 668);
  sc.Geometry(f.imgword1, 640, 660, 29, 27);
  f.imgword1->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes(660, kGif, *f.imgword1);
  sc.Geometry(f.imgword2, 668, 660, 29, 27);
  f.imgword2->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes(664, kGif, *f.imgword2);
  // Stretch is set before the geometry so the picture fills the 394 x 39 box.
  f.imgLocation->SetStretch(true);
  sc.Geometry(f.imgLocation, 631, 654, 394, 39);
  f.Location->raise();
}

}  // namespace qv
