#pragma once
// Subsystem 5: the main window's input handlers and the small windows.
#include "platform/checked.h"

namespace qv {

class Client;

class Interaction {
 public:
  explicit Interaction(Client& c) : c(c) {}
  CheckedArray<bool, 0, 8> AnNiuDisabled;
  // Hides the rules window when it is open.
  void HideRuleWindow() {}

 private:
  Client& c;
};

}  // namespace qv
