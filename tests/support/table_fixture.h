#pragma once
// A started, logged-in client and the frames that seat four players.
#include <QByteArray>
#include <QSize>
#include <QString>

#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {

// Message 3: a seat's account name.
QByteArray NameFrame(int seatBit, const QByteArray& name);
// Message 20: a player's record.
QByteArray UserInfoFrame(int seatNibble, const QByteArray& account, const QString& nickname,
                         const QByteArray& pic, uint64_t gold, int vip = 0, int sex = 1,
                         bool ready = false);

struct TableFixture : ClientFixture {
  WindowId lobbyWindow = 0;
  // Started on a screen of that size: 1280x1024 is the full table, a smaller
  // one scales it down.
  explicit TableFixture(QSize screenSize = QSize(1280, 1024));
  // Reads and dispatches one frame as the main loop does, and waits out on
  // the main loop's tick the hold the frame's display made, as the main loop
  // does before it dispatches the next frame.
  void Dispatch(const QByteArray& frame);
  // Lets time pass a millisecond at a time, the main loop ticking, until no
  // hold waits (at most five seconds); returns the time that took.
  int64_t SettleHolds();
  // Names for seat bits 1, 2, 4, 8 (own account "alice" at seat bit 4),
  // then the four user records.
  void SeatFourPlayers();
};

}  // namespace qv::test
