// A watched table's deal and draw: every seat's tiles come off the wall as
// standing backs; the watched seat's codes are kept in its slots.
#include <string>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "platform/run_time_error.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "spectator/standing_place.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

void Spectator::ShowTakeTiles(uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles) {
  try {
    TakeTiles(seat, count, tiles);
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("spectator deal display error: ") + e.what(), EndStatus::Error);
  }
}

void Spectator::TakeTiles(uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles) {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  const double sx = c.session.ScaleX, sy = c.session.ScaleY;
  const long rel = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat));
  for (long r = 0; r <= 3; ++r) {
    t.CardW[r] = tilegeo::Nearest(tilegeo::kHand[r].w * sx);
    t.CardH[r] = tilegeo::Nearest(tilegeo::kHand[r].h * sy);
  }
  SeatInfo& who = g.custom[rel];
  long s = who.handStart + who.handNum;
  who.handNum = CInt(who.handNum + count);
  const bool fromTail = count == 1 && t.drawState == 0;
  const double w = t.CardW[rel];
  // The watched seat's draw: once the wild tile is known its held tiles are
  // laid out again, and the new tile stands half a tile apart.
  const bool ownDraw = rel == 0 && count == 1;
  if (ownDraw && g.TurnTileState > 0)
    for (long k = who.handStart; k <= s - 1; ++k)
      f.MJ_Image[who.mj[k].ind]->move(tilegeo::Nearest(who.handX + k * w), who.handY);
  for (int k = 0; k < count; ++k, ++s) {
    const int16_t image = fromTail ? g.WallTail : g.WallHead;
    PictureCtl* img = f.MJ_Image[image];
    QPointF at = StandingPlace(who, rel, s, w, 5 * sx);
    // The own seat's drawn tile stands half a tile apart.
    if (rel == 0 && ownDraw && (fromTail || g.TurnTileState > 0)) at.rx() += w / 2;
    img->setGeometry(tilegeo::Nearest(at.x()), tilegeo::Nearest(at.y()), t.CardW[rel],
                     t.CardH[rel]);
    t.SetTilePicture(image, tilegeo::kStandingBack[rel]);
    if (rel == 1) img->raise();
    if (rel == 3) img->lower();
    MjSlot& slot = who.mj[s];
    slot.ind = image;
    slot.state = 1;
    if (rel == 0) slot.pai = static_cast<int16_t>(tiles[count == 1 ? 3 : k] & 0xFF);
    if (fromTail)
      t.TakeFromTail();
    else
      t.TakeFromHead();
  }
  // The watched seat's wild tiles laid aside stay in front of the left seat's row.
  if (rel == 1)
    for (long k = 0; k <= g.custom[0].wildTileNum - 1; ++k)
      f.MJ_Image[t.SeenTiles[0][4 + k]]->raise();
  t.drawState = -1;
}

}  // namespace qv
