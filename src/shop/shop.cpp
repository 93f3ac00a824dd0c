#include "shop/shop.h"

namespace qv {

// Filled in by the props bridge and the prize and jade code.
void Shop::rec_state(int, bool) {}
void Shop::FixBuffPos() {}
void Shop::Rec_MSG(Frame&) {}
void Shop::ExitProp(int) {
  if (Prop_GameDllState > 0) {
    Prop_GameDllState = 0;
    Prop_CheckBuff = false;
  }
}
void Shop::UpdataMyProp(bool) {}
void Shop::ClearUser(int) {}
void Shop::Ainit(const QString&) {}
void Shop::InitGameDll() {}
bool Shop::SetUserinfo(const UserDetail&, const QString&, uint8_t, int) { return true; }
void Shop::ResetJadeTask() {}
void Shop::InitShowEnd() {}

void Shop::AskPropsScore() {
  Prop_EndState = 1;
  Prop_ScoreNum.fill(0);
  Prop_ScoreStr.fill(QString());
  Prop_ScoreText.clear();
  InitShowEnd();
}
void Shop::ResetPropRound() {}
void Shop::SetKeyDown(int) {}
void Shop::setbankstate(int) {}
void Shop::ShowQvVideo(int, bool, int) {}
void Shop::RaisePropPictures() {}
void Shop::HideExchange() {}
void Shop::InitPrizeChip() {}
void Shop::InitJadeTask() {}
void Shop::ShowPrizeNum() {}
void Shop::EndJadeShow() {}
void Shop::ShowPrizeLabel() {}

}  // namespace qv
