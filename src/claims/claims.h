#pragma once
// Subsystem 4: operation results, stood tiles, settlement and records.
#include <QString>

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

 private:
  Client& c;
};

}  // namespace qv
