// Stand-ins of the bet panel until it is built.
#include "shop/shop.h"

namespace qv {

void Shop::InitChipBet(bool) {}
void Shop::DropDeferredOrder() {
  g_start_buy_flg = false;
  g_can_buy_flg = false;
  g_buy_smoke_num = 0;
}

}  // namespace qv
