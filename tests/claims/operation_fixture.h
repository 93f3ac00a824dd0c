#pragma once
// A hand in play for operation results: every seat dealt its three groups and
// a thirteenth tile (the own tiles below), and the messages of the play as the
// server sends them, through the dispatcher.
#include <QByteArray>
#include <vector>

#include "table/hand_fixture.h"

namespace qv::test {

// The own deal: stood tiles 0x23 0x81 0x11 0x85, then three 0x45, and the
// thirteenth tile 0x29.
const std::vector<std::vector<int>> kOwnDealForMelds = {
    {0x23, 0x81, 0x11, 0x85}, {0x45, 0x45, 0x45, 0x21}, {0x12, 0x13, 0x14, 0x15}};

// Seat bits by relative seat: own, left, top, right.
constexpr int kBitOf[4] = {kOwnBit, kLeftBit, kTopBit, kRightBit};

// Row origins of the seats' hand rows (design pixels at scale 1).
constexpr QPoint kRowOrigin[4] = {{24, 564}, {163, 170}, {842, 122}, {942, 560}};

inline QByteArray OperationFrame(int seatBit, int op, int t0, int t1, int t2, int used = 0) {
  QByteArray f = ServerFrame(CMD_OPERATE, seatBit, 0, {op, t0, t1, t2});
  f[17] = static_cast<char>(used);
  return f;
}

struct OperationTable : HandTable {
  // Deals, gives every seat its thirteenth tile and sorts the own hand.
  void DealHand() {
    Start();
    DealThreeGroups(kOwnDealForMelds);
    const int order[4] = {kOwnBit, kRightBit, kTopBit, kLeftBit};
    for (int seat : order) DrawMsg(seat, seat == kOwnBit ? 0x29 : 0);
    fx.Dispatch(ServerFrame(CMD_SORT_HAND, kOwnBit));
  }
  void DrawMsg(int seatBit, int code = 0) {
    fx.Dispatch(ServerFrame(CMD_DRAW, seatBit, 0, {0, 0, 0, code}));
  }
  void DiscardMsg(int seatBit, int code) {
    fx.Dispatch(ServerFrame(CMD_DISCARD, seatBit, 0, {0, 0, 0, code}));
  }
  void Operate(int seatBit, int op, int tile, int used = 0) {
    fx.Dispatch(OperationFrame(seatBit, op, tile, tile, tile, used));
  }
  // The own seat puts out a tile it draws first, so every other seat may claim it.
  void OwnPutsOut(int code) {
    DrawMsg(kOwnBit, code);
    DiscardMsg(kOwnBit, code);
  }
  long Slot(long rel, long slot) { return g.custom[rel].mj[slot].ind; }
  // Visible tile images of a seat's concealed row.
  int ShownInHand(long rel) {
    const SeatInfo& who = g.custom[rel];
    int n = 0;
    for (long i = who.handStart; i <= who.handStart + who.handNum - 1; ++i)
      n += Img(who.mj[i].ind)->isHidden() ? 0 : 1;
    return n;
  }
};

}  // namespace qv::test
