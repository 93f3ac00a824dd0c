#pragma once
// Subsystem 4: operation results, stood tiles, settlement and records.
#include <QString>
#include <cstdint>

#include "platform/checked.h"

namespace qv {

class Client;

class Claims {
 public:
  explicit Claims(Client& c) : c(c) {}
  CheckedArray<int32_t, 0, 3> FengDing;
  // Empties and hides the settlement and session-record windows.
  void ClearRecordWindows();
  // Shows a seat's name and avatar in the settlement and session-record windows.
  void ShowSeatInRecordWindows(int seat, const QString& name, int avatarRes);
  // Creates the settlement window's row of winning-hand tile pictures.
  void PrepareSettlementTiles();
  // The nickname and avatar number the record file keeps for a seat.
  struct RecordUser {
    QString name, PicIndex;
  };
  CheckedArray<RecordUser, 0, 3> ZhanjiUser;
  void SetRecordUser(int seat, const QString& name, const QString& picIndex) {
    ZhanjiUser[seat].name = name;
    ZhanjiUser[seat].PicIndex = picIndex;
  }
  // Lays out a seat's hand and its stood tiles.
  void ShowTeskCard(uint8_t seat, CheckedArray<int16_t, 0, 3>& values);
  // Shows a seat's operation: claim word, voice, meld and hand layout.
  void ShowOperate(int16_t op, uint8_t seat, CheckedArray<int16_t, 0, 2>& tiles, int used);
  // Re-links the own Tesk tiles to the first count concealed slots after the hand changed.
  void FindTeskCard(int16_t count);

 private:
  Client& c;
};

}  // namespace qv
