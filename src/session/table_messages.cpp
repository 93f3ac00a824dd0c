// Game start (13), hand sort (14), stood tiles (15) and ready (23).
#include <QLabel>

#include "app/client.h"
#include "app/main_form.h"
#include "platform/controls.h"
#include "platform/scale.h"
#include "session/session.h"
#include "session/tiles.h"

namespace qv {

// Only Value[0] == 2 acts. The first picture is placed at the scaled base geometry, and its
// resulting y, x, width and height, in that order, are passed to SetControl.
void Session::OnAnimation(CmdInfo& info) {
  if (info.Value[0] != 2) return;
  MainForm& f = *c.mainForm;
  PictureCtl* first = f.Picture_ani[1];
  Scale{ScaleX, ScaleY}.Geometry(first, 458, 370, 111, 133);
  for (long i = 1; i <= 3; ++i) f.Picture_ani[i]->raise();
  Animation& ani = c.media.AniObj();
  ani.SetControl({Timer_ani.get(), {f.Picture_ani[1], f.Picture_ani[2], f.Picture_ani[3]}},
                 static_cast<int16_t>(first->y()), static_cast<int16_t>(first->x()),
                 static_cast<int16_t>(first->width()), static_cast<int16_t>(first->height()), true);
  ani.Play(true, 1500, false);
  // OnReconnectReply reads this flag to finish the animation after a reconnect.
  GameWillStart = true;
}

// The turn tile state is reset for watchers too, but only a seated player's hand is sorted.
void Session::OnSortHand(CmdInfo&) {
  TurnTileState = 1;
  TurnTileCode = 0;
  if (isWatching) return;
  SortHandCard(0, custom[0].handNum, 0);
}

void Session::OnTeskCard(CmdInfo& info) {
  info.seat = info.seat & 0xF;
  const int n = Msg[16];
  if (n > 0) {
    const long s = RelativeSeat(GetBitIndex(custom[0].seat), GetBitIndex(info.seat));
    // The own seat, s == 0, stores no stood tiles here.
    if (s >= 1) {
      // The stood-tile table holds four codes a seat: more is an error.
      if (n > 4) RaiseSubscript(n - 1, 0, 3);
      firstFourNum[s] = static_cast<int16_t>(n);
      auto& row = c.table.TeskTab1[s];
      for (long i = 0; i < n; ++i) row[i] = Msg[17 + i];
      // An exchange sort puts higher high nibbles first and, within equal high nibbles, lower low
      // nibbles first; for example, 0x23, 0x31, 0x21 becomes 0x31, 0x21, 0x23.
      for (long i = 0; i < n - 1; ++i)
        for (long j = i + 1; j < n; ++j) {
          const int a = row[i], b = row[j];
          if (a / 16 < b / 16 || (a / 16 == b / 16 && (a & 15) > (b & 15)))
            std::swap(row[i], row[j]);
        }
    }
  }
  // ShowTeskCard runs for every message, including those with no tiles and those for the own seat.
  c.claims.ShowTeskCard(info.seat, info.Value);
}

void Session::OnReady(CmdInfo&) {
  MainForm& f = *c.mainForm;
  // On acceptance, every seat whose name matches the account and whose Nid label is non-empty gets
  // its OK mark.
  const QString name = AccountText(Msg, 16, 31);
  if (Msg[15] == 1) {
    for (long i = 0; i <= 3; ++i) {
      if (custom[i].name == name && !f.Nid[i]->text().isEmpty()) {
        f.OK[i]->show();
        f.OK[i]->raise();
      }
    }
  }
  ClearTableWhenAllReady();
}

void Session::ClearTableWhenAllReady() {
  MainForm& f = *c.mainForm;
  // A hand must have been played and the OK marks of seats 1..3 must all be visible; OK[0] is not
  // checked.
  if (HandPlayed <= 0 || f.OK[1]->isHidden() || f.OK[2]->isHidden() || f.OK[3]->isHidden()) return;
  c.media.SetPictureFromRes(c.media.AnNiuPic[6], QStringLiteral("GIF"), *f.AnNiu[2]);
  c.interaction.AnNiuDisabled[2] = true;
  c.table.ClearMJImage();
  c.table.InitDesk();
  c.table.ResetGameData();
  // With readySent set, ShowSeatRecord skips its own table reset at three players.
  readySent = true;
}

}  // namespace qv
