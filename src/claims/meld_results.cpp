// Chi and peng results, and what every meld result shares: another seat's
// meld row, the re-laid stood tiles of another seat, and the own stood tiles
// a meld used. Errors reach the operation-result trap.
#include "claims/claims.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
// Maps a side view 1..3 to that seat's row of stood-tile pictures. Any other view, including 0,
// goes to RaiseSubscript with the range 1..3.
CheckedArray<PictureCtl*, 0, 3>& TeskRow(MainForm& f, long view) {
  switch (view) {
    case 1:
      return f.img_TeskOne;
    case 2:
      return f.img_TeskTwo;
    case 3:
      return f.img_TeskThree;
    default:
      RaiseSubscript(view, 1, 3);
  }
}
}  // namespace

// Sets one meld slot's picture from the hand origin and the slot index. Each step moves by 5 * sx
// left and h - 17 * sy down for view 1, by w left for view 2, and upward for view 3. Example for
// view 2: handX 600, w 34 and slot 3 give x 498.
void Claims::PlaceMeldTile(long view, long slot) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  const SeatInfo& who = g.custom[view];
  PictureCtl* img = c.mainForm->MJ_Image[who.mj[slot].ind];
  const double sx = s.ScaleX, sy = s.ScaleY;
  const int w = t.CardW[view], h = t.CardH[view];
  switch (view) {
    case 1:
      img->setGeometry(Nearest(who.handX - 5 * sx * slot),
                       Nearest(who.handY + (h - 17 * sy) * slot), w, h);
      // Raising each later slot lets it overlap the one before; view 3 lowers instead, because its
      // row grows upward.
      img->raise();
      break;
    case 2:
      img->setGeometry(CInt(who.handX - static_cast<long>(w) * slot), who.handY, w, h);
      break;
    default:
      img->setGeometry(Nearest(who.handX - 5 * sx * slot - 15 * sx),
                       Nearest(who.handY - (h - 20 * sy) * slot), w, h);
      img->lower();
      break;
  }
}

void Claims::RelayTeskTiles(long view, int16_t used) {
  Session& s = c.session;
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  CheckedArray<PictureCtl*, 0, 3>& row = TeskRow(f, view);
  const long before = g.firstFourNum[view];
  // Hides the used pictures from the end of the row. For example, before 4 and used 2 hide row[3]
  // and row[2] and leave n = 2.
  for (long i = before - 1; i >= before - used; --i) row[i]->hide();
  g.firstFourNum[view] = CInt(before - used);
  const long n = g.firstFourNum[view];
  const SeatInfo& who = g.custom[view];
  // The first n concealed slots stand for the stood tiles shown in the row;
  // the others show, so the row shows as many tiles as the seat holds.
  for (long i = who.handStart; i <= who.handStart + n - 1; ++i) f.MJ_Image[who.mj[i].ind]->hide();
  for (long i = who.handStart + n; i <= who.handStart + who.handNum - 1; ++i)
    f.MJ_Image[who.mj[i].ind]->show();
  if (n <= 0) return;
  // The first shown concealed tile anchors the row; this only runs when n >= 1.
  const PictureCtl* first = f.MJ_Image[who.mj[who.handStart + n].ind];
  const double sx = s.ScaleX, sy = s.ScaleY;
  // The loop runs from n - 1 down, so in view 2 row[i + 1] is already placed when row[i] is put
  // one width to its right. row[n - 1] goes 20 * sx beyond the anchor's width.
  for (long i = n - 1; i >= 0; --i) {
    PictureCtl* img = row[i];
    const int w = img->width(), h = img->height();
    switch (view) {
      case 1:
        img->setGeometry(Nearest(first->x() + (n - i) * 5 * sx),
                         Nearest(first->y() - (n - i) * w * 0.5 - 20 * sy), w, h);
        break;
      case 2: {
        const double left =
            i == n - 1 ? first->x() + w + 20 * sx : static_cast<double>(row[i + 1]->x() + w);
        // View 2's stood tiles get a fixed 36 x 50 size, both scaled by sx.
        img->setGeometry(Nearest(left), first->y(), Nearest(36 * sx), Nearest(50 * sx));
        break;
      }
      default:
        img->setGeometry(Nearest(first->x() + (n - i + 1) * 5 * sx),
                         Nearest(first->y() + (n - i) * w * 0.5 + 20 * sy), w, h);
        break;
    }
  }
}

void Claims::RemoveOwnTesk(int16_t used, int16_t code) {
  GameState& g = c.game;
  Table& t = c.table;
  // Each pass deletes at most one stood tile, the first whose code equals code; a pass with no
  // match deletes nothing.
  for (long pass = 0; pass < used; ++pass) {
    for (long k = 0; k < g.firstFourNum[0]; ++k) {
      if (t.firstFourCardvalue[k] != code) continue;
      c.table.DelTeskCard(static_cast<int16_t>(k));
      break;
    }
  }
  // Runs after the deletions, with the own hand count as already updated by the caller.
  c.table.FindTeskCard(g.custom[0].handNum);
}

void Claims::ChiPengResult(const Operation& o) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[o.seat];
  const bool peng = o.op == OP_PENG;
  // For the own seat only peng draws a picture here. The counts drop by two hand tiles, and start
  // and sum both move by 3.
  if (o.seat == 0) {
    if (peng) t.ShowPengPai(o.tiles);
    who.handNum = CInt(who.handNum - 2);
    who.handStart = CInt(who.handStart + 3);
    who.sum = CInt(who.sum + 3);
    RemoveOwnTesk(o.teskUsed, o.tiles[0]);
    return;
  }

  // Two concealed tiles and the claimed discard become the meld; the third
  // concealed tile moves behind the last one.
  const long hs = who.handStart, hn = who.handNum, sum = who.sum;
  // Example: hs 3, hn 10, sum 2. Slots 0 and 1 take mj[3] and mj[4], slot 2 takes the discard's
  // picture, and mj[13] takes mj[5]. The hand becomes slots 6..13, which keeps handStart = sum +
  // 1.
  who.mj[sum - 2] = who.mj[hs];
  who.mj[sum - 1] = who.mj[hs + 1];
  who.mj[sum].ind = g.blinkCardInd;
  // A peng marks its three slots with state 3 and their codes, which the added-kong search matches
  // later; chi leaves them as they were.
  if (peng)
    for (long k = 0; k <= 2; ++k) {
      who.mj[sum - 2 + k].state = 3;
      who.mj[sum - 2 + k].pai = o.tiles[k];
    }
  who.mj[hs + hn] = who.mj[hs + 2];
  who.handNum = CInt(hn - 2);
  who.handStart = CInt(hs + 3);

  const long v = o.seat;
  for (long k = 0; k <= 2; ++k) {
    const long slot = sum - 2 + k;
    c.table.SetTilePicture(who.mj[slot].ind, o.FaceOf(k));
    PlaceMeldTile(v, slot);
  }
  // sum grows only after placing, since PlaceMeldTile reads slot directly.
  who.sum = CInt(sum + 3);

  // The last concealed tile stands apart, as a drawn tile does.
  const long last = who.handStart + who.handNum - 1;
  PictureCtl* apart = f.MJ_Image[who.mj[last].ind];
  const PictureCtl* before = f.MJ_Image[who.mj[last - 1].ind];
  const double sx = s.ScaleX;
  // Views 1 and 3 offset the tile 5 * sx sideways and 0.65 card widths vertically from its
  // neighbour. View 2 places it at 1.3 card widths per slot: last 13 with CardW 34 gives handX -
  // 486.2.
  switch (v) {
    case 1:
      apart->move(Nearest(before->x() - 5 * sx), Nearest(before->y() + 1.3 * t.CardW[1] * 0.5));
      break;
    case 2:
      apart->move(Nearest(who.handX - t.CardW[2] * (last + 1.3)), apart->y());
      break;
    default:
      apart->move(Nearest(before->x() - 5 * sx), Nearest(before->y() - 1.3 * t.CardW[3] * 0.5));
      break;
  }
  // Runs after handStart and handNum are updated, because it lays out from them.
  RelayTeskTiles(v, o.teskUsed);
}

}  // namespace qv
