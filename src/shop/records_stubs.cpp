// Stand-ins of the prize records and the jade-task configuration.
#include "shop/shop.h"

namespace qv {

bool Shop::LoadJadeTaskXml(QString*) { return true; }

}  // namespace qv
