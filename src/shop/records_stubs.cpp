// Stand-ins of the prize records and the jade-task configuration.
#include "shop/shop.h"

namespace qv {

void Shop::ParsePrizeMsg(Frame&) {}
void Shop::ResetPrizeLists() {}
bool Shop::LoadJadeTaskXml(QString*) { return true; }

}  // namespace qv
