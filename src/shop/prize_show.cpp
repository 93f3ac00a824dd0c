// The end of the prize show: the settlement window waits until the prize and
// jade shows are over.
#include "platform/clock.h"
#include "session/frame.h"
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

void Shop::ShowJadeNum() {
  const int64_t now = c.svc.clock->NowMs();
  // The click takes over what is on show; its end then waits its stages.
  if (JadeNumPending)
    JadeNumPending = false;
  else if (JadeFlag)
    JadeFlag = false;
  JadeClickOn = true;
  JadeClickTime = now;
}

void Shop::CheckShowEnd() {
  const int64_t now = c.svc.clock->NowMs();
  if (now - JadeClickTime < 2000) return;
  if (JadeFlag) {
    JadeFlag = false;
    JadeClickTime = now;
  } else if (PrizeShowEndOn) {
    MyPrizeShowOn = false;
    if (onPrizeShowEnd) onPrizeShowEnd();
    PrizeShowEndOn = false;
    JadeClickTime = now;
  } else {
    JadeShowOn = false;
    MyPrizeShowOn = false;
    JadeClickOn = false;
    // The player is ready for the next hand.
    CmdInfo info;
    info.id = CMD_CONTINUE;
    info.seat = c.game.custom[0].seat;
    info.Value[3] = 1;
    c.session.SendCommand(info);
  }
}

}  // namespace qv
