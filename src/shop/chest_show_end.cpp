// The opening show's frames on TimerProp and the show's end: the prize flies
// to the winning seat, a second later the hand's panel, a second after that
// the label goes. Received frames wait through both seconds, as they always
// have; the window, its timers and the player's input keep running.
#include <QLabel>

#include "desk/main_form.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kShowEndPauseMs = 1000;
}  // namespace

bool Shop::PropAnimationStep() {
  if (!Prop_AniOn) return true;
  ++Prop_AniFrame;
  if (Prop_AniFrame < Prop_AniFrames) {
    ShowPropResult(Prop_AniFrame);
    return true;
  }
  Prop_AniOn = false;
  Prop_AniFrame = 0;
  ShowPropResult(Prop_AniFrames);
  if (Prop_GameDllState > 0 && PropObj) PropObj->ShowGif(1, false);
  EndOpeningShow();
  return false;
}

void Shop::EndOpeningShow() {
  auto settle = [this] {
    c.session.HoldReceive(kShowEndPauseMs, [this] {
      ShowHandPanel();
      if (Prop_GameDllState <= 0 || !PropObj) return;
      PropObj->InitShowNext(false);
      c.session.HoldReceive(kShowEndPauseMs, [this] { c.mainForm->LbProp->hide(); });
    });
  };
  if (Prop_BaoChs[0] != -1)
    MoveBao(Prop_BaoChs[0], false, 0, settle);
  else
    MovePrizes(1, settle);
}

void Shop::MovePrizes(int seat, std::function<void()> then) {
  for (; seat <= 3; ++seat) {
    if (Prop_BaoChs[seat] == -1) continue;
    MoveBao(Prop_BaoChs[seat], false, seat,
            [this, seat, then = std::move(then)]() mutable { MovePrizes(seat + 1, then); });
    return;
  }
  if (then) then();
}

void Shop::ShowHandPanel() {
  if (Prop_HuangZhuang) {
    if (onShowRoundScore) onShowRoundScore();
  } else if (onShowEndScore) {
    onShowEndScore();
  }
}

}  // namespace qv
