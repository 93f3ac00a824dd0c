#include "shop/shop.h"

namespace qv {

void Shop::AskPropsScore() {
  Prop_EndState = 1;
  Prop_ScoreNum.fill(0);
  Prop_ScoreStr.fill(QString());
  ClearScoreText();
  InitShowEnd();
}

// Filled in by the prize and jade code.
void Shop::ResetJadeTask() {}
void Shop::HideExchange() {}
void Shop::InitPrizeChip() {}
void Shop::InitJadeTask() {}
void Shop::ShowPrizeNum() {}
void Shop::EndJadeShow() {}
void Shop::ShowPrizeLabel() {}

}  // namespace qv
