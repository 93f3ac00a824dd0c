// The prize ranking's button.
#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "shop/shop.h"

namespace qv {

// Sends the prize ranking button's clicks and pointer moves to the shop's handlers. The routes
// hold the shop by reference, so the shop must outlive them.
void Interaction::ConnectPrizeSort() {
  Shop& shop = c.shop;
  auto& route = router_->On(c.mainForm->bt_prizesort);
  route.click = [&shop] { shop.bt_prizesort_Click(); };
  route.move = [&shop](const MouseArgs&) { shop.bt_prizesort_MouseMove(); };
}

}  // namespace qv
