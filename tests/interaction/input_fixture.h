#pragma once
// A dealt table with the own hand laid out, and the frames the main loop has
// sent since the fixture was made.
#include <QByteArray>
#include <vector>

#include "interaction/interaction.h"
#include "table/hand_fixture.h"

namespace qv::test {

struct InputTable : HandTable {
  Interaction& in = fx.c().interaction;
  std::size_t sentBefore = 0;

  // Starts a hand and lays the own hand (codes; the first tesk stand) with
  // images from 0; the turn is the own one and an offer is open.
  void OwnTurn(const std::vector<int>& codes, int tesk = 0) {
    Start();
    LayOwnHand(codes, tesk);
    t.AnNiuDisabled[2] = true;
    g.canOutCard = true;
    g.opSent = false;
    g.opState = 0;
    fx.clock.Advance(500);
    sentBefore = fx.socket.sent.size();
  }
  // The frames sent since the last look, after the main loop has had time to send them.
  std::vector<QByteArray> Sent() {
    fx.clock.Advance(500);
    std::vector<QByteArray> out(fx.socket.sent.begin() + static_cast<long>(sentBefore),
                                fx.socket.sent.end());
    sentBefore = fx.socket.sent.size();
    return out;
  }
  static int Id(const QByteArray& f) { return static_cast<uint8_t>(f[3]); }
};

}  // namespace qv::test
