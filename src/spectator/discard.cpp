// A watched table's discard: the seat's last hand tile turns face up, stands
// enlarged at the centre for a second once the table has been rebuilt, and
// is laid into the seat's discard row.
#include <functional>
#include <string>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "platform/run_time_error.h"
#include "session/guard.h"
#include "session/session.h"
#include "spectator/spectator.h"
#include "table/table.h"
#include "table/tile_geometry.h"

namespace qv {

using tilegeo::Nearest;

namespace {
// The top seat's hand tiles after a discard are a pixel wider than dealt.
constexpr tilegeo::Size kHandAfterDiscard[4] = {{48, 78}, {35, 66}, {37, 50}, {35, 66}};
constexpr int kShowMs = 1000;

// The right seat's discards in the order laid, for their stacking. The list
// holds 24: a later discard is counted but not listed, and the stacking passes
// over the places that hold nothing.
void StackRightDiscard(Table& t, MainForm& f, int16_t image) {
  auto listed = [&t](long i) { return i >= 0 && i < t.OutImgList.size(); };
  if (listed(t.OutImgNum)) t.OutImgList[t.OutImgNum] = image;
  t.OutImgNum = CInt(t.OutImgNum + 1);
  // Within a column the older tile ends in front; a newer column in front of
  // the older ones.
  auto front = [&](long from, long downTo) {
    for (long i = from; i >= downTo; --i)
      if (listed(i)) Guard([&] { f.MJ_Image[t.OutImgList[i]]->raise(); });
  };
  const long n = t.OutImgNum;
  if (n <= 8) {
    front(n - 1, 0);
  } else if (n <= 16) {
    front(n - 1, 8);
  } else {
    front(15, 8);
    front(n - 1, 16);
  }
}
}  // namespace

void Spectator::ShowDiscard(uint8_t seat, int16_t tile, int16_t, std::function<void()> then) {
  GameState& g = c.game;
  Table& t = c.table;
  Session& s = c.session;
  MainForm& f = *c.mainForm;
  long rel = 0;
  int digit = 0;
  try {
    t.lastOutCard = tile;
    rel = RelativeSeat(GetBitIndex(g.custom[0].seat), GetBitIndex(seat));
    // Voice suit digits: honours 1, bamboo 2, characters 8, dots 4.
    digit = (tile / 16) % 16;
    if (digit == 4)
      digit = 8;
    else if (digit == 8)
      digit = 4;
  } catch (const RunTimeError& e) {
    s.RestoreLobby();
    c.rt.End(std::string("spectator discard display error: ") + e.what(), EndStatus::Error);
  }
  // From here a failing step is passed over.
  Guard([&] {
    if (!c.media.VoiceOn) return;
    c.media.PlaySound(c.media.VoiceFile(g.Detail[rel].VoiceCode(),
                                        QString::number(digit) + QString::number(tile % 16)),
                      false);
    c.media.SetSoundVolume(3000);
  });
  g.lastOutSeat = static_cast<int16_t>(rel);
  t.CardW[rel] = Nearest(tilegeo::kDiscard[rel].w * s.ScaleX);
  t.CardH[rel] = Nearest(tilegeo::kDiscard[rel].h * s.ScaleY);
  int16_t image = -1;
  Guard([&] {
    const SeatInfo& who = g.custom[rel];
    BringCode(rel, tile, who.handStart + who.handNum - 1, who.handStart);
    image = who.mj[who.handStart + who.handNum - 1].ind;
    g.blinkCardInd = image;
  });
  Guard([&] { t.SetTilePicture(image, tilegeo::Face(static_cast<int>(rel), tile)); });
  auto front = [&f, rel](int16_t img) {
    if (rel == 0 || rel == 3)
      f.MJ_Image[img]->lower();
    else
      f.MJ_Image[img]->raise();
  };
  // No tile image (an empty slot) is neither laid nor listed; the row's
  // cursor and the hand count go on all the same.
  auto layInRow = [this, rel, image, front] {
    GameState& g = c.game;
    Table& t = c.table;
    Session& s = c.session;
    SeatInfo& who = g.custom[rel];
    if (image >= 0) {
      Guard([&] {
        c.mainForm->MJ_Image[image]->setGeometry(who.outX, who.outY, t.CardW[rel], t.CardH[rel]);
        front(image);
      });
      if (rel == 3) StackRightDiscard(t, *c.mainForm, image);
    }
    g.lastOutLeft = who.outX;
    g.lastOutTop = who.outY;
    Guard([&] { t.AdvanceDiscardCursor(rel); });
    t.CardW[rel] = Nearest(kHandAfterDiscard[rel].w * s.ScaleX);
    t.CardH[rel] = Nearest(kHandAfterDiscard[rel].h * s.ScaleY);
    who.handNum = CInt(who.handNum - 1);
  };
  if (!g.watchSeatDone || image < 0) {
    layInRow();
    if (then) then();
    return;
  }
  // Enlarged at the centre for a second; the next frame waits meanwhile while
  // the client goes on running. What the message does after its discard
  // follows the laying, and fails as the message itself would.
  Guard([&] {
    PictureCtl* img = f.MJ_Image[image];
    const double w = t.CardW[rel] * 1.2, h = t.CardH[rel] * 1.2;
    img->setGeometry(Nearest((f.Pic1->width() - w) / 2), Nearest((f.Pic1->height() - h) / 2),
                     Nearest(w), Nearest(h));
    front(image);
  });
  s.HoldReceive(kShowMs, [this, layInRow, then = std::move(then)] {
    layInRow();
    if (!then) return;
    try {
      then();
    } catch (const RunTimeError& e) {
      c.session.RestoreLobby();
      c.rt.End(std::string("discard message error: ") + e.what(), EndStatus::Error);
    }
  });
}

}  // namespace qv
