#pragma once
// The game at the table as plain data: the seats and their players, the
// table's flags and the timed displays' counters. No widgets: the parts write
// what they own, read the rest, and show it on the controls.
#include <QString>
#include <cstdint>

#include "game/display_state.h"
#include "game/seat_info.h"
#include "game/table_state.h"
#include "game/user_detail.h"
#include "platform/checked.h"
#include "protocol/frame.h"

namespace qv {

struct GameState : TableState, DisplayState {
  // The seats by relative seat (0 is the own seat), and their players.
  CheckedArray<SeatInfo, 0, 3> custom;
  CheckedArray<UserDetail, 0, 3> Detail;
  // The stored user records of a watched table, by seat.
  CheckedArray<Frame, 0, 3> Pm2;
  CheckedArray<int16_t, 0, 3> firstFourNum;
  CheckedArray<int32_t, 0, 3> SeatBeishu;
  int16_t TurnTileState = 0;
  // The offer's token, echoed in the answer.
  uint8_t OpToken = 0;
  bool TeskDeclared = false;
  bool TeskDeclSent = false;
  int16_t TeskInOpNum = 0;
  bool TeskPhase = false;
  QString SendChatText;
};

}  // namespace qv
