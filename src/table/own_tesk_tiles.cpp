// The own stood tiles: each stands in the own concealed hand, drawn by a cover
// image of its own over the hand tile it is linked to.
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

namespace {
bool SameTile(int16_t a, int16_t b) {
  return TileSuitBit(a) == TileSuitBit(b) && TileRank(a) == TileRank(b);
}
}  // namespace

void Table::FindTeskCard(int16_t count) {
  GameState& g = c.game;
  Table& t = *this;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  const long first = me.handStart, last = first + count - 1;
  const long standing = g.firstFourNum[0];

  // Every scanned tile shows as an ordinary hand tile until it is linked again.
  for (long i = first; i <= last; ++i) {
    PictureCtl* img = f.MJ_Image[me.mj[i].ind];
    img->setEnabled(true);
    img->show();
  }
  for (long k = 0; k <= 3; ++k) {
    t.firstFourCardind[k] = -2;
    f.pic_TeskDummy[k]->SetPicture(QPixmap());
    f.pic_TeskDummy[k]->hide();
  }
  for (long i = first; i <= last; ++i) me.mj[i].linked = 0;

  // Each stood tile takes the earliest free slot of its code.
  auto taken = [&](int16_t image) {
    for (long k = 0; k < standing; ++k)
      if (t.firstFourCardind[k] == image) return true;
    return false;
  };
  for (long j = 0; j < standing; ++j) {
    for (long i = first; i <= last; ++i) {
      MjSlot& slot = me.mj[i];
      if (taken(slot.ind) || !SameTile(slot.pai, t.firstFourCardvalue[j]) || slot.linked != 0)
        continue;
      t.firstFourCardind[j] = slot.ind;
      slot.linked = -1;
      break;
    }
  }

  for (long j = 0; j < standing; ++j) {
    // A stood tile without a slot of its code has nothing to stand on: its
    // cover stays hidden rather than address an image that is not there.
    if (t.firstFourCardind[j] < 0) continue;
    PictureCtl& cover = *f.pic_TeskDummy[j];
    PictureCtl* under = f.MJ_Image[t.firstFourCardind[j]];
    CopyPicture(*f.pic_TeskFact[j], cover);
    cover.setGeometry(under->x(), under->y(), t.CardW[0], t.CardH[0]);
    under->setEnabled(false);
    under->hide();
    cover.setEnabled(false);
    cover.show();
    cover.raise();
  }
}

void Table::DelTeskCard(int16_t teskIndex) {
  GameState& g = c.game;
  Table& t = *this;
  MainForm& f = *c.mainForm;
  const long count = g.firstFourNum[0];
  if (teskIndex < 0 || teskIndex >= count) RaiseSubscript(teskIndex, 0, count - 1);
  for (long i = teskIndex; i <= count - 2; ++i) {
    t.firstFourCardvalue[i] = t.firstFourCardvalue[i + 1];
    t.firstFourCardind[i] = t.firstFourCardind[i + 1];
  }
  for (long i = teskIndex; i <= count - 2; ++i)
    c.media.SetPictureFromRes(c.media.MJPic[tilegeo::Face(4, t.firstFourCardvalue[i])],
                              QStringLiteral("GIF"), *f.pic_TeskFact[i]);
  t.firstFourCardvalue[count - 1] = 0;
  t.firstFourCardind[count - 1] = -2;
  f.pic_TeskFact[count - 1]->SetPicture(QPixmap());
  f.pic_TeskFact[count - 1]->hide();
  g.firstFourNum[0] = CInt(count - 1);
}

}  // namespace qv
