#pragma once
// The per-seat user record, Detail(0 To 3), as the user-info message (20)
// describes a player, and its decoder.
#include <QString>
#include <cstdint>

#include "protocol/frame.h"
#include "protocol/text_fields.h"

namespace qv {

struct UserDetail {
  QString username;  // nickname, mixed GBK
  QString pic;       // avatar name, "m1" when empty
  uint8_t sex = 0;   // 0 female
  QString location;  // double-byte GBK
  double points = 0;
  double memberLevel = 0;
  double gold = 0;
  QString levelTitle;
  double roomCode = 0;
  int32_t loginCount = 0, dropCount = 0, winCount = 0, loseCount = 0;
  QString uid;  // account name
  QString tag;  // shown in brackets before the nickname
  QString voice1, voice2;
  uint8_t voiceSex = 0;
  int16_t watchFlag = 0;
  double userId = 0;
  int16_t vip = 0;
  int16_t showFaces = 0;  // 0: a watched table shows this seat's draws as backs
  // The player's voice as the voice files name it.
  QString VoiceCode() const {
    return voice1 + voice2 + QString::number(sex) + QString::number(voiceSex);
  }
};

// Decodes one message-20 frame into the record; leaves voiceSex and watchFlag.
void ParseDetailInfo(UserDetail& d, const Frame& frame);

// Empties what a seat shows of its player (names, avatar, amounts, counters,
// VIP level) when the player leaves; the account, tag, voices and user number stay.
void ClearSeatFields(UserDetail& d);

}  // namespace qv
