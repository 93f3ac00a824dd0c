// A watched seat's chi or peng: the claimed discard leaves its discarder's
// row, the seat's first two concealed tiles and the discard become the meld,
// and the third concealed tile moves to the end of the hand.
#include <algorithm>
#include <utility>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "spectator/standing_place.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

void Spectator::BringCode(long rel, int16_t code, long slot, long from) {
  if (rel != 0) return;
  SeatInfo& who = c.game.custom[0];
  const long last = who.handStart + who.handNum - 1;
  for (long k = std::max<long>(from, who.handStart); k <= last; ++k) {
    if ((who.mj[k].pai & 0xFF) != (code & 0xFF)) continue;
    std::swap(who.mj[k].pai, who.mj[slot].pai);
    return;
  }
}

void Spectator::GiveBackClaimedPlace() {
  GameState& g = c.game;
  SeatInfo& from = g.custom[g.lastOutSeat];
  from.outX = g.lastOutLeft;
  from.outY = g.lastOutTop;
  // The right seat's list keeps its discards for their stacking: the claimed one leaves it.
  if (g.lastOutSeat == 3) c.table.OutImgNum = CInt(c.table.OutImgNum - 1);
}

PictureCtl* Spectator::PlaceGroupTile(long rel, long slot) {
  const Session& s = c.session;
  const Table& t = c.table;
  const SeatInfo& who = c.game.custom[rel];
  PictureCtl* img = c.mainForm->MJ_Image[who.mj[slot].ind];
  const double sx = s.ScaleX, sy = s.ScaleY;
  const int w = t.CardW[rel], h = t.CardH[rel];
  double left = 0, top = who.handY;
  switch (rel) {
    case 0:
      left = who.handX + slot * (w - 2 * sx);
      break;
    case 1:
      left = who.handX - slot * 5 * sx;
      top = who.handY + slot * (h - 17 * sy);
      break;
    case 2:
      left = who.handX - static_cast<double>(slot) * w;
      break;
    default:
      left = who.handX - slot * 5 * sx - 10 * sx;
      top = who.handY - slot * (h - 17 * sy);
      break;
  }
  img->setGeometry(Nearest(left), Nearest(top), w, h);
  if (rel == 1) img->raise();
  if (rel == 3) img->lower();
  return img;
}

void Spectator::ChiPengDisplay(const SideOp& o) {
  GameState& g = c.game;
  Table& t = c.table;
  GiveBackClaimedPlace();
  SeatInfo& who = g.custom[o.rel];
  const long hs = who.handStart, hn = who.handNum, sum = who.sum;
  // The two tiles the hand gives are the meld's tiles but the claimed discard.
  long given = 0;
  bool claimedSeen = false;
  for (long k = 0; k <= 2 && given < 2; ++k) {
    if (!claimedSeen && (o.tiles[k] & 0xFF) == (t.lastOutCard & 0xFF)) {
      claimedSeen = true;
      continue;
    }
    BringCode(o.rel, o.tiles[k], hs + given, hs + given);
    ++given;
  }
  who.mj[sum - 2] = who.mj[hs];
  who.mj[sum - 1] = who.mj[hs + 1];
  who.mj[sum].ind = g.blinkCardInd;
  // A chi keeps its own state, so an added kong never takes it for a peng.
  const int16_t state = o.op == OP_PENG ? 3 : 2;
  for (long k = 0; k <= 2; ++k) {
    who.mj[sum - 2 + k].state = state;
    who.mj[sum - 2 + k].pai = o.tiles[k];
  }
  who.mj[hs + hn] = who.mj[hs + 2];
  who.handNum = CInt(hn - 2);
  who.handStart = CInt(hs + 3);
  for (long k = 2; k >= 0; --k) {
    PictureCtl* img = PlaceGroupTile(o.rel, sum - k);
    t.SetTilePicture(who.mj[sum - k].ind, o.Face(2 - k));
    if (o.rel == 0) img->raise();
  }
  who.sum = CInt(sum + 3);
  if (o.rel == 0) return;

  // The tile moved to the end of the hand stands in the seat's concealed row
  // where a deal lays that slot, at the standing tile's size.
  const long last = who.handStart + who.handNum - 1;
  const Session& s = c.session;
  const int w = Nearest(tilegeo::kHand[o.rel].w * s.ScaleX);
  const int h = Nearest(tilegeo::kHand[o.rel].h * s.ScaleY);
  const QPointF at = StandingPlace(who, o.rel, last, w, 5 * s.ScaleX);
  c.mainForm->MJ_Image[who.mj[last].ind]->setGeometry(Nearest(at.x()), Nearest(at.y()), w, h);
}

}  // namespace qv
