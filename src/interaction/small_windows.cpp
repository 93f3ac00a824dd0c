// The sound settings, rules and player card windows as the table uses them.
#include "interaction/interaction.h"

namespace qv {

void Interaction::HideSoundWindow() {}
void Interaction::ToggleSoundWindow() {}
void Interaction::HideRuleWindow() {}
void Interaction::ToggleRuleWindow() {}
bool Interaction::RuleWindowVisible() const { return false; }
void Interaction::HidePlayerCard() {}
void Interaction::UnloadPlayerCard() {}

}  // namespace qv
