// The own confirmed pengs and kongs: the meld slots the request filled move
// into the meld row, and the hand closes up behind them keeping its order.
// Errors reach the operation-result trap.
#include "desk/main_form.h"
#include "platform/controls.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

void Table::SetOwnSizes(int w, int h) {
  CardW[0] = Nearest(w * c.session.ScaleX);
  CardH[0] = Nearest(h * c.session.ScaleY);
}

void Table::ShiftSlots(long from, long downTo, long by, bool moving) {
  // Slot i takes slot i - by, from the top down; a moving shift carries the
  // image right by as many hand-tile widths.
  MainForm& f = *c.mainForm;
  SeatInfo& me = c.game.custom[0];
  const int hw = Nearest(tilegeo::kHand[0].w * c.session.ScaleX);
  for (long i = from; i >= downTo; --i) {
    me.mj[i] = me.mj[i - by];
    if (!moving) continue;
    PictureCtl* img = f.MJ_Image[me.mj[i].ind];
    img->move(img->x() + static_cast<int>(by) * hw, img->y());
  }
}

void Table::PlaceMeldTiles(int picture, bool keepSize, bool front, CheckedArray<int16_t, 0, 2>& p,
                           bool perTileFaces) {
  Session& s = c.session;
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  // Tiles of a meld overlap their neighbours by two scaled pixels.
  const double step = CardW[0] - 2 * s.ScaleX;
  for (long j = 2; j >= 0; --j) {
    const long slot = me.sum - j;
    const int16_t image = me.mj[slot].ind;
    PictureCtl* img = f.MJ_Image[image];
    const int w = keepSize ? img->width() : CardW[0];
    const int h = keepSize ? img->height() : CardH[0];
    img->setGeometry(Nearest(me.handX + (slot + 1) * step), me.handY, w, h);
    SetTilePicture(image,
                   static_cast<int16_t>(perTileFaces ? tilegeo::Face(0, p[2 - j]) : picture));
    if (front) img->raise();
  }
}

void Table::LayFourthTile(int16_t image, int16_t code) {
  // The fourth tile of a kong lies on the middle meld tile, raised a little.
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  PictureCtl* img = f.MJ_Image[image];
  const int left = f.MJ_Image[me.mj[me.sum - 1].ind]->x();
  img->setGeometry(left, Nearest(me.handY - 18 * s.ScaleY), CardW[0], CardH[0]);
  img->raise();
  SetTilePicture(image, tilegeo::Face(0, code));
}

void Table::ShowPengPai(CheckedArray<int16_t, 0, 2>& p) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  const long hs = me.handStart, n = me.handNum, f4 = g.firstFourNum[0];
  SetOwnSizes(tilegeo::kMeld.w, tilegeo::kMeld.h);
  PlaceMeldTiles(0, false, true, p, true);
  SetOwnSizes(tilegeo::kHand[0].w, tilegeo::kHand[0].h);
  auto isCode = [&](long i) { return me.mj[i].pai == p[0]; };
  auto isPair = [&](long i) { return me.mj[i].pai == p[0] && me.mj[i + 1].pai == me.mj[i].pai; };
  switch (g.TeskInOpNum) {
    case 0: {
      const long k = tilegeo::FirstSlot(hs + f4, hs + n - 2, 0, isPair);
      ShiftSlots(k + 1, hs + 2, 2, true);
      break;
    }
    case 1: {
      const long m = tilegeo::FirstSlot(hs, hs + f4 - 1, 0, isCode);
      ShiftSlots(m, hs + 1, 1, true);
      const long k = tilegeo::FirstSlot(hs + f4, hs + n - 1, 0, isCode);
      ShiftSlots(k, hs + 2, 1, true);
      break;
    }
    case 2: {
      const long k = tilegeo::FirstSlot(hs, hs + f4 - 2, 0, isPair);
      ShiftSlots(k + 1, hs + 2, 2, true);
      break;
    }
    default:
      break;
  }
  ShiftSlots(hs + n, hs + 3, 1, true);
}

void Table::ShowGangPai(int16_t v, CheckedArray<int16_t, 0, 2>& p) {
  GameState& g = c.game;
  SeatInfo& me = g.custom[0];
  const long hs = me.handStart, n = me.handNum, f4 = g.firstFourNum[0];
  SetOwnSizes(tilegeo::kMeld.w, tilegeo::kMeld.h);
  // The three hand tiles keep their hand size in the meld row.
  PlaceMeldTiles(tilegeo::Face(0, p[2]), true, false, p, false);
  LayFourthTile(g.blinkCardInd, p[2]);
  SetOwnSizes(tilegeo::kHand[0].w, tilegeo::kHand[0].h);
  auto isCode = [&](long i) { return me.mj[i].pai == p[0]; };
  switch (g.TeskInOpNum) {
    case 0:
    case 3:
      ShiftSlots(v + 2, hs + 3, 3, true);
      break;
    case 1: {
      ShiftSlots(v, hs + 1, 1, true);
      const long k = tilegeo::FirstSlot(hs + f4, hs + n - 1, v, isCode);
      ShiftSlots(k + 1, hs + 3, 2, true);
      break;
    }
    case 2: {
      ShiftSlots(v + 1, hs + 2, 2, true);
      const long k = tilegeo::FirstSlot(hs + f4, hs + n - 1, v, isCode);
      ShiftSlots(k, hs + 3, 1, true);
      break;
    }
    default:
      break;
  }
}

void Table::ShowAnGang(int16_t v, CheckedArray<int16_t, 0, 2>& p) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  const long hs = me.handStart, n = me.handNum, f4 = g.firstFourNum[0];
  const int16_t t = g.TeskInOpNum;
  SetOwnSizes(tilegeo::kMeld.w, tilegeo::kMeld.h);
  PlaceMeldTiles(tilegeo::kFaceDown[0], false, false, p, false);
  auto isCode = [&](long i) { return me.mj[i].pai == p[0]; };
  auto findAfterTesk = [&] { return tilegeo::FirstSlot(hs + f4, hs + n - 1, 0, isCode); };
  // The fourth tile stayed in the hand. Four Tesk tiles (t = 4) were requested
  // as the first three of them, so the fourth follows them as for t = 0.
  long fourth = -1;
  switch (t) {
    case 0:
    case 4:
      fourth = v + 3;
      break;
    case 1:
      fourth = findAfterTesk() + 2;
      break;
    case 2:
      fourth = findAfterTesk() + 1;
      break;
    case 3:
      fourth = findAfterTesk();
      break;
    default:
      break;
  }
  if (fourth >= 0) {
    g.blinkCardInd = me.mj[fourth].ind;
    LayFourthTile(g.blinkCardInd, p[2]);
  }
  SetOwnSizes(tilegeo::kHand[0].w, tilegeo::kHand[0].h);
  switch (t) {
    case 0:
    case 4:
      ShiftSlots(v + 3, hs + 4, 4, false);
      break;
    case 1:
      ShiftSlots(v, hs + 1, 1, false);
      ShiftSlots(findAfterTesk() + 2, hs + 4, 3, false);
      break;
    case 2:
      ShiftSlots(v + 1, hs + 2, 2, false);
      ShiftSlots(findAfterTesk() + 1, hs + 4, 2, false);
      break;
    case 3:
      ShiftSlots(v + 2, hs + 3, 3, false);
      ShiftSlots(findAfterTesk(), hs + 4, 1, false);
      break;
    default:
      return;
  }
  // The rest of the hand closes up without the gap after the Tesk tiles.
  for (long i = hs + 3; i <= hs + n - 2; ++i) {
    me.mj[i] = me.mj[i + 1];
    f.MJ_Image[me.mj[i].ind]->setGeometry(Nearest(me.handX + i * CardW[0]), me.handY, CardW[0],
                                          CardH[0]);
  }
}

void Table::DelHandTile(int16_t v) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  // The added tile becomes the last tile put out, the one that blinks.
  g.blinkCardInd = me.mj[me.sum - 2].ind;
  lastOutCard = me.mj[v].pai;
  SetOwnSizes(tilegeo::kHand[0].w, tilegeo::kHand[0].h);
  for (long i = v; i <= me.handStart + me.handNum - 2; ++i) {
    me.mj[i] = me.mj[i + 1];
    PictureCtl* img = f.MJ_Image[me.mj[i].ind];
    img->move(img->x() - CardW[0], img->y());
  }
}

}  // namespace qv
