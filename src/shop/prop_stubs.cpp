// Stand-ins of the plug-in bridge until it is built.
#include "shop/shop.h"

namespace qv {

// The start is always refused, so the plug-in never runs and its state stays at or below 0.
bool Shop::InitGameDll() { return false; }
void Shop::ResetPropRound() {}
// Only a running plug-in (state above 0) is ended, and polling stops with it. A shut-out state of
// -1 is left as it is.
void Shop::ExitProp(int) {
  if (Prop_GameDllState > 0) {
    Prop_GameDllState = 0;
    Prop_CheckBuff = false;
  }
}
// Always true, so the main loop's tick is never cut short here.
bool Shop::PropTickSteps() { return true; }
void Shop::TimerProp_Timer() {}
void Shop::AddPropMessage(const QString&) {}
void Shop::UpdatePropLabel(const QString&, const std::vector<int32_t>&,
                           const std::array<int32_t, 5>&) {}
bool Shop::SetUserinfo(const UserDetail&, const QString&, uint8_t, int) { return true; }
void Shop::rec_state(int, bool, int) {}
void Shop::Rec_MSG(Frame&) {}
void Shop::InitShowEnd() {}
void Shop::ClearUser(int) {}
void Shop::Ainit(const QString&) {}
void Shop::SetKeyDown(int) {}
void Shop::setbankstate(int) {}
void Shop::FixBuffPos() {}
void Shop::ShowQvVideo(int, bool, int) {}
void Shop::UpdataMyProp(bool) {}
void Shop::RaisePropPictures() {}

}  // namespace qv
