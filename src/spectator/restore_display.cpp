// The pieces of a table restore that lay tiles beyond the seats' rows: the
// meld order, the turned tile on the wall's tail and the face-down discards.
// Each restores the lobby and ends on a failing step.
#include <string>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "platform/run_time_error.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
// How far the turned tile stands above the tail image, per wall side.
constexpr int kTailRaise[4] = {22, 20, 16, 20};
}  // namespace

void Spectator::SortCards(CheckedArray<int16_t, 0, 23>& tiles, uint8_t n) {
  try {
    for (long i = 0; i <= n - 2; ++i)
      for (long j = i + 1; j <= n - 1; ++j)
        if (TileBefore(tiles[j], tiles[i])) std::swap(tiles[i], tiles[j]);
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("meld order error: ") + e.what(), EndStatus::Error);
  }
}

void Spectator::ShowWallTailTile(const int16_t& image) {
  try {
    GameState& g = c.game;
    MainForm& f = *c.mainForm;
    const long side = g.WallTail / 34;
    const PictureCtl* tail = f.MJ_Image[g.WallTail];
    PictureCtl* img = f.MJ_Image[image];
    img->setGeometry(tail->x(), tail->y() - kTailRaise[side],
                     Nearest(tilegeo::kDiscard[side].w * c.session.ScaleX),
                     Nearest(tilegeo::kDiscard[side].h * c.session.ScaleY));
    c.table.SetTilePicture(image, tilegeo::Face(static_cast<int>(side), g.TurnTileCode));
    img->raise();
    img->show();
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("turned tile error: ") + e.what(), EndStatus::Error);
  }
}

void Spectator::ShowRestoredDiscards() {
  try {
    GameState& g = c.game;
    Table& t = c.table;
    MainForm& f = *c.mainForm;
    for (long r = 0; r <= 3; ++r) {
      t.CardW[r] = Nearest(tilegeo::kDiscard[r].w * c.session.ScaleX);
      t.CardH[r] = Nearest(tilegeo::kDiscard[r].h * c.session.ScaleY);
    }
    for (long r = 0; r <= 3; ++r) {
      SeatInfo& who = g.custom[r];
      for (long n = 1; n <= g.RestoreOutNum[r]; ++n) {
        // Every image is on the table already: the wall holds no more.
        if (used_[NextWallImage()]) return;
        // The right seat's stacking order holds three columns of eight.
        if (r == 3 && t.OutImgNum >= t.OutImgList.size()) break;
        const int16_t image = TakeWallImage();
        g.blinkCardInd = image;
        PictureCtl* img = f.MJ_Image[image];
        img->setGeometry(who.outX, who.outY, t.CardW[r], t.CardH[r]);
        img->show();
        img->raise();
        t.SetTilePicture(image, tilegeo::kFaceDown[r]);
        if (r == 0 || r == 3)
          img->lower();
        else
          img->raise();
        if (r == 3) t.StackRightDiscard(image);
        g.lastOutLeft = who.outX;
        g.lastOutTop = who.outY;
        t.AdvanceDiscardCursor(r);
      }
    }
    // A claim of the last discard reads this as the seat to give its place back to.
    g.lastOutSeat = static_cast<uint8_t>(g.blinkCardInd / 34);
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("restored discards error: ") + e.what(), EndStatus::Error);
  }
}

}  // namespace qv
