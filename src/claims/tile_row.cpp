/*
 * Lays the winning hand onto the settlement window's tile images one after another. Each Place
 * fills image p and moves image p + 1 a tile's width to its right, so the images end up side by
 * side from wherever the row starts. PlaceMelds drives Place and LiftKong for each meld, and the
 * caller then places the hand tiles itself. The constructor must run first, since it creates slots
 * 2..19, which Place moves and fills.
 */
#include "claims/tile_row.h"

#include "claims/score_form.h"
#include "game/tiles.h"
#include "media/media.h"
#include "platform/controls.h"

namespace qv {

TileRow::TileRow(Media& media, ScoreForm& w)
    : media_(media), w_(w), W_(w.yifupai[0]->width()), H_(w.yifupai[0]->height()) {
  w_.CreateTileSlots();
}

int TileRow::Face(int view, long long code) const {
  // A code with no face gives -1: outside 1..255, or with a suit that is not a single bit of 1, 2,
  // 4 or 8, or with a rank outside 1..9. Place then loads nothing but still uses the image.
  if (code <= 0 || code > 255) return -1;
  const auto tile = static_cast<int16_t>(code);
  const int suit = TileSuitBit(tile), rank = TileRank(tile);
  if ((suit != 1 && suit != 2 && suit != 4 && suit != 8) || rank < 1 || rank > 9) return -1;
  return media_.MJPic[TilePictureIndex(view, tile)];
}

int TileRow::Back() const { return media_.MJPic[8]; }

void TileRow::Place(int picture) {
  // Tiles past image 19 are dropped, and p stops growing past 20.
  if (p > 19) return;
  if (picture >= 0) media_.SetPictureFromRes(picture, QStringLiteral("GIF"), *w_.yifupai[p]);
  used[p] = true;
  if (p + 1 <= 19) w_.yifupai[p + 1]->move(w_.yifupai[p]->x() + W_, w_.yifupai[p + 1]->y());
  ++p;
}

void TileRow::LiftKong() {
  // After a kong's four tiles the fourth is image p - 1 and the second is p - 3. For a kong in
  // images 1..4, p is 5: image 4 goes a third of a tile above image 2, and image 5 starts a
  // quarter tile after image 3.
  if (p < 5 || p > 20) return;
  PictureCtl* second = w_.yifupai[p - 3];
  w_.yifupai[p - 1]->move(second->x(), second->y() - H_ / 3);
  if (p <= 19) w_.yifupai[p]->move(w_.yifupai[p - 2]->x() + W_ + W_ / 4, w_.yifupai[p]->y());
}

void TileRow::PlaceMelds(const long long (&exposed)[5], const long long (&concealed)[5],
                         const long long (&pengs)[5]) {
  for (int n = 0; n <= 4; ++n) {
    if (exposed[n] != 0) {
      for (int j = 0; j < 4; ++j) Place(Face(0, exposed[n]));
      LiftKong();
    }
    if (concealed[n] != 0) {
      // A concealed kong shows three backs and then one face, and that face is the tile LiftKong
      // raises.
      for (int j = 0; j < 3; ++j) Place(Back());
      Place(Face(0, concealed[n]));
      LiftKong();
    }
    if (pengs[n] != 0)
      for (int j = 0; j < 3; ++j) Place(Face(0, pengs[n]));
  }
}

void TileRow::SetApart(int i) {
  // Image 0 is the hidden template, so it is never moved.
  if (i < 1 || i > 19) return;
  PictureCtl* tile = w_.yifupai[i];
  tile->move(tile->x() + tile->width() / 2, tile->y());
}

}  // namespace qv
