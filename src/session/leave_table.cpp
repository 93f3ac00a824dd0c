// Leaving and resetting the table.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "session/session.h"

namespace qv {

void Session::StopLoopSections() {
  // Turns off every loop section so the main loop's steps go idle, and stops the countdowns, pulse
  // and bubble; both pulse times restart from now, so a later pulse measures from this point.
  SendPending = RecvPending = LoginPending = c.game.BlinkOn = WatchConn = false;
  WatchTick = 0;
  c.game.DBQS_flag = false;
  c.game.DBQS_Num = 0;
  c.game.DBQ_click_time = 0;
  c.game.TurnCountOn = c.game.NextCountOn = c.game.PulseOn = false;
  c.game.PulseFlag = 0;
  c.game.PulseStart = SecondsSinceMidnight();
  c.game.BubbleOn = false;
  c.game.PulseElapsed = SecondsSinceMidnight();
}

double Session::SecondsSinceMidnight() const { return c.svc.clock->SecondsSinceMidnight(); }

}  // namespace qv
