// Kong results: a kong on a discard, a concealed kong and an added kong. Each
// makes the next draw the replacement from the wall's tail and keeps the
// fourth tile on the meld. Errors reach the operation-result trap.
#include "claims/claims.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

void Claims::KongResult(const Operation& o) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[o.seat];
  const bool concealed = o.op == OP_ANGANG;
  const long v = o.seat, hs = who.handStart, hn = who.handNum, S = who.sum;
  t.drawState = 0;
  g.dealFlag = true;

  if (v > 0) {
    who.mj[S] = who.mj[hs];
    who.mj[S - 1] = who.mj[hs + 1];
    who.mj[S - 2] = who.mj[hs + 2];
    // A concealed kong's fourth tile is the seat's last concealed tile.
    if (concealed) g.blinkCardInd = who.mj[hs + hn - 1].ind;
    f.MJ_Image[g.blinkCardInd]->raise();
    who.handNum = CInt(hn - 3);
    who.handStart = CInt(hs + 3);
  }
  for (long slot = S - 2; slot <= S; ++slot)
    f.MJ_Image[who.mj[slot].ind]->resize(t.CardW[v], t.CardH[v]);

  if (v == 0) {
    if (concealed)
      t.ShowAnGang(t.GangPos[0], o.tiles);
    else
      t.ShowGangPai(t.GangPos[0], o.tiles);
    who.handNum = CInt(who.handNum - (concealed ? 4 : 3));
    who.handStart = CInt(who.handStart + 3);
    who.sum = CInt(who.sum + 3);
    RemoveOwnTesk(o.teskUsed, o.tiles[0]);
    return;
  }

  PictureCtl* fourth = f.MJ_Image[g.blinkCardInd];
  fourth->resize(t.CardW[v], t.CardH[v]);
  const int16_t back = tilegeo::kFaceDown[v];
  for (long k = 0; k <= 2; ++k) {
    const long slot = S - 2 + k;
    PlaceMeldTile(v, slot);
    c.table.SetTilePicture(who.mj[slot].ind, concealed ? back : o.FaceOf(k));
  }
  // The fourth tile stands on the middle meld tile, a little higher.
  const int raised = Nearest(18 * s.ScaleY);
  if (v == 2) {
    fourth->move(CInt(who.handX - static_cast<long>(t.CardW[2]) * (S - 1)), who.handY - raised);
  } else {
    const PictureCtl* middle = f.MJ_Image[who.mj[S - 1].ind];
    fourth->move(middle->x(), middle->y() - raised);
    fourth->raise();
  }
  c.table.SetTilePicture(g.blinkCardInd, concealed ? back : o.FaceOf(2));
  if (concealed) who.handNum = CInt(who.handNum - 1);
  who.sum = CInt(S + 3);
  RelayTeskTiles(v, o.teskUsed);
}

void Claims::AddedKongResult(const Operation& o) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[o.seat];
  const long v = o.seat, S = who.sum - 2;
  const int16_t tile = o.tiles[2];
  t.drawState = 0;
  g.dealFlag = true;

  if (v > 0) {
    // The fourth tile comes from the end of the seat's concealed row.
    who.mj[S] = who.mj[who.handStart + who.handNum - 1];
    f.MJ_Image[who.mj[S].ind]->hide();
    g.blinkCardInd = who.mj[S].ind;
    t.lastOutCard = tile;
    who.handNum = CInt(who.handNum - 1);
  }
  PictureCtl* fourth = f.MJ_Image[who.mj[S].ind];
  fourth->raise();
  fourth->resize(t.CardW[v], t.CardH[v]);
  if (v == 0) {
    t.DelHandTile(t.GangPos[0]);
    who.handNum = CInt(who.handNum - 1);
  }

  // The fourth tile lies on the middle tile of the seat's peng of it.
  const double sx = s.ScaleX, sy = s.ScaleY;
  for (long i = v == 0 ? 1 : 2; i <= who.sum - 5; i += 3) {
    if ((who.mj[i].pai & 0xFF) != (tile & 0xFF) || who.mj[i].state != 3) continue;
    const long m = i + 1;
    const PictureCtl* middle = f.MJ_Image[who.mj[m].ind];
    switch (v) {
      case 0:
        fourth->move(middle->x(), Nearest(who.handY - 18 * sy));
        break;
      case 1:
        fourth->move(Nearest(who.handX - m * 5 * sx),
                     Nearest(who.handY + m * (t.CardH[1] - 17 * sy) - 17 * sy));
        break;
      case 2:
        fourth->move(CInt(who.handX - m * static_cast<long>(t.CardW[2])),
                     Nearest(who.handY - 18 * sy));
        break;
      default:
        fourth->move(middle->x(), Nearest(who.handY - m * (t.CardH[3] - 20 * sy) - 17 * sy));
        break;
    }
    c.table.SetTilePicture(who.mj[S].ind, o.FaceOf(2));
    break;
  }

  if (v == 0) {
    RemoveOwnTesk(o.teskUsed, tile);
    return;
  }
  fourth->show();
  RelayTeskTiles(v, o.teskUsed);
}

}  // namespace qv
