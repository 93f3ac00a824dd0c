// Dealt and drawn tiles move from the wall into a seat's hand row; each draw
// first files the previous discard into its seat's discard area.
#include <QPointF>
#include <string>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
const QString kGif = QStringLiteral("GIF");
constexpr int kDiscardFileMs = 400;  // a discard at the centre before a draw files it
constexpr int kHandTurnedMs = 1000;  // the complete dealt hand face down
}  // namespace

// Files the previous discard before laying the new tiles, but only outside the deal and only while
// a discard sits at the centre (blinkCardInd >= 0). A single-tile draw defers both steps by
// kDiscardFileMs and returns. The lambda keeps its own copy of tiles, so the caller's array need
// not outlive the delay. It is mutable because LayTakenTiles takes a non-const reference. A
// multi-tile group files at once and goes on.
void Table::ShowJiePai(uint8_t seat, int16_t count, CheckedArray<int16_t, 0, 3>& tiles,
                       int16_t group) {
  GameState& g = c.game;
  if (!g.dealFlag && g.blinkCardInd >= 0) {
    if (count == 1) {
      // The discard stays at the centre a moment longer before it is filed;
      // the draw and the frames after it wait, the window goes on.
      c.session.HoldReceive(kDiscardFileMs, [this, seat, tiles, group]() mutable {
        PlaceLastDiscard(seat);
        LayTakenTiles(seat, 1, tiles, group);
      });
      return;
    }
    // Errors while filing the discard reach the caller's trap.
    PlaceLastDiscard(seat);
  }
  g.dealFlag = false;
  LayTakenTiles(seat, count, tiles, group);
}

// Works out the first free slot and grows handNum before dispatching, so the seat helpers see the
// new count while OwnDraw still gets the old one. Example: handStart 0 and handNum 13 with count 1
// give t = 13 and handNum 14. Setting drawState to -1 afterwards makes the next single draw come
// from the wall head unless something sets it back to 0.
void Table::LayTakenTiles(uint8_t seat, int16_t count, CheckedArray<int16_t, 0, 3>& tiles,
                          int16_t group) {
  GameState& g = c.game;
  Session& s = c.session;
  const long rel = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat));
  // All four seats' hand sizes are recomputed from the current scale, since discard display
  // overwrites CardW/CardH with discard sizes.
  for (long r = 0; r <= 3; ++r) {
    CardW[r] = Nearest(tilegeo::kHand[r].w * s.ScaleX);
    CardH[r] = Nearest(tilegeo::kHand[r].h * s.ScaleY);
  }
  try {
    SeatInfo& who = g.custom[rel];
    const int16_t oldNum = who.handNum;
    const long t = who.handStart + who.handNum;
    who.handNum = CInt(who.handNum + count);
    if (rel != 0)
      OtherSeatTiles(rel, count, t, group);
    else if (count == 1)
      OwnDraw(tiles, t, oldNum);
    else
      OwnDealGroup(tiles, count, t, group);
    drawState = -1;
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("deal display error: ") + e.what(), EndStatus::Error);
  }
}

// Moves the blinking discard from the centre to the discarding seat's discard cursor, resized to
// that seat's discard size. lastDrawSlot holds the discarder's relative seat; values above 3 mean
// there is nothing to file.
void Table::PlaceLastDiscard(uint8_t seat) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  const long L = lastDrawSlot;
  if (L > 3) return;
  // The own discard waits until the seat after the player draws.
  if (L == 0 && seat != g.custom[3].seat) return;
  PictureCtl* d = f.MJ_Image[g.blinkCardInd];
  CardW[L] = Nearest(tilegeo::kDiscard[L].w * s.ScaleX);
  CardH[L] = Nearest(tilegeo::kDiscard[L].h * s.ScaleY);
  const SeatInfo& area = g.custom[L];
  d->setGeometry(area.outX, area.outY, CardW[L], CardH[L]);
  // Seats 0 and 3 lay newer discards under older ones and seats 1 and 2 over them; seat 3 then
  // re-stacks its current column.
  if (L == 0 || L == 3)
    d->lower();
  else
    d->raise();
  if (L == 3) StackRightDiscard(g.blinkCardInd);
  AdvanceDiscardCursor(L);
  // Restarts the blink counter for the next discard.
  g.blinkCount = 3;
}

// OutImgList keeps seat 3's discards in order, in columns of eight. Only the newest column or two
// are re-raised. For example, the 17th discard raises 15 down to 8 and then 16, so column two sits
// above column one and column three above both.
void Table::StackRightDiscard(int16_t image) {
  MainForm& f = *c.mainForm;
  OutImgList[OutImgNum] = image;
  OutImgNum = CInt(OutImgNum + 1);
  // Within a column the older tile ends in front; a newer column in front
  // of the older ones.
  auto front = [&](long from, long downTo) {
    for (long i = from; i >= downTo; --i) f.MJ_Image[OutImgList[i]]->raise();
  };
  if (OutImgNum <= 8) {
    front(OutImgNum - 1, 0);
  } else if (OutImgNum <= 16) {
    front(OutImgNum - 1, 8);
  } else {
    front(15, 8);
    front(OutImgNum - 1, 16);
  }
}

// Steps the seat's discard cursor one place and wraps after eight tiles back to the row's origin
// coordinate, one row or column further on. Example for seat 0 with CardW 30 and outX0 100: after
// the eighth step outX is 340, and (340 - 100) / 30 == 8 resets it. The next row sits CardH -
// 18*sy higher, so rows overlap.
void Table::AdvanceDiscardCursor(long rel) {
  GameState& g = c.game;
  Session& s = c.session;
  SeatInfo& a = g.custom[rel];
  const double sx = s.ScaleX, sy = s.ScaleY;
  switch (rel) {
    case 0:
      a.outX = CInt(a.outX + CardW[0]);
      if ((a.outX - a.outX0) / CardW[0] == 8) {
        a.outX = a.outX0;
        a.outY = Nearest(a.outY - CardH[0] + 18 * sy);
      }
      break;
    case 1: {
      a.outY = Nearest(a.outY + CardH[1] - 17 * sy);
      // Side seats drift 5 pixels left per tile; the +40 on wrapping undoes eight such steps
      // before moving to the next column.
      a.outX = CInt(a.outX - 5);
      const int step = Nearest(CardH[1] - 17 * sy);
      // A zero step would divide by zero, so wrapping is skipped then.
      if (step != 0 && (a.outY - a.outY0) / step == 8) {
        a.outY = a.outY0;
        a.outX = Nearest(a.outX + 40 + CardW[1] - 5 * sx);
      }
      break;
    }
    case 2:
      a.outX = CInt(a.outX - CardW[2]);
      if ((a.outX0 - a.outX) / CardW[2] == 8) {
        a.outX = a.outX0;
        a.outY = Nearest(a.outY + CardH[2] - 14 * sy);
      }
      break;
    default: {
      a.outY = Nearest(a.outY - CardH[3] + 17 * sy);
      a.outX = CInt(a.outX - 5);
      const int step = Nearest(CardH[3] - 17 * sy);
      if (step != 0 && (a.outY0 - a.outY) / step == 8) {
        a.outY = a.outY0;
        a.outX = Nearest(a.outX + 40 - CardW[3] + 5 * sx);
      }
      break;
    }
  }
}

void Table::TakeFromHead() {
  GameState& g = c.game;
  // The wall has 136 tiles; 135 wraps to 0.
  g.WallHead = static_cast<int16_t>((g.WallHead + 1) % 136);
}

void Table::TakeFromTail() {
  // The tail moves in stack pairs: 40, 41, 38, 39 ...; 1 is followed by 134.
  GameState& g = c.game;
  const int next = g.WallTail % 2 == 0 ? g.WallTail + 1 : g.WallTail - 3;
  // C++ % keeps the sign of the dividend, so adding 136 brings -2 (after tile 1) to 134.
  g.WallTail = static_cast<int16_t>(((next % 136) + 136) % 136);
}

void Table::OwnDraw(CheckedArray<int16_t, 0, 3>& tiles, long t, int16_t oldNum) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  const int16_t w = CardW[0], h = CardH[0];
  // Once TurnTileState is positive, the held tiles are re-laid: Tesk tiles at k*w, the rest half a
  // tile further right.
  if (g.TurnTileState > 0) {
    // Close up the hand: the Tesk tiles first, then a half-tile gap.
    for (long k = me.handStart; k <= me.handStart + oldNum - 1; ++k) {
      const double left =
          k >= me.handStart + g.firstFourNum[0] ? me.handX + (k + 0.5) * w : me.handX + k * w;
      f.MJ_Image[me.mj[k].ind]->move(Nearest(left), me.handY);
    }
    // drawState 0 marks a draw from the wall tail. The old hand is sorted and its Tesk tiles found
    // before the drawn tile is placed after it.
    if (drawState == 0) {
      SortHandCard(0, oldNum, 0);
      FindTeskCard(oldNum);
    }
  }
  const int16_t code = static_cast<int16_t>(tiles[3] & 0xFF);
  MjSlot& slot = me.mj[t];
  slot.pai = code;
  slot.state = 1;
  const bool replacement = drawState == 0;
  const int16_t image = replacement ? g.WallTail : g.WallHead;
  slot.ind = image;
  SetTilePicture(image, tilegeo::Face(4, code));
  // Example: handX 0, w 40 and t 13 give 540, or 560 for a tile standing apart.
  double left = me.handX + (t + 0.5) * w;
  // The drawn tile stands apart from the hand.
  if (replacement || g.TurnTileState > 0) left += w / 2.0;
  f.MJ_Image[image]->setGeometry(Nearest(left), me.handY, w, h);
  if (replacement)
    TakeFromTail();
  else
    TakeFromHead();

  // The complete dealt hand turns over for a second and comes back sorted.
  const bool complete = me.handNum == 14 || (me.handNum == 13 && me.isDealer == 0);
  if (g.TurnTileState < 0 && complete) {
    for (long k = me.handStart; k <= me.handStart + me.handNum - 1; ++k)
      SetTilePicture(me.mj[k].ind, tilegeo::kStandingBack[0]);
    s.HoldReceive(kHandTurnedMs, [this] { SortDealtHand(); });
  }
}

// Called from the held callback, so it has its own trap like LayTakenTiles.
void Table::SortDealtHand() {
  SeatInfo& me = c.game.custom[0];
  try {
    SortHandCard(0, me.handNum, 0);
    FindTeskCard(me.handNum);
  } catch (const RunTimeError& e) {
    c.session.RestoreLobby();
    c.rt.End(std::string("deal display error: ") + e.what(), EndStatus::Error);
  }
}

void Table::OwnDealGroup(CheckedArray<int16_t, 0, 3>& tiles, int16_t count, long t, int16_t group) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  SeatInfo& me = g.custom[0];
  const int16_t w = CardW[0], h = CardH[0];
  // Group 1 is the Tesk group: all four codes are masked and sorted first, so the Tesk tiles land
  // in sorted order.
  const bool tesk = group == 1;
  if (tesk) {
    for (long i = 0; i <= 3; ++i) tiles[i] = static_cast<int16_t>(tiles[i] & 0xFF);
    SortCardArray(tiles.data(), 4);
  }
  for (long i = 0; i < count; ++i, ++t) {
    const int16_t code = static_cast<int16_t>(tiles[i] & 0xFF);
    const int16_t image = g.WallHead;
    MjSlot& slot = me.mj[t];
    slot.pai = code;
    slot.state = 1;
    slot.ind = image;
    // A Tesk tile is shown by its dummy picture at the hand place, while the wall image is hidden
    // and disabled. firstFourNum counts the Tesk tiles laid so far.
    if (tesk) {
      firstFourCardvalue[i] = code;
      firstFourCardind[i] = image;
    }
    SetTilePicture(image, tilegeo::Face(4, code));
    // Groups after the Tesk tiles leave a half-tile gap.
    const double left = me.handX + t * w + (tesk ? 0.0 : w / 2.0);
    f.MJ_Image[image]->setGeometry(Nearest(left), me.handY, w, h);
    if (tesk) {
      const long k = g.firstFourNum[0];
      PictureCtl& fact = *f.pic_TeskFact[k];
      PictureCtl& dummy = *f.pic_TeskDummy[k];
      c.media.SetPictureFromRes(c.media.MJPic[tilegeo::Face(4, code)], kGif, fact);
      CopyPicture(fact, dummy);
      dummy.setGeometry(Nearest(me.handX + t * w), me.handY, w, h);
      dummy.setEnabled(true);
      dummy.show();
      dummy.raise();
      f.MJ_Image[image]->setEnabled(false);
      f.MJ_Image[image]->hide();
      g.firstFourNum[0] = CInt(k + 1);
    }
    TakeFromHead();
  }
}

void Table::OtherSeatTiles(long rel, int16_t count, long t, int16_t group) {
  GameState& g = c.game;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  SeatInfo& who = g.custom[rel];
  const double sx = s.ScaleX, sy = s.ScaleY;
  const int16_t w = CardW[rel], h = CardH[rel];
  // Position of hand slot k for seat rel. Seat 1 steps down half a tile and left 5*sx per slot,
  // seat 2 left a full tile, and seat 3 up half a tile, counting from k + 1.
  auto slotAt = [&](long k) -> QPointF {
    switch (rel) {
      case 1:
        return {who.handX - 5.0 * k * sx, who.handY + k * w / 2.0};
      case 2:
        return {static_cast<double>(who.handX - k * w), static_cast<double>(who.handY)};
      default:
        return {who.handX - 5.0 * (k + 1) * sx, who.handY - (k + 1) * w / 2.0};
    }
  };
  // Offsets of the tiles after the Tesk tiles, and of a tile standing apart
  // (a drawn tile, or one from the wall tail).
  const QPointF afterTesk[4] = {{}, {0, 10 * sy}, {-20 * sx, 0}, {0, -20 * sy}};
  const QPointF apart[4] = {{}, {0, 10 * sy}, {-10 * sx, 0}, {0, -10 * sy}};
  const int16_t back = tilegeo::kStandingBack[rel];
  // Seat 1 raises each new tile and seat 3 lowers it, so overlapping backs stack consistently.
  auto order = [&](QWidget* wdg) {
    if (rel == 1) wdg->raise();
    if (rel == 3) wdg->lower();
  };
  auto place = [&](PictureCtl* img, QPointF p) {
    img->setGeometry(Nearest(p.x()), Nearest(p.y()), w, h);
  };

  // A single draw with drawState 0 comes from the wall tail and stands apart at once.
  if (count == 1 && drawState == 0) {
    const int16_t image = g.WallTail;
    PictureCtl* img = f.MJ_Image[image];
    place(img, slotAt(t) + apart[rel]);
    SetTilePicture(image, back);
    order(img);
    who.mj[t].ind = image;
    who.mj[t].state = 1;
    TakeFromTail();
    return;
  }
  // Index 0 stays null: this path only runs for seats 1 to 3.
  CheckedArray<PictureCtl*, 0, 3>* teskRows[4] = {nullptr, &f.img_TeskOne, &f.img_TeskTwo,
                                                  &f.img_TeskThree};
  for (long i = 0; i < count; ++i, ++t) {
    const int16_t image = g.WallHead;
    PictureCtl* img = f.MJ_Image[image];
    place(img, group == 1 ? slotAt(t) : slotAt(t) + afterTesk[rel]);
    // A single draw stands apart once TurnTileState is positive or the hand reaches 14.
    if (count == 1 && (g.TurnTileState > 0 || who.handNum == 14))
      img->move(Nearest(img->x() + apart[rel].x()), Nearest(img->y() + apart[rel].y()));
    SetTilePicture(image, back);
    order(img);
    // A four-tile Tesk group shows a standing back in the seat's Tesk row at its hand place and
    // hides the wall image.
    if (count == 4 && group == 1) {
      const long k = g.firstFourNum[rel];
      PictureCtl* stood = (*teskRows[rel])[k];
      c.media.SetPictureFromRes(c.media.MJPic[back], kGif, *stood);
      place(stood, slotAt(who.handStart + k));
      stood->show();
      order(stood);
      g.firstFourNum[rel] = CInt(k + 1);
      img->hide();
    }
    who.mj[t].ind = image;
    who.mj[t].state = 1;
    TakeFromHead();
  }
}

}  // namespace qv
