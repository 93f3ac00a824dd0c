// The own-prize banner: its digits roll through timed phases and stop on the
// amount, then the settlement window may follow.
#include "media/controls/apng.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shop/shop.h"
#include "shop/show_digits.h"

namespace qv {

namespace {
constexpr long kPrizeUb = 10;
}  // namespace

// Advances one phase for each call, timed by RefreshMyPrizeTime: state 0 starts the banner and
// spins the digits at 100 ms, state 1 after over a second speeds them to 50 ms, state 5 waits over
// two seconds more, state 10 stops each digit on its figure, and the last state hides everything
// after five seconds.
void Shop::ShowPrizeNum() {
  if (!JadeFlag) {
    MyPrizeShowOn = false;
    return;
  }
  ShowControls& s = Shows();
  const QString text = MyPrizeText();
  const long n = text.size();
  const int64_t now = c.svc.clock->NowMs();
  switch (ReMyPrizeWeiState) {
    case 0:
      if (s.APNG_prize->isHidden()) {
        s.APNG_prize->show();
        s.APNG_prize->raise();
        s.APNG_prize->Start(-1, 200);
      }
      // Digits fill from the right: place i from the text's end is animation 10 - i, so a
      // three-digit amount uses 10, 9 and 8.
      for (long i = MyPrizeShowFlag; i < n; ++i) {
        APNG* d = s.APNG_prizenum[kPrizeUb - i];
        // Only a fresh roll shows hidden digits, each starting on a random frame.
        if (MyPrizeShowFlag == 0 && d->isHidden()) {
          d->Pause(static_cast<int32_t>(c.svc.random->Rnd() * 9));
          d->show();
          d->raise();
        }
        d->Start(-1, 100);
      }
      ReMyPrizeWeiState = 1;
      RefreshMyPrizeTime = now;
      return;
    case 1:
      if (now - RefreshMyPrizeTime <= 1000) return;
      for (long i = 0; i < n; ++i) s.APNG_prizenum[kPrizeUb - i]->Start(-1, 50);
      ReMyPrizeWeiState = 5;
      RefreshMyPrizeTime = now;
      return;
    case 5:
      if (now - RefreshMyPrizeTime <= 2000) return;
      ReMyPrizeWeiState = 10;
      RefreshMyPrizeTime = now;
      return;
    case 10:
      for (long i = 0; i < n; ++i)
        s.APNG_prizenum[kPrizeUb - i]->Pause(DigitFrame(text[n - 1 - i]));
      ReMyPrizeWeiState = 11;
      RefreshMyPrizeTime = now;
      return;
    default:
      if (now - RefreshMyPrizeTime <= 5000) return;
      // The banner holds the final amount five seconds; the settlement callback then runs only if
      // PrizeShowEndOn asked for it.
      PrizeHide();
      JadeFlag = false;
      if (PrizeShowEndOn) {
        if (onPrizeShowEnd) onPrizeShowEnd();
        PrizeShowEndOn = false;
      }
      return;
  }
}

void Shop::PrizeStart() {
  RefreshMyPrizeTime = 0;
  MyPrizeShowFlag = 0;
  ReMyPrizeWeiState = 0;
  MyPrizeShowOn = true;
  ShowControls& s = Shows();
  s.APNG_prize->show();
  s.APNG_prize->raise();
  s.APNG_prize->Start(-1, 200);
}

void Shop::PrizeHide() {
  ShowControls& s = Shows();
  for (long i = 0; i <= kPrizeUb; ++i) {
    s.APNG_prizenum[i]->Pause(0);
    s.APNG_prizenum[i]->hide();
  }
  s.APNG_prize->Pause(0);
  s.APNG_prize->hide();
  MyPrizeShowOn = false;
}

// Shows the amount at once without the roll: all eleven digits are hidden first, then the text's
// digits are set right-aligned as state 10 sets them.
void Shop::ShowFinalPrizeDigits() {
  ShowControls& s = Shows();
  if (s.APNG_prize->isHidden()) {
    s.APNG_prize->show();
    s.APNG_prize->raise();
    s.APNG_prize->Start(-1, 200);
  }
  const QString text = MyPrizeText();
  const long n = text.size();
  for (long i = 0; i <= kPrizeUb; ++i) {
    s.APNG_prizenum[i]->Pause(0);
    s.APNG_prizenum[i]->hide();
  }
  for (long i = 0; i < n; ++i) {
    APNG* d = s.APNG_prizenum[kPrizeUb - i];
    d->Pause(DigitFrame(text[n - 1 - i]));
    d->show();
    d->raise();
  }
}

}  // namespace qv
