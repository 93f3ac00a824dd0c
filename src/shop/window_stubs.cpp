// Stand-in of the jade-exchange window.
#include "shop/shop.h"

namespace qv {

void Shop::HideExchange() {}

}  // namespace qv
