// The 136 tile images as four walls: cleared, laid out, revealed.
#include <QLabel>

#include "chat/chat.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/lobby_messages.h"
#include "platform/scale.h"
#include "table/table.h"

namespace qv {

namespace {
// Face-down picture of each side's view.
constexpr int kBack[4] = {8, 44, 80, 116};
}  // namespace

// Scales each side's discard design size, so every wall image uses its side's lying-tile size.
void Table::SetCardSizes() {
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  const int w[4] = {36, 48, 30, 48}, h[4] = {50, 35, 36, 35};
  for (long s = 0; s <= 3; ++s) {
    CardW[s] = static_cast<int16_t>(sc.X(w[s]));
    CardH[s] = static_cast<int16_t>(sc.Y(h[s]));
  }
}

// Hides and blanks the three other seats' stood rows, the own stood faces and the dummies.
void Table::ClearTeskPictures() {
  MainForm& f = *c.mainForm;
  for (long i = 0; i <= 3; ++i) {
    for (PictureCtl* p : {f.img_TeskOne[i], f.img_TeskTwo[i], f.img_TeskThree[i], f.pic_TeskFact[i],
                          f.pic_TeskDummy[i]}) {
      p->hide();
      p->SetPicture(QPixmap());
    }
  }
}

// Empties the table between hands: blinking marks, all 136 images, stood pictures, meld marks,
// hand tile codes and the per-seat stood bookkeeping.
void Table::ClearMJImage() {
  MainForm& f = *c.mainForm;
  GameState& g = c.game;
  g.blinkCardInd = -1;
  g.lastBlinkInd = -1;
  SetCardSizes();
  for (long i = 0; i <= 135; ++i) {
    f.MJ_Image[i]->hide();
    f.MJ_Image[i]->SetPicture(QPixmap());
  }
  ClearTeskPictures();
  for (long i = 0; i <= 3; ++i) f.pic_peng[i]->hide();
  for (long seat = 0; seat <= 3; ++seat)
    for (long slot = 0; slot <= 17; ++slot) g.custom[seat].mj[slot].pai = 0;
  f.Vundo->SetPicture(f.VundoImg->Picture(), f.VundoImg->ResId());
  for (long k = 0; k <= 4; ++k) {
    f.Operation[k]->setEnabled(false);
    f.Operation[k]->hide();
  }
  for (long i = 0; i <= 3; ++i) {
    FengDing[i] = 0;
    g.SeatName[i].clear();
  }
  for (long i = 0; i <= 3; ++i) {
    firstFourCardvalue[i] = 0;
    // -2 marks a stood entry with no linked hand image.
    firstFourCardind[i] = -2;
    g.firstFourNum[i] = 0;
    TeskFlag[i] = 0;
    AnGangCard[i] = 0;
  }
  AnGangNum = 0;
  g.TeskDeclared = false;
  g.TeskDeclSent = false;
  f.QV_Image->hide();
  // A watcher keeps the dealer label.
  if (!g.isWatching) f.Zhuang->setText(QString());
}

// Hides the table widgets, sizes and lays the walls, and sets each seat's hand and discard origins
// from design coordinates scaled to the window.
void Table::InitDesk() {
  MainForm& f = *c.mainForm;
  GameState& g = c.game;
  Session& s = c.session;
  const Scale sc{s.ScaleX, s.ScaleY};
  ClearTeskPictures();
  for (long i = 0; i <= 135; ++i) f.MJ_Image[i]->hide();
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.Time_Img, f.Number, f.ZhiNan, f.Host, f.Zhuang})
    w->hide();
  for (long k = 0; k <= 4; ++k) f.Operation[k]->hide();
  for (long i = 0; i <= 2; ++i) {
    f.Speak[i]->hide();
    f.Words->hide();
  }
  for (long i = 0; i <= 5; ++i) f.Chi[i]->hide();
  for (long i = 0; i <= 4; ++i) f.Gang[i]->hide();
  c.chat.HideTalkWindow();
  SetCardSizes();
  for (long side = 0; side <= 3; ++side)
    for (long k = 0; k <= 33; ++k) f.MJ_Image[34 * side + k]->resize(CardW[side], CardH[side]);
  LayWalls();

  const int hand[4][2] = {{24, 564}, {163, 170}, {842, 122}, {942, 560}};
  const int out[4][2] = {{358, 438}, {287, 238}, {635, 238}, {758, 438}};
  for (long i = 0; i <= 3; ++i) {
    g.custom[i].handX = static_cast<int16_t>(sc.X(hand[i][0]));
    g.custom[i].handY = static_cast<int16_t>(sc.Y(hand[i][1]));
  }
  for (long i = 0; i <= 3; ++i) {
    SeatInfo& seat = g.custom[i];
    // outX0/outY0 keep the first discard position while outX/outY advance.
    seat.outX = seat.outX0 = static_cast<int16_t>(sc.X(out[i][0]));
    seat.outY = seat.outY0 = static_cast<int16_t>(sc.Y(out[i][1]));
  }
  c.shop.Prop_EndWait = false;
  c.shop.Prop_EndState = 0;
  c.shop.Prop_HuangZhuang = false;
  c.shop.Prop_RoundInit = 0;
  f.Bank->show();
  f.Bank->raise();
  f.bombPlayer->SetPicture(QPixmap());
  f.Img_bg->hide();
  sc.Geometry(f.bombPlayer, 420, 270, 150, 150);
  sc.Geometry(f.Img_bg, 420, 270, 150, 150);
  f.lblDifen->setText(QStringLiteral("1"));
  f.lblDifen->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{f.imgsezi[0], f.imgsezi[1], f.imgBeishu,
                                                    f.lbfont[0], f.lbfont[1], f.lbfont[2]})
    w->hide();
  // A nonzero multiplier keeps its label as set.
  if (g.isWealthMutiple == 0) {
    f.lbwealth->setText(QStringLiteral("1"));
    f.lbwealth->hide();
    f.Imgwealth->hide();
  }
  for (long i = 0; i <= 3; ++i) {
    SeatFlag4[i] = false;
    SubTotal[i] = 0;
  }
}

// Lays each side as 17 two-tile stacks: the even image is the upper tile and the next odd image
// sits lowerDrop pixels below it.
void Table::LayWalls() {
  MainForm& f = *c.mainForm;
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  auto img = [&](long i) { return f.MJ_Image[i]; };
  const int first[4][2] = {{809, 476}, {164, 476}, {236, 192}, {748, 192}};
  const int lowerDrop[4] = {22, 20, 16, 20};
  for (long side = 0; side <= 3; ++side) {
    PictureCtl* up = img(34 * side);
    sc.Move(up, first[side][0], first[side][1]);
    img(34 * side + 1)->move(up->x(), up->y() + sc.Y(lowerDrop[side]));
  }
  img(102)->raise();
  for (long k = 1; k <= 16; ++k) {
    for (long side = 0; side <= 3; ++side) {
      PictureCtl* prev = img(34 * side + 2 * (k - 1));
      PictureCtl* up = img(34 * side + 2 * k);
      PictureCtl* low = img(34 * side + 2 * k + 1);
      switch (side) {
        case 0:
          // Side 0 runs leftwards and side 2 rightwards by one tile width; sides 1 and 3 step 4 px
          // across and 15 px up or down.
          up->move(prev->x() - prev->width(), prev->y());
          break;
        case 1:
          up->move(prev->x() + sc.X(4), prev->y() - sc.Y(15));
          break;
        case 2:
          up->move(prev->x() + prev->width(), prev->y());
          break;
        case 3:
          up->move(prev->x() + sc.X(4), prev->y() + sc.Y(15));
          break;
      }
      low->move(up->x(), up->y() + sc.Y(lowerDrop[side]));
      // Stacking order per side: upper over lower on sides 0 and 2, upper last on side 3.
      switch (side) {
        case 0:
        case 2:
          up->raise();
          low->lower();
          break;
        case 3:
          low->raise();
          up->raise();
          break;
        default:
          break;
      }
    }
  }
  img(0)->raise();
  img(2)->raise();
  // Raises images 67,66 down to 35,34 in turn, so side 1's stacks nearer its start lie on top.
  for (long k = 0; k <= 16; ++k) {
    img(67 - 2 * k)->raise();
    img(66 - 2 * k)->raise();
  }
  img(69)->lower();
  img(71)->lower();
}

// Reveals the walls stack by stack: the first stack of each side gets its back picture, then 16
// steps copy it onward with a 0.01 s wait each, and the per-hand stood and operation state is
// reset.
void Table::ShowWall() {
  MainForm& f = *c.mainForm;
  GameState& g = c.game;
  Session& s = c.session;
  try {
    if (c.media.VoiceOn) c.media.PlaySound(c.media.SoundFile[4], false);
    for (long i = 0; i <= 135; ++i) f.MJ_Image[i]->setEnabled(true);
    for (long i = 0; i <= 3; ++i) f.pic_TeskFact[i]->setEnabled(true);
    const int firstOrder[8][2] = {{1, 8},   {0, 8},   {35, 44},   {34, 44},
                                  {69, 80}, {68, 80}, {102, 116}, {103, 116}};
    for (const auto& [image, picture] : firstOrder) {
      SetTilePicture(static_cast<int16_t>(image), static_cast<int16_t>(picture));
      f.MJ_Image[image]->show();
    }
    for (long k = 1; k <= 16; ++k) {
      // Each image copies the first-stack image of the same parity on its side: at k 3, images 41
      // and 40 copy 35 and 34.
      const long order[8][2] = {{2 * k + 1, 1},     {2 * k, 0},        {2 * k + 35, 35},
                                {2 * k + 34, 34},   {2 * k + 69, 69},  {2 * k + 68, 68},
                                {2 * k + 102, 102}, {2 * k + 103, 103}};
      for (const auto& [image, sameParity] : order) {
        PictureCtl* src = f.MJ_Image[sameParity];
        f.MJ_Image[image]->SetPicture(src->Picture(), src->ResId());
        f.MJ_Image[image]->show();
      }
      c.shop.RaisePropPictures();
      s.WaitSec(0.01);
    }
    s.LobbyHwnd = c.svc.lobby->FindWindow(s.LobbyCaption);
    // Only a found lobby window is told that a new hand began.
    if (s.LobbyHwnd) c.svc.lobby->PostMessage(s.LobbyHwnd, WindowMessage{kLobbyNewHand, 0, 0});
    TeskAllow.fill(0);
    for (long r = 1; r <= 3; ++r) {
      TeskTab1[r].fill(0);
      TeskTab2[r].fill(0);
    }
    g.TeskDeclared = false;
    g.TeskPhase = false;
    TeskClicked = false;
    OpImgList.fill(0);
    OpCardList.fill(0);
    OpSeatList.fill(0);
    OpListNum = 0;
    ZhahuLevel = 0;
    ZhahuAnswer = 0;
    AutoHu = false;
    f.ImgJadeExch->raise();
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("wall display error: ") + e.what(), EndStatus::Error);
  }
}

}  // namespace qv
