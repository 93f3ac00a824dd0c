// The own hand under the mouse: the raised tile, the discard by a click, the
// stood-tile discard, and the right-click pass on any other tile.
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/session.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
// Raised-tile offset in table pixels: with handY 564 a hovered tile moves to y 554, and the hover
// and discard tests compare positions against that line.
constexpr int kRaise = 10;  // table pixels, not scaled
}  // namespace

// Lifts the own hand tile under the mouse by kRaise and lowers any other raised hand tile first,
// so at most one hand slot shows raised.
void Table::MJ_Image_MouseMove(int index) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  PictureCtl* img = c.mainForm->MJ_Image[index];
  // A tile already above the raised line, a watcher, a cleared AnNiuDisabled[2] or an image
  // outside the own hand gets the arrow cursor and no lift.
  if (img->y() < me.handY - kRaise || g.isWatching || !AnNiuDisabled[2] ||
      !IsOwnHandImage(static_cast<int16_t>(index))) {
    if (img->cursor().shape() != Qt::ArrowCursor) img->setCursor(Qt::ArrowCursor);
    return;
  }
  if (img->cursor().shape() != Qt::PointingHandCursor) img->setCursor(Qt::PointingHandCursor);
  // A tile already at the raised line stays; only a tile resting on the hand row is lifted.
  if (img->y() != me.handY) return;
  for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i) {
    PictureCtl* other = c.mainForm->MJ_Image[me.mj[i].ind];
    if (other->y() == me.handY - kRaise) other->move(other->x(), me.handY);
  }
  img->move(img->x(), me.handY - kRaise);
}

void Table::SendPass() {
  CmdInfo info;
  info.id = CMD_OPERATE;
  info.seat = c.game.custom[0].seat;
  info.Value[0] = OP_GUO;
  c.session.SendCommand(info);
}

// opSent makes the pass count once per offer; with NoAutoSend the send is skipped but the offer is
// still marked answered.
void Table::PassOpenOffer() {
  if (c.game.opSent) return;
  if (!c.game.NoAutoSend) SendPass();
  c.game.opSent = true;
}

// A left or right click on an own tile discards it when canOutCard is set and no stood declaration
// is made or sent, or the declaration stands with TeskAllow[0] 1 and the tile is in the last hand
// slot; otherwise a right click (button 2) on any other image passes, but only while Operation[4]
// is shown.
void Table::MJ_Image_MouseDown(int index, int button, int, int, int) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  if (!g.TableEnabled) return;
  const auto image = static_cast<int16_t>(index);
  const bool own = IsOwnHandImage(image);
  const bool undeclared = !g.TeskDeclared && !g.TeskDeclSent;
  // Once the stood-tile discard is confirmed only the drawn tile may go.
  const bool drawnOnly = g.TeskDeclared && TeskAllow[0] == 1 && own &&
                         index == me.mj[me.handStart + me.handNum - 1].ind;
  if (!(own && g.canOutCard && (undeclared || drawnOnly))) {
    if (!c.mainForm->Operation[4]->isHidden() && button == 2 && !own) RightClickPass();
    return;
  }
  DiscardOwnTile(image);
}

void Table::DiscardOwnTile(int16_t image) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  // The auto-play counter survives only a discard made by auto-play outside the confirmed stood
  // case.
  if (!g.AutoPlayFlag || (g.TeskDeclared && TeskAllow[0] == 1)) g.AutoPlayCount = 0;
  g.AutoPlayFlag = false;
  g.opState = 2;
  const bool stood = g.TeskPhase;
  g.canOutCard = false;
  g.TurnCountOn = false;
  g.CountDownNum = g.CountDownDef;
  f.Time_Img->hide();
  f.Number->hide();
  // An offer still open gets its pass before the discard leaves.
  PassOpenOffer();
  for (long i = 0; i <= 4; ++i) {
    f.Operation[i]->setEnabled(false);
    f.Operation[i]->hide();
    c.media.SetPictureFromRes(c.media.OperationPic[3 * i], QStringLiteral("GIF"), *f.Operation[i]);
  }
  const int16_t slot = FindOwnHandImage(image);
  if (slot < 0) return;  // the discard test keeps this from happening
  const int16_t tile = me.mj[slot].pai;
  // CardW[0]/CardH[0] hold the discard size while the tile is centred and go back to the hand size
  // below: at scale 1.0, 36x50 then 48x78.
  CardW[0] = Nearest(tilegeo::kDiscard[0].w * s.ScaleX);
  CardH[0] = Nearest(tilegeo::kDiscard[0].h * s.ScaleY);
  SetTilePicture(image, stood ? tilegeo::kFaceDown[0] : tilegeo::Face(0, tile));
  // Holds for hands of 14, 11, 8, 5 or 2 tiles, the counts after a draw: 14 gives 12 % 3 == 0 and
  // sends, 13 gives 11 % 3 == 2 and sends nothing.
  if ((me.handNum - 2) % 3 == 0) {
    if (!g.NoAutoSend) {
      CmdInfo info;
      info.id = CMD_DISCARD;
      info.seat = me.seat;
      // Keeps the tile code's low 12 bits and adds the discard flag.
      info.Value[3] = static_cast<int16_t>((tile & 0xFFF) | TILE_DISCARD_FLAG);
      s.SendCommand(info);
    }
    g.canOutCard = false;
  }
  g.blinkCardInd = image;
  g.lockOutFlag = 1;
  g.lockOutCard = tile;
  g.lastOutSeat = 0;
  CentreTile(image, CardW[0], CardH[0]);
  f.MJ_Image[image]->lower();
  CardW[0] = Nearest(tilegeo::kHand[0].w * s.ScaleX);
  CardH[0] = Nearest(tilegeo::kHand[0].h * s.ScaleY);
  // Close the gap; the tiles after the stood ones keep half a tile apart.
  const long gapFrom = me.handStart + g.firstFourNum[0] - (TeskClicked ? 1 : 0);
  // Each slot from the discarded one takes the next slot's tile; handNum drops only at the end, so
  // the loop still uses the old count.
  for (long i = slot; i <= me.handStart + me.handNum - 2; ++i) {
    me.mj[i] = me.mj[i + 1];
    PictureCtl* img = f.MJ_Image[me.mj[i].ind];
    // With handX 24, CardW 48, i 5 and gapFrom 4, the tile lands at 24 + 5.5 * 48 = 288.
    const double left = i >= gapFrom ? me.handX + (i + 0.5) * CardW[0] : me.handX + i * CardW[0];
    img->move(Nearest(left), me.handY);
  }
  // A discard that came from a stood-tile click sorts in mode 1 and ends the click state.
  if (TeskClicked) {
    SortHandCard(0, me.handNum - 1, 1);
    TeskClicked = false;
  } else {
    SortHandCard(0, me.handNum - 1, 0);
  }
  if (!stood) FindTeskCard(static_cast<int16_t>(me.handNum - 1));
  me.handNum = CInt(me.handNum - 1);
}

// Hides the five operation buttons, then passes any open offer; the countdown stops only when the
// hand count is not a post-draw count, so the own discard timer keeps running.
void Table::RightClickPass() {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  for (long i = 0; i <= 4; ++i) f.Operation[i]->hide();
  if ((g.custom[0].handNum - 2) % 3 != 0) {
    g.CountDownNum = g.CountDownDef;
    g.TurnCountOn = false;
    f.Number->hide();
    f.Time_Img->hide();
  }
  PassOpenOffer();
  for (long i = 0; i <= 4; ++i) {
    c.media.SetPictureFromRes(c.media.OperationPic[3 * i], QStringLiteral("GIF"), *f.Operation[i]);
    f.Operation[i]->setEnabled(false);
  }
}

// A click on a stood-tile dummy discards its linked hand image through MJ_Image_MouseDown;
// canOutCard is forced on and the declaration flags cleared so the discard test passes, and all
// three are restored afterwards.
void Table::pic_TeskDummy_MouseDown(int index, int, int, int, int) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  if (!g.TableEnabled || TeskClickable[index] != 1 || !g.TeskPhase) return;
  g.canOutCard = true;
  const bool declared = g.TeskDeclared, declSent = g.TeskDeclSent;
  g.TeskDeclared = g.TeskDeclSent = false;
  TeskClicked = true;
  PictureCtl* hand = f.MJ_Image[firstFourCardind[index]];
  hand->setEnabled(true);
  hand->show();
  MJ_Image_MouseDown(firstFourCardind[index], 1, 0, 0, 0);
  g.canOutCard = false;
  g.TeskDeclared = declared;
  g.TeskDeclSent = declSent;
  DelTeskCard(static_cast<int16_t>(index));
  FindTeskCard(me.handNum);
  // The own hand and the dummies are disabled and every TeskClickable entry cleared, so one stood
  // tile goes per click.
  for (long i = me.handStart; i <= me.handStart + me.handNum - 1; ++i)
    f.MJ_Image[me.mj[i].ind]->setEnabled(false);
  for (long k = 0; k <= g.firstFourNum[0] - 1; ++k) {
    f.pic_TeskDummy[k]->setEnabled(false);
    f.pic_TeskDummy[k]->raise();
  }
  for (long k = 0; k <= 3; ++k) TeskClickable[k] = 0;
}

}  // namespace qv
