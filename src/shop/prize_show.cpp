// The end of the hand's shows: the settlement window waits until the prize
// and jade shows are over, and a start click shortens them and ends with the
// ready message.
#include <algorithm>

#include "media/controls/apng.h"
#include "platform/clock.h"
#include "session/frame.h"
#include "shop/shop.h"

namespace qv {

void Shop::EndPrizeShow() {
  const int64_t now = c.svc.clock->NowMs();
  if (now - PrizeShowTime <= 2000) return;
  ShowControls& s = Shows();
  if (s.APNG_prize->isHidden() && JadeFlag && !JadeNumPending) {
    // The prize roll comes first; its end shows the settlement.
    PrizeStart();
    JadeTeardown();
  } else if (!JadeNumPending && !JadeFlag && !JadeClickOn) {
    s.APNG_prizenum[0]->Pause(0);
    s.APNG_prizenum[0]->hide();
    s.APNG_prize->Pause(0);
    s.APNG_prize->hide();
    MyPrizeShowOn = false;
    if (onPrizeShowEnd) onPrizeShowEnd();
    PrizeShowEndOn = false;
  }
}

void Shop::ShowJadeNum() {
  const int64_t now = c.svc.clock->NowMs();
  if (JadeNumPending) {
    // A later award-less message may have changed the text: the digits are
    // rebuilt to fit it, so the click always reaches its ready message.
    const std::size_t needed = static_cast<std::size_t>(
        std::max<qsizetype>(1, std::min<qsizetype>(JadeNumStr.size(), kMaxJadeDigits)));
    if (Shows().APNG_JadeNum.size() < needed) BuildJadeDigits();
    ShowJadeDigits();
    JadeNumPending = false;
  } else if (JadeFlag) {
    ShowFinalPrizeDigits();
    JadeFlag = false;
  }
  JadeClickOn = true;
  JadeClickTime = now;
}

void Shop::CheckShowEnd() {
  const int64_t now = c.svc.clock->NowMs();
  if (now - JadeClickTime < 2000) return;
  if (JadeFlag) {
    JadeTeardown();
    ShowFinalPrizeDigits();
    JadeFlag = false;
    JadeClickTime = now;
  } else if (PrizeShowEndOn) {
    PrizeHide();
    if (onPrizeShowEnd) onPrizeShowEnd();
    PrizeShowEndOn = false;
    JadeClickTime = now;
  } else {
    JadeTeardown();
    PrizeHide();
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
