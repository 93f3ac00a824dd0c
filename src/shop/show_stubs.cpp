// Stand-ins of the prize and jade shows until they are built.
#include "shop/shop.h"

namespace qv {

void Shop::ResetJadeTask() {}
void Shop::InitPrizeChip() {}
void Shop::InitJadeTask() {}
void Shop::ShowPrizeNum() {}
void Shop::EndJadeShow() {}
void Shop::ShowPrizeLabel() {}
void Shop::OnPrizeNews(const msg::PrizeNews&) {}
void Shop::Send95() {}

}  // namespace qv
