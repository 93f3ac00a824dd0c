#pragma once
// The sound settings window: music, effects and voice switches and the choice
// of voice set. Each switch acts at once; OK keeps the changes, Cancel undoes
// every switch clicked since the window last closed. Nothing is saved.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "desk/context.h"
#include "platform/checked.h"

namespace qv {

class PictureCtl;
class Shop;

class VosSetForm : public QWidget {
  Q_OBJECT
 public:
  struct Deps : Context {
    Shop& shop;
  };
  // Creates the window hidden and runs its load step.
  explicit VosSetForm(const Deps& d);

  CheckedArray<PictureCtl*, 0, 3> Image1{};    // row captions
  CheckedArray<PictureCtl*, 0, 3> Command2{};  // the switches
  CheckedArray<PictureCtl*, 0, 1> Command1{};  // 0 OK, 1 Cancel

  // Switch i was clicked: 0 music, 1 effects, 2 voices, 3 voice set.
  void Command2_Click(int16_t Index);
  // 0 OK, 1 Cancel.
  void Command1_Click(int16_t Index);

  // Which switches were clicked an odd number of times since the last close.
  CheckedArray<int16_t, 0, 3> SwitchChanged{};

  // Tells the props plug-in the voice switch's value; the shop's plug-in
  // bridge unless replaced (tests watch the calls here).
  std::function<void(int16_t kind, bool value)> tellPlugin;

 private:
  void Form_Load();
  // The action of switch i, without touching SwitchChanged.
  void ApplySwitch(int16_t Index, bool tellsPlugin);
  void ToggleVoiceSet();
  void ShowDialogPic(PictureCtl& control, int entry);
  QString VoiceFolder(const char* name) const;

  Deps c;
};

}  // namespace qv
