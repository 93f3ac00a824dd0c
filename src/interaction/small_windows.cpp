// The sound settings, rules and player card windows as the table uses them.
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "interaction/rule_form.h"
#include "interaction/sound_settings_form.h"
#include "platform/controls.h"
#include "platform/owned_window.h"
#include "platform/scale.h"

namespace qv {

// Builds the window on the first call and hands it to the table through OwnByTable; later calls
// return that same window while vosSet_ holds it.
VosSetForm& Interaction::VosSet() {
  if (!vosSet_) {
    vosSet_ =
        std::make_unique<VosSetForm>(VosSetForm::Deps{static_cast<const Context&>(c), c.shop});
    OwnByTable(*vosSet_, *c.mainForm);
  }
  return *vosSet_;
}

RuleForm& Interaction::rule() {
  if (!rule_) {
    rule_ = std::make_unique<RuleForm>(static_cast<const Context&>(c));
    OwnByTable(*rule_, *c.mainForm);
  }
  return *rule_;
}

void Interaction::UnloadVosSet() { c.windows.Unload(vosSet_); }
void Interaction::UnloadRule() { c.windows.Unload(rule_); }

// Goes through VosSet(), so hiding a window never opened builds it first.
void Interaction::HideSoundWindow() { VosSet().hide(); }

void Interaction::ToggleSoundWindow() {
  VosSetForm& w = VosSet();
  if (w.isVisible()) {
    w.hide();
    return;
  }
  w.show();
  // Above the right end of the button bar.
  const MainForm& f = *c.mainForm;
  // Example: top-left y 50, Pic1 at y 500 with height 100, window height 330: 650 - 445.5 = 204.5,
  // which RoundHalfEven takes to 204.
  const QPoint at = MainTopLeft();
  const QWidget& pic = *f.Pic1;
  w.move(static_cast<int>(RoundHalfEven(at.x() + pic.x() + pic.width() - 1.1 * w.width())),
         static_cast<int>(RoundHalfEven(at.y() + pic.y() + pic.height() - 1.35 * w.height())));
}

void Interaction::HideRuleWindow() { rule().hide(); }

void Interaction::ToggleRuleWindow() {
  RuleForm& w = rule();
  if (w.isVisible()) {
    w.hide();
    return;
  }
  // Set non-modal before each show, so the table keeps taking input while the rules are open.
  w.setWindowModality(Qt::NonModal);
  w.show();
}

// Like the hide call, this builds the window if it does not exist yet.
bool Interaction::RuleWindowVisible() { return rule().isVisible(); }

void Interaction::HidePlayerCard() { card.HideCard(); }

void Interaction::UnloadPlayerCard() { card.DestroyCard(); }

}  // namespace qv
