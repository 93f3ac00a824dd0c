#pragma once
// The per-seat game record, custom(0 To 3), indexed by relative seat.
#include <QString>
#include <cstdint>

#include "platform/checked.h"

namespace qv {

struct MjSlot {
  int16_t state = 0;   // 0 free, 1 concealed, 2 chi, 3 peng, 4 kong, 5 concealed kong, 6 added kong
  int16_t pai = 0;     // tile code, compared by its low byte
  int16_t ind = -1;    // tile image, -1 none
  int16_t linked = 0;  // -1 while an own stood tile stands on the slot
};

struct SeatInfo {
  QString name;       // account name (single-byte text)
  int32_t total = 0;  // settlement total
  uint8_t seat = 0;   // seat bit, 0 while unassigned
  int16_t isDealer = 0;
  int16_t outX = 0, outY = 0;    // discard cursor
  int16_t outX0 = 0, outY0 = 0;  // discard area origin
  int16_t handX = 0, handY = 0;  // hand row origin
  CheckedArray<MjSlot, 0, 17> mj;
  int16_t sum = 0;
  int16_t handStart = 0;
  int16_t handNum = 0;
  int16_t seenNum1 = 0, seenNum2 = 0;
  int16_t redTileNum = 0, wildTileNum = 0;
  // A player is shown in the seat (its name label is filled), and its ready
  // mark is up: the controls show these, the logic reads them here.
  bool occupied = false;
  bool ready = false;
};

}  // namespace qv
