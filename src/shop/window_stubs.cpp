// Stand-ins of the goods page and the jade exchange.
#include "shop/shop.h"

namespace qv {

void Shop::HideExchange() {}
void Shop::splitGoodsInfo() {}
void Shop::ShowGoodsPageFromTag() {}

}  // namespace qv
