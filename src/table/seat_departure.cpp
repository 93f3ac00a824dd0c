// What every kind of departure shares: emptying a seat, the session-end
// window, the time on the departure lines, and a spectator's end.
#include <QLabel>

#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "session/session.h"
#include "table/table.h"

namespace qv {

// Clears what seat j shows and what its record holds: ready mark, avatar, name, cash, level, VIP
// mark and animation counters. ShowSeatName with an empty text also marks the seat unoccupied.
void Table::EmptyOtherSeat(long j) {
  MainForm& f = *c.mainForm;
  ShowReadyMark(j, false);
  f.Tou[j]->SetPicture(QPixmap());
  ShowSeatName(j, QString());
  f.Cash[j]->clear();
  f.Level[j]->clear();
  c.game.custom[j].name.clear();
  ClearSeatFields(c.game.Detail[j]);
  f.img_vip[j]->hide();
  c.game.VipAniCount[j] = 0;
  c.game.VipAniFrame[j] = 0;
}

void Table::ShowOtherExit(const QString& text) {
  MainForm& f = *c.mainForm;
  OtherExitForm& w = c.windows.frmOtherExit();
  w.Label1->setText(text);
  w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const QRect main = f.geometry();
  // The window is centred by its own current size. For example, a main window at left 0 and 1024
  // wide with a window 400 wide gives left = 312.
  w.move(main.left() + (main.width() - w.width()) / 2,
         main.top() + (main.height() - w.height()) / 2);
  w.show();
}

QString Table::DepartureTime() const {
  const auto s = static_cast<long>(c.svc.clock->SecondsSinceMidnight());
  // Hours are s/3600, minutes s/60 mod 60 and seconds s mod 60, with no zero padding: 32707 s
  // gives 9, 5 and 7.
  return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60).arg(s % 60);
}

void Table::EndWatching() {
  c.svc.dialogs->MsgBox(QStringLiteral("有用户退出，旁观结束！"), QStringLiteral("Qorvane"));
  // The message box comes first. The declaration marks this method [[noreturn]], so no code after
  // a call to EndWatching runs.
  c.rt.End("a player left the watched table");
}

}  // namespace qv
