// The opening show's frames on TimerProp and the show's end: the prize flies
// to the winning seat, a second later the hand's panel, a second after that
// the label goes. Received frames wait through both seconds, as they always
// have; the window, its timers and the player's input keep running.
#include <QLabel>

#include "desk/main_form.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kShowEndPauseMs = 1000;
}  // namespace

bool Shop::PropAnimationStep() {
  if (!Prop_AniOn) return true;
  if (!SameRound(showRound_)) {
    // The table the show was for is gone: it ends without its end.
    Prop_AniOn = false;
    Prop_AniFrame = 0;
    LowerChestRound();
    return false;
  }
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
  const ShowRound round = showRound_;
  auto settle = [this, round] {
    c.session.HoldReceive(kShowEndPauseMs, [this, round] {
      if (!SameRound(round)) return;
      ShowHandPanel();
      if (Prop_GameDllState <= 0 || !PropObj) return;
      PropObj->InitShowNext(false);
      c.session.HoldReceive(kShowEndPauseMs, [this, round] {
        if (SameRound(round)) c.mainForm->LbProp->hide();
      });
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

Shop::ShowRound Shop::ThisRound() const { return {c.session.RoundGen, propRound_}; }

bool Shop::SameRound(const ShowRound& r) const {
  return r.table == c.session.RoundGen && r.prop == propRound_;
}

void Shop::ShowHandPanel() {
  panelOwed_ = false;
  LowerChestRound();
  if (Prop_HuangZhuang) {
    if (onShowRoundScore) onShowRoundScore();
  } else if (onShowEndScore) {
    onShowEndScore();
  }
}

}  // namespace qv
