// A watched seat's kongs: a kong on a discard or a concealed kong lays a new
// group with the fourth tile on its middle; the one-tile kongs set a red
// dragon or a wild tile aside, or add the fourth tile to a peng. Each makes
// the seat's next draw the replacement from the wall's tail.
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
constexpr int16_t kRedDragon = 0x15;
}

void Spectator::KongDisplay(const SideOp& o) {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  const bool concealed = o.op == OP_ANGANG;
  const long rel = o.rel;
  t.drawState = 0;
  if (!concealed) GiveBackClaimedPlace();
  SeatInfo& who = g.custom[rel];
  const long hs = who.handStart, hn = who.handNum, S = who.sum;
  for (long k = 0; k <= 2; ++k) BringCode(rel, o.tiles[2], hs + k, hs + k);
  if (concealed) BringCode(rel, o.tiles[2], hs + hn - 1, hs + 3);
  who.mj[S] = who.mj[hs];
  who.mj[S - 1] = who.mj[hs + 1];
  who.mj[S - 2] = who.mj[hs + 2];
  // A concealed kong's fourth tile is the hand's last; a kong on a discard's is the discard.
  if (concealed) g.blinkCardInd = who.mj[hs + hn - 1].ind;
  PictureCtl* fourth = f.MJ_Image[g.blinkCardInd];
  fourth->raise();
  who.handNum = CInt(hn - 3);
  who.handStart = CInt(hs + 3);

  const int16_t faceDown = tilegeo::kFaceDown[rel];
  for (long i = 2; i >= 0; --i) {
    PlaceGroupTile(rel, S - i);
    // The bottom row shows the kong's tile on all three.
    t.SetTilePicture(who.mj[S - i].ind, concealed ? faceDown : o.Face(rel == 0 ? 2 : 2 - i));
  }
  const long m = S - 1;
  const PictureCtl* middle = f.MJ_Image[who.mj[m].ind];
  const double up = 18 * c.session.ScaleY;
  const int w = t.CardW[rel], h = t.CardH[rel];
  switch (rel) {
    case 0:
      fourth->setGeometry(middle->x(), Nearest(who.handY - up), w, h);
      break;
    case 2:
      fourth->setGeometry(CInt(who.handX - m * w), Nearest(who.handY - up), w, h);
      break;
    default:
      fourth->setGeometry(middle->x(), Nearest(middle->y() - up), w, h);
      fourth->raise();
      break;
  }
  // Another seat's concealed kong stays face down; the bottom shows its tile on top.
  t.SetTilePicture(g.blinkCardInd, concealed && rel > 0 ? faceDown : o.Face(2));
  if (concealed) who.handNum = CInt(who.handNum - 1);
  who.sum = CInt(S + 3);
}

void Spectator::AsideKongDisplay(const SideOp& o) {
  GameState& g = c.game;
  Table& t = c.table;
  SeatInfo& who = g.custom[o.rel];
  t.drawState = 0;
  // The hand's last tile leaves through the free slot after the melds.
  BringCode(o.rel, o.tiles[2], who.handStart + who.handNum - 1, who.handStart);
  const long p = who.sum - 2;
  who.mj[p] = who.mj[who.handStart + who.handNum - 1];
  const int16_t image = who.mj[p].ind;
  PictureCtl* img = c.mainForm->MJ_Image[image];
  img->raise();
  img->resize(t.CardW[o.rel], t.CardH[o.rel]);
  who.handNum = CInt(who.handNum - 1);
  // The seat's first red dragon is kept in slot 0 too: the left row's restacking reads it.
  if (o.tiles[2] == kRedDragon && who.redTileNum == 0) who.mj[0] = who.mj[p];
  switch (AsideKindOf(o.tiles[2], g.TurnTileState)) {
    case AsideKind::RedDragon:
      SetAside(o, image, false);
      break;
    case AsideKind::WildTile:
      SetAside(o, image, true);
      break;
    default:
      AddToPeng(o, image);
      break;
  }
}

QPointF Spectator::AsidePlace(long rel, const SeatInfo& who, bool wild, int w, int h) const {
  const double sx = c.session.ScaleX, sy = c.session.ScaleY;
  const int16_t count = wild ? who.wildTileNum : who.redTileNum;
  const double up = 18 * count * sy;
  double left = who.handX, top = who.handY - up;
  switch (rel) {
    case 0:
      // The bottom seat's groups begin at slot 1: its wild tiles share the
      // red-dragon column at slot 0, one above another in the order set aside.
      top = who.handY - 18 * (who.redTileNum + who.wildTileNum) * sy;
      break;
    case 1:
      if (wild) left = who.handX - 5 * sx, top = who.handY + (h - 17 * sy) - up;
      break;
    case 2:
      if (wild) left = who.handX - w;
      break;
    default:
      left = who.handX - 10 * sx - (wild ? 5 * sx : 0);
      if (wild) top = CInt(who.handY - (h - 17)) - up;
      break;
  }
  return {left, top};
}

void Spectator::SetAside(const SideOp& o, int16_t image, bool wild) {
  Table& t = c.table;
  SeatInfo& who = c.game.custom[o.rel];
  PictureCtl* img = c.mainForm->MJ_Image[image];
  int16_t& count = wild ? who.wildTileNum : who.redTileNum;
  const QPointF at = AsidePlace(o.rel, who, wild, t.CardW[o.rel], t.CardH[o.rel]);
  img->move(Nearest(at.x()), Nearest(at.y()));
  // The top seat's set-aside tiles are counted but not listed.
  if (o.rel != 2) {
    if (count > 3) RaiseSubscript(count, 0, 3);
    t.SeenTiles[o.rel][(wild ? 4 : 0) + count] = image;
  }
  count = CInt(count + 1);
  t.SetTilePicture(image, o.Face(2));
  if (o.rel == 1) img->lower();
  if (o.rel == 3) img->raise();
}

void Spectator::AddToPeng(const SideOp& o, int16_t image) {
  const Session& s = c.session;
  const Table& t = c.table;
  MainForm& f = *c.mainForm;
  const SeatInfo& who = c.game.custom[o.rel];
  const double sx = s.ScaleX, sy = s.ScaleY;
  const int w = t.CardW[o.rel], h = t.CardH[o.rel];
  const int16_t tile = o.tiles[2];
  // Groups begin at slot 1 on the bottom row, at slot 2 on the others.
  for (long i = o.rel == 0 ? 1 : 2; i <= who.sum - 5; i += 3) {
    if ((who.mj[i].pai & 0xFF) != (tile & 0xFF) || who.mj[i].state != 3) continue;
    const long n = i + 1;  // the peng's middle slot
    double left = 0, top = who.handY - 18 * sy;
    switch (o.rel) {
      case 0:
        left = who.handX + n * (w - 2 * sx);
        break;
      case 1:
        left = who.handX - 5 * n * sx;
        top = who.handY + n * (h - 17 * sy) - 17 * sy;
        break;
      case 2:
        left = who.handX - static_cast<double>(n) * w;
        break;
      default:
        left = f.MJ_Image[who.mj[n].ind]->x();
        top = who.handY - n * (h - 17 * sy) - 17 * sy;
        break;
    }
    f.MJ_Image[image]->move(Nearest(left), Nearest(top));
    c.table.SetTilePicture(image, o.Face(2));
    return;
  }
  // No peng of the tile: it stays where it stood in the hand.
}

}  // namespace qv
