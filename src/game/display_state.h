#pragma once
// The counters and flags of the table's timed displays: the blinking tile, the
// speech bubble, the emoticons, the VIP badges, the countdowns, the seat
// shuffle text and the countdown pulse.
#include <QString>
#include <cstdint>

#include "platform/checked.h"

namespace qv {

struct DisplayState {
  bool BlinkOn = false;
  int BlinkTick = 0;
  bool BubbleOn = false;
  int BubbleTick = 0;
  int BubbleSeat = 0;
  int16_t blinkCardInd = -1;
  int16_t lastBlinkInd = -1;
  int16_t lastOutSeat = 0;                  // relative seat of the last tile put out
  int16_t lastOutLeft = 0, lastOutTop = 0;  // where that tile was laid in its row
  int16_t blinkCount = 0;
  int16_t ChatBlink = 0;
  bool DBQS_flag = false;
  int32_t DBQS_Num = 0;
  bool VipAniOn = false;
  CheckedArray<int16_t, 0, 3> VipAniCount;
  CheckedArray<int16_t, 0, 3> VipAniFrame;
  bool ChatAllowed = true;
  // Countdowns: the turn's and the next hand's share the seconds shown.
  bool TurnCountOn = false;
  bool NextCountOn = false;
  int16_t CountDownNum = 0;
  int16_t CountDownDef = 10;
  bool CountDownFixed = false;
  double TurnLastTime = 0;
  double NextLastTime = 0;
  // Seat-shuffle text animation.
  int16_t ShufflePhase = 0;
  CheckedArray<QString, 0, 3> ShuffleText;
  bool ShuffleWanted = false;
  bool ShuffleShown = false;
  bool ShuffleAllowed = false;
  // The countdown pulse and the emoticon click time, cleared on leaving.
  bool PulseOn = false;
  int16_t PulseFlag = 0;
  double PulseStart = 0;
  double PulseElapsed = 0;
  double DBQ_click_time = 0;
};

}  // namespace qv
