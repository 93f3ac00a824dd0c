// Forgetting the previous hand before a new one is laid out.
#include "table/table.h"

namespace qv {

// Clears all four seats' records and the round's tables so a new hand starts from nothing.
// ClearTableWhenAllReady calls it after ClearMJImage and InitDesk.
void Table::ResetGameData() {
  GameState& g = c.game;
  for (long i = 0; i <= 3; ++i) {
    SeatInfo& seat = g.custom[i];
    seat.total = 0;
    seat.isDealer = 0;
    // Each seat has 18 tile slots (0 to 17); every one is emptied with state 0 and index -1.
    for (long j = 0; j <= 17; ++j) {
      seat.mj[j].state = 0;
      seat.mj[j].ind = -1;
    }
    seat.handStart = 4;
    seat.handNum = 0;
    seat.seenNum1 = 0;
    seat.seenNum2 = 0;
    seat.redTileNum = 0;
    seat.wildTileNum = 0;
    seat.sum = i == 0 ? 3 : 4;
    HandScore[i] = 0;
    EndScoreTab[i].fill(0);
    g.SeatName[i].clear();
  }
  g.TurnTileState = -1;
  drawState = -1;
  g.canOutCard = false;
  SeatNum = 0;
  // SlotTab is indexed from 1, so rows 1 to 3 are all of it.
  for (long r = 1; r <= 3; ++r) SlotTab[r].fill(0);
  OutImgList.fill(0);
  OutImgNum = 0;
  for (long r = 0; r <= 3; ++r) SeenTiles[r].fill(0);
  WinSeat = -1;
  Fen_Num = 0;
  g.isGaming = false;
  // The shop's jade task is reset through Shop, outside the table's own data.
  c.shop.ResetJadeTask();
}

}  // namespace qv
