#pragma once
// The table's flags: watching or playing, the hand's phase, the turn, the
// offers and answers. Each part writes what it owns and reads the rest.
#include <QString>
#include <cstdint>

#include "platform/checked.h"
#include "protocol/frame.h"

namespace qv {

struct TableState {
  bool isWatching = false;
  bool isGaming = false;
  bool TableEnabled = false;
  int16_t HandPlayed = 0;
  bool SeatResetArmed = false;
  bool Reconnected = false;
  QString AdName;
  QString AdUrl;
  bool HideAllMode = false;
  bool watchSeatDone = false;  // a watched table has been rebuilt
  bool StartBtnIdle = true;
  bool TitleBtnNormal = true;
  bool g_bCanRecon = false;
  bool MatchPanelClosing = false;
  int16_t ChatToSeat = 0;
  QString ChatPrefix;
  bool ChatHasFocus = false;  // the chat box has the keyboard
  // The Alt+C chord's halves, one pair for the table and the history window:
  // Alt on the table then C in the history list closes it.
  CheckedArray<int16_t, 0, 1> AltCKey;
  bool ChatWhisperPrefix = false;
  bool BackToLobby = false;
  bool readySent = false;
  bool GameWillStart = false;
  bool WebNavError = false;
  int16_t UserInNum = 0;
  bool StartClicked = false;
  bool HandStarted = false;
  bool canOutCard = false;
  int16_t AutoPlayLimit = 0;
  int16_t AutoPlayCount = 0;
  bool AutoPlayFlag = false;
  int16_t juNum = 0;
  int16_t ResultRowNo = 0;  // settlement rows of the hand so far, counted 1, 2, 3, 0
  CheckedArray<double, 0, 3> SessionScore;
  int16_t WallHead = 0;
  int16_t WallTail = 0;
  // A table restore: images laid so far from WallHead, the tiles the players
  // had taken from the head and from the tail, and each seat's discards.
  int16_t WallCount = 0;
  int16_t WallStep = 0;
  int16_t WallTailStep = 0;
  CheckedArray<int16_t, 0, 3> RestoreOutNum;
  uint8_t DealerBit = 0;
  CheckedArray<int16_t, 0, 1> DealerDice;
  int16_t TurnTileCode = 0;
  CheckedArray<QString, 0, 3> SeatName;
  bool ContinueState = false;
  int32_t isWealthMutiple = 0;
  uint8_t DiceDouble = 0;
  bool HuangZhuang = false;
  bool dealFlag = false;
  int16_t lockOutFlag = 0;
  int16_t lockOutCard = 0;
  // Offers and answers.
  bool opSent = false;
  int16_t opState = 0;
  CheckedArray<int16_t, 0, 4> OperationState;
  int16_t OperateFlag = 0;
  bool OwnCountDown = false;
  bool NoAutoSend = false;
  bool ZhahuShown = false;
  CheckedArray<QString, 0, 3> SeatVoice;
  CheckedArray<int16_t, 0, 5> ManVoiceTaken, WomanVoiceTaken;
};

}  // namespace qv
