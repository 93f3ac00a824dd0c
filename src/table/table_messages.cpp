// Hand messages
#include <QLabel>

#include "desk/main_form.h"
#include "game/tiles.h"
#include "platform/controls.h"
#include "platform/scale.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

// Only a header whose Value[0] is 2 starts the animation. The first frame control is laid out, and
// the three controls play for 1500 on the session's animation timer. GameWillStart is then set.
void Table::OnAnimation(const msg::HeaderOnly& m) {
  if (m.head.Value[0] != 2) return;
  MainForm& f = *c.mainForm;
  PictureCtl* first = f.Picture_ani[1];
  Scale{c.session.ScaleX, c.session.ScaleY}.Geometry(first, 458, 370, 111, 133);
  for (long i = 1; i <= 3; ++i) f.Picture_ani[i]->raise();
  Animation& ani = c.media.AniObj();
  // SetControl takes the top (y) before the left (x).
  ani.SetControl(
      {c.session.Timer_ani.get(), {f.Picture_ani[1], f.Picture_ani[2], f.Picture_ani[3]}},
      static_cast<int16_t>(first->y()), static_cast<int16_t>(first->x()),
      static_cast<int16_t>(first->width()), static_cast<int16_t>(first->height()), true);
  ani.Play(true, 1500, false);
  c.game.GameWillStart = true;
}

// The turn-tile state is set even on a watched table; only the own hand's sort is skipped there.
void Table::OnSortHand(const msg::HeaderOnly&) {
  c.game.TurnTileState = 1;
  c.game.TurnTileCode = 0;
  if (c.game.isWatching) return;
  SortHandCard(0, c.game.custom[0].handNum, 0);
}

void Table::OnReady(const msg::ReadyMark& m) {
  const QString& name = m.account;
  // Only Value[3] == 1 raises marks. Every occupied seat whose name matches the account gets one,
  // and the all-ready check runs in either case.
  if (static_cast<uint8_t>(m.head.Value[3]) == 1) {
    for (long i = 0; i <= 3; ++i) {
      const SeatInfo& seat = c.game.custom[i];
      if (seat.name == name && seat.occupied) ShowReadyMark(i, true);
    }
  }
  ClearTableWhenAllReady();
}

void Table::ClearTableWhenAllReady() {
  MainForm& f = *c.mainForm;
  const auto& seats = c.game.custom;
  // Needs a hand already played and seats 1 to 3 ready; the own seat's flag is not checked.
  if (c.game.HandPlayed <= 0 || !seats[1].ready || !seats[2].ready || !seats[3].ready) return;
  c.media.SetPictureFromRes(c.media.AnNiuPic[6], QStringLiteral("GIF"), *f.AnNiu[2]);
  AnNiuDisabled[2] = true;
  ClearMJImage();
  InitDesk();
  ResetGameData();
  // readySent is set only after the images, the desk and the data have been reset, in that order.
  c.game.readySent = true;
}

}  // namespace qv
