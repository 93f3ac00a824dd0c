// The end of a hand (message 15): every other seat's concealed tiles and
// stood tiles are opened frame by frame; once all three are open, every hand
// is laid face up. Errors reach the dispatcher's trap.
#include "claims/claims.h"
#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {

// Tile sizes per view while the hands lie open (design pixels).
constexpr tilegeo::Size kOpenSize[4] = {{48, 60}, {45, 35}, {36, 39}, {45, 35}};

// The seat's opened ordinary tiles: the first empty entry of its table.
long OpenedCount(const Table& t, long seat) {
  for (long k = 0; k <= 13; ++k)
    if (t.SlotTab[seat][k] == 0) return k;
  return 14;
}

CheckedArray<PictureCtl*, 0, 3>& StoodRow(MainForm& f, long seat) {
  if (seat == 1) return f.img_TeskOne;
  if (seat == 2) return f.img_TeskTwo;
  return f.img_TeskThree;
}

}  // namespace

void Claims::ShowTeskCard(uint8_t seat, CheckedArray<int16_t, 0, 3>& values) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  const long rel = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat));
  for (long v = 0; v <= 3; ++v) {
    t.CardW[v] = Nearest(kOpenSize[v].w * s.ScaleX);
    t.CardH[v] = Nearest(kOpenSize[v].h * s.ScaleY);
  }
  if (rel == 0) return;

  SeatInfo& who = g.custom[rel];
  long opened = OpenedCount(t, rel);
  for (long j = 0; j <= 3 && who.handNum > 0; ++j) {
    const int16_t code = values[3 - j];
    bool stood = false;
    for (long k = 0; k < g.firstFourNum[rel]; ++k) {
      if (t.TeskTab1[rel][k] != code || t.TeskTab2[rel][k] != 0) continue;
      t.TeskTab2[rel][k] = 1;
      stood = true;
      break;
    }
    if (!stood) {
      t.SlotTab[rel][opened] = code;
      who.mj[who.handStart + g.firstFourNum[rel] + opened].pai = code;
      ++opened;
    }
    who.handNum = CInt(who.handNum - 1);
  }
  if (g.custom[1].handNum == 0 && g.custom[2].handNum == 0 && g.custom[3].handNum == 0)
    LayHandsOpen();
}

void Claims::LayHandsOpen() {
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  const long first = me.handStart, last = me.handStart + me.handNum - 1;
  if (!g.isWatching) {
    for (long i = first; i <= last; ++i)
      c.table.SetTilePicture(me.mj[i].ind, tilegeo::Face(0, me.mj[i].pai));
    for (long k = 0; k < g.firstFourNum[0]; ++k) f.pic_TeskDummy[k]->hide();
  } else {
    c.table.SortHandCard(0, me.handNum, 0);
    // Once the wild tile is known the sort faces only the tiles it moved; the
    // watched hand stood as backs, so every tile gets its face.
    for (long i = first; i <= last; ++i) {
      c.table.SetTilePicture(me.mj[i].ind, tilegeo::Face(4, me.mj[i].pai));
      f.MJ_Image[me.mj[i].ind]->resize(t.CardW[0], t.CardH[0]);
    }
  }
  for (long seat = 1; seat <= 3; ++seat) LaySeatOpen(seat);
}

void Claims::LaySeatOpen(long seat) {
  Session& s = c.session;
  GameState& g = c.game;
  Table& t = c.table;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[seat];
  const long stood = g.firstFourNum[seat], h = who.handStart, opened = OpenedCount(t, seat);
  // A seat showing 3m + 2 tiles won by its own draw: its last tile stays apart.
  const bool fullHand = (opened + stood - 2) % 3 == 0;
  auto face = [&](int16_t code) { return tilegeo::Face(static_cast<int>(seat), code); };
  if (fullHand) {
    const MjSlot& lastSlot = who.mj[h + stood + opened - 1];
    c.table.SetTilePicture(lastSlot.ind, face(lastSlot.pai));
    c.table.SortHandCard(static_cast<int>(seat), static_cast<int>(opened - 1), 1);
  } else {
    c.table.SortHandCard(static_cast<int>(seat), static_cast<int>(opened), 1);
  }
  for (long i = h; i <= h + stood - 1; ++i) f.MJ_Image[who.mj[i].ind]->hide();
  for (long i = h + stood; i <= h + stood + opened - 1; ++i)
    f.MJ_Image[who.mj[i].ind]->resize(t.CardW[seat], t.CardH[seat]);

  // Opened stood tiles take the places of their stood-tile images. A watched
  // table lays no stood rows (their images never left the top-left corner):
  // there the tiles stay where the deal put them, at the head of the hand row.
  CheckedArray<PictureCtl*, 0, 3>& row = StoodRow(f, seat);
  for (long k = 0; k < stood; ++k) {
    if (t.TeskTab2[seat][k] != 1) continue;
    PictureCtl* img = f.MJ_Image[who.mj[h + k].ind];
    img->resize(t.CardW[seat], t.CardH[seat]);
    c.media.SetPictureFromRes(c.media.MJPic[face(t.TeskTab1[seat][k])], QStringLiteral("GIF"),
                              *img);
    if (!g.isWatching) img->move(row[k]->pos());
    row[k]->hide();
    img->show();
  }

  // The winner on a discard: the discard joins the end of the opened row.
  if (seat != t.WinSeat || fullHand) return;
  PictureCtl* won = f.MJ_Image[g.blinkCardInd];
  c.table.SetTilePicture(g.blinkCardInd, face(t.lastOutCard));
  const PictureCtl* lastOpen = f.MJ_Image[who.mj[h + stood + opened - 1].ind];
  const double sx = s.ScaleX, sy = s.ScaleY;
  const int w = t.CardW[seat], ht = t.CardH[seat];
  switch (seat) {
    case 1:
      won->setGeometry(Nearest(lastOpen->x() - 5 * sx),
                       Nearest(lastOpen->y() + 1.5 * t.CardH[1] - 13 * sy), w, ht);
      won->raise();
      break;
    case 2:
      won->setGeometry(Nearest(who.handX - (h + stood + opened + 1) * t.CardW[2] - 5 * sx),
                       who.handY, w, ht);
      break;
    default:
      won->setGeometry(Nearest(lastOpen->x() - 5 * sx),
                       Nearest(lastOpen->y() - 1.5 * t.CardH[3] + 13 * sy), w, ht);
      won->lower();
      break;
  }
}

}  // namespace qv
