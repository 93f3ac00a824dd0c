#pragma once
// A started, logged-in client and the frames that seat four players.
#include <QByteArray>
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
  TableFixture();
  // Reads and dispatches one frame as the main loop does.
  void Dispatch(const QByteArray& frame);
  // Names for seat bits 1, 2, 4, 8 (own account "alice" at seat bit 4),
  // then the four user records.
  void SeatFourPlayers();
};

}  // namespace qv::test
