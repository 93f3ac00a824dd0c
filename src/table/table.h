#pragma once
// Subsystem 3: table layout, rounds, tile flow, own melds, operation requests.
#include <cstdint>

namespace qv {

class Client;

class Table {
 public:
  explicit Table(Client& c) : c(c) {}

  int16_t BeishuX = 0, BeishuY = 0;

  void InitUserPanel();
  void InitDeskCtrl();
  void ClearMJImage();
  void InitDesk();
  void ResetGameData();
  void ShowZhiNan();

 private:
  Client& c;
};

}  // namespace qv
