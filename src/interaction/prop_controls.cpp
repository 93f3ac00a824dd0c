// The props plug-in's controls on the table: the chest images and the video
// hot spot over the own avatar.
#include <QLabel>

#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "shop/shop.h"

namespace qv {

void Interaction::ConnectPropControls() {
  MainForm& f = *c.mainForm;
  Shop& shop = c.shop;
  InputRouter& r = *router_;
  for (int i = 0; i <= 14; ++i) r.On(f.ImgProp[i]).click = [&shop, i] { shop.ImgProp_Click(i); };
  r.On(f.Proponeself).move = [&shop](const MouseArgs& a) { shop.Proponeself_MouseMove(a.x, a.y); };
}

}  // namespace qv
