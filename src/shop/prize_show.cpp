// The end of the prize show: the settlement window waits until the prize and
// jade shows are over.
#include "platform/clock.h"
#include "shop/shop.h"

namespace qv {

void Shop::EndPrizeShow() {
  if (c.svc.clock->NowMs() - PrizeShowTime <= 2000) return;
  // A prize or jade award still to show keeps the settlement waiting.
  if (JadeNumPending || JadeFlag || JadeClickOn) return;
  MyPrizeShowOn = false;
  if (onPrizeShowEnd) onPrizeShowEnd();
  PrizeShowEndOn = false;
}

}  // namespace qv
