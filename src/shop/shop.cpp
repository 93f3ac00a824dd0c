/*
 * Starts a hand's props score: sets end state 1, clears the last numbers, strings and texts, then
 * calls InitShowEnd.
 */
#include "shop/shop.h"

namespace qv {

void Shop::AskPropsScore() {
  Prop_EndState = 1;
  Prop_ScoreNum.fill(0);
  Prop_ScoreStr.fill(QString());
  ClearScoreText();
  InitShowEnd();
}

}  // namespace qv
