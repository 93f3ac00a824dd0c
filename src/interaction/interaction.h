#pragma once
// Table interaction: the main window's input handlers and the small windows.
#include <cstdint>

#include "platform/checked.h"

namespace qv {

class Client;

class Interaction {
 public:
  explicit Interaction(Client& c) : c(c) {}
  CheckedArray<bool, 0, 8> AnNiuDisabled;
  CheckedArray<int16_t, 0, 3> TeskClickable;

  // Hides the rules window when it is open.
  void HideRuleWindow() {}
  // A click on a tile image: discards an own concealed tile when allowed.
  void MJ_Image_MouseDown(int index, int button, int shift, int x, int y);
  // A click on an own stood tile.
  void pic_TeskDummy_MouseDown(int index, int button, int shift, int x, int y);
  // A key on the table; 112 (F1) hides everything.
  void Pic1_KeyDown(int key, int shift);

 private:
  Client& c;
};

}  // namespace qv
