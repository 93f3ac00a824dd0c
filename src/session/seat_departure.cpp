// What every kind of departure shares: emptying a seat, the session-end
// window, the time on the departure lines, and a spectator's end.
#include <QLabel>

#include "app/client.h"
#include "app/main_form.h"
#include "app/other_exit_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "session/session.h"

namespace qv {

// Clears what this client shows or keeps for seat j: the widgets, the name, the detail fields and
// the VIP badge animation's counters.
void Session::EmptyOtherSeat(long j) {
  MainForm& f = *c.mainForm;
  f.OK[j]->hide();
  f.Tou[j]->SetPicture(QPixmap());
  f.Nid[j]->clear();
  f.Cash[j]->clear();
  f.Level[j]->clear();
  custom[j].name.clear();
  ClearSeatFields(Detail[j]);
  f.img_vip[j]->hide();
  VipAniCount[j] = 0;
  VipAniFrame[j] = 0;
}

void Session::ShowOtherExit(const QString& text) {
  MainForm& f = *c.mainForm;
  OtherExitForm& w = c.frmOtherExit();
  w.Label1->setText(text);
  w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const QRect main = f.geometry();
  // Centred on the main window: a main window 800 wide at x 100 and a box 300 wide give x 350.
  w.move(main.left() + (main.width() - w.width()) / 2,
         main.top() + (main.height() - w.height()) / 2);
  w.show();
}

QString Session::DepartureTime() const {
  const auto s = static_cast<long>(c.svc.clock->SecondsSinceMidnight());
  // Not zero-padded: 3725 seconds reads 1:2:5.
  return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60).arg(s % 60);
}

void Session::EndWatching() {
  c.svc.dialogs->MsgBox(QStringLiteral("有用户退出，旁观结束！"), QStringLiteral("Qorvane"));
  c.End("a player left the watched table");
}

}  // namespace qv
