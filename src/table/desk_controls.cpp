// The second layout pass: tiles, dice, claim buttons, lists and indicators.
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
// Copies the widget's font so only its point size changes.
void SetFontSize(QWidget* w, int size) {
  QFont f = w->font();
  f.setPointSize(size);
  w->setFont(f);
}
}  // namespace

// small is true when the horizontal scale is below 1; it adds pixel nudges and smaller fonts
// throughout.
void Table::InitDeskCtrl() {
  MainForm& f = *c.mainForm;
  GameState& g = c.game;
  Session& s = c.session;
  const Scale sc{s.ScaleX, s.ScaleY};
  const bool small = s.ScaleX < 1.0f;
  const QString gif = QStringLiteral("GIF");

  f.ZhiNan->hide();

  // The countdown image hangs under Vundo, with the number inside it at (48, 5) scaled.
  f.Time_Img->setGeometry(f.Vundo->x() - sc.X(10), f.Vundo->y() + f.Vundo->height(), sc.X(80),
                          sc.Y(37));
  f.Number->setGeometry(f.Time_Img->x() + sc.X(48), f.Time_Img->y() + sc.Y(5), sc.X(24), sc.Y(24));
  if (small) {
    f.Time_Img->move(f.Vundo->x(), f.Time_Img->y());
    SetFontSize(f.Number, 12);
    f.Number->move(f.Time_Img->x() + sc.X(48) + 2, f.Number->y());
  }

  // Each claim button sits right of the previous one by button 0's width. It shows picture 3*k and
  // stays hidden and disabled until an offer.
  sc.Move(f.Operation[0], 358, 461);
  for (long k = 0; k <= 4; ++k) {
    sc.Size(f.Operation[k], 50, 71);
    c.media.SetPictureFromRes(c.media.OperationPic[3 * k], gif, *f.Operation[k]);
    if (k > 0)
      f.Operation[k]->move(f.Operation[k - 1]->x() + f.Operation[0]->width(), f.Operation[0]->y());
  }
  for (long k = 0; k <= 4; ++k) {
    f.Operation[k]->setEnabled(false);
    f.Operation[k]->hide();
  }

  // Image 0 ends on top of the tiles and image 1 at the bottom.
  for (long i = 1; i <= 135; ++i) f.MJ_Image[i]->raise();
  f.MJ_Image[0]->raise();
  for (long i = 135; i >= 1; --i) f.MJ_Image[i]->lower();

  // Dice faces 1 to 15 are loaded into their controls.
  for (long k = 1; k <= 15; ++k)
    c.media.SetPictureFromRes(c.media.SaiZiPic[k], gif, *f.SZ_Image[k]);
  // The faces are a store the thrown dice copy from: none of them stands on
  // the table, where an empty left seat would leave it in the corner.
  c.media.SetPictureFromRes(c.media.SaiZiPic[0], gif, *f.SZ_Image[0]);

  // Tesk rows and pictures are hidden, then raised, so when shown later they stand above the
  // tiles.
  for (long i = 0; i <= 3; ++i) {
    for (PictureCtl* p : {f.img_TeskOne[i], f.img_TeskTwo[i], f.img_TeskThree[i], f.pic_TeskFact[i],
                          f.pic_TeskDummy[i]})
      p->hide();
    for (PictureCtl* p : {f.img_TeskOne[i], f.img_TeskTwo[i], f.img_TeskThree[i], f.pic_TeskFact[i],
                          f.pic_TeskDummy[i]})
      p->raise();
    f.pic_TeskFact[i]->SetStretch(false);
  }
  for (long i = 0; i <= 3; ++i) f.pic_peng[i]->hide();

  // Example: ScaleY 0.75 gives h = (19.5 + 4) / 2, truncated to 11, for each of the two message
  // lines, the second under the first.
  if (small) {
    const int h = static_cast<int>((26 * s.ScaleY + 4) / 2);
    f.Sysmsg[0]->setGeometry(f.Sysmsg[0]->x(), static_cast<int>(696 * s.ScaleY - 2),
                             f.Sysmsg[0]->width(), h);
    f.Sysmsg[1]->setGeometry(f.Sysmsg[1]->x(), f.Sysmsg[0]->y() + h, f.Sysmsg[1]->width(), h);
    sc.Geometry(f.Lbchat, 594, 694, 25, 33);
  } else {
    f.Sysmsg[0]->setGeometry(f.Sysmsg[0]->x(), 696, f.Sysmsg[0]->width(), 13);
    f.Sysmsg[1]->setGeometry(f.Sysmsg[1]->x(), 709, f.Sysmsg[1]->width(), 13);
    f.Lbchat->setGeometry(594, 694, 25, 33);
  }
  for (long i = 0; i <= 1; ++i) {
    f.Sysmsg[i]->setGeometry(sc.X(312), f.Sysmsg[i]->y(), sc.X(281), f.Sysmsg[i]->height());
    f.Sysmsg[i]->show();
  }
  SetFontSize(&f, 10);
  if (!small) {
    // A 13-pixel line holds a 12-pixel face whole; the window's 10 points do not fit.
    for (long i = 0; i <= 1; ++i) {
      QFont font = f.Sysmsg[i]->font();
      font.setPixelSize(12);
      f.Sysmsg[i]->setFont(font);
    }
  }
  f.Chat->show();
  sc.Geometry(f.Chat, 312, 732, 250, 33);

  sc.Geometry(f.Bird, 936, 680, 82, 80);
  f.Bird->raise();
  f.Bird->show();
  f.WebBrowser1->hide();
  f.WebBrowser1->setGeometry(f.Bird->x() + 2, f.Bird->y() + 2, sc.X(82), sc.Y(80));

  // A frame 10 pixels outside Tou[0], raised over it.
  f.Proponeself->setGeometry(f.Tou[0]->x() - 10, f.Tou[0]->y() - 10, f.Tou[0]->width() + 15,
                             static_cast<int>(f.Tou[0]->height() - 7 * s.ScaleX + 35));
  f.Proponeself->setEnabled(true);
  f.Proponeself->raise();

  // The multiplier, base score, wealth and dice group is placed relative to BeishuX/BeishuY,
  // raised and then hidden until shown.
  const int bx = BeishuX, by = BeishuY;
  f.imgBeishu->move(sc.X(bx + 4), small ? sc.Y(562 - by) : sc.Y(566 - by));
  f.lblDifen->move(sc.X(bx + 56) + (small ? 8 : 0), small ? sc.Y(568 - by) : sc.Y(572 - by));
  f.Imgwealth->move(sc.X(bx + 4), sc.Y(608 - by));
  f.lbwealth->move(sc.X(bx + 50) + (small ? 8 : 0), f.lbwealth->y());
  SetFontSize(f.lbwealth, 18);
  f.lbwealth->move(f.lbwealth->x(), sc.Y(608 - by));
  f.imgsezi[0]->move(sc.X(bx + 18), small ? sc.Y(536 - by) - 4 : sc.Y(540 - by));
  f.imgsezi[1]->move(sc.X(bx + 48) + (small ? 3 : 0), small ? sc.Y(536 - by) - 4 : sc.Y(540 - by));
  for (QWidget* w : std::initializer_list<QWidget*>{f.imgBeishu, f.lblDifen, f.Imgwealth,
                                                    f.lbwealth, f.imgsezi[0], f.imgsezi[1]}) {
    w->raise();
    w->hide();
  }
  SetFontSize(f.lblDifen, 18);

  // The three hint labels stand at rows 280, 312 and 344, scaled.
  const int hintTop[] = {280, 312, 344};
  for (long i = 0; i <= 2; ++i) {
    f.lbfont[i]->hide();
    f.lbfont[i]->move(small ? sc.X(424) - 10 : 424, sc.Y(hintTop[i]));
  }

  // The meld and win tallies, seat multipliers and wealth text are cleared.
  zhanjianGang.fill(0);
  zhanjimingGang.fill(0);
  zhanjiPeng.fill(0);
  for (long i = 0; i <= 13; ++i) zhanjipai[i] = 0;
  g.SeatBeishu.fill(0);
  WealthText.clear();
}

}  // namespace qv
