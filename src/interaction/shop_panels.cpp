// The bet strip, the purchase dialog and the rules tip: their clicks, pointer
// moves, typed characters and text changes reach the shop's handlers.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "shop/shop.h"

namespace qv {

namespace {

// Lets only the characters the count box accepts reach it.
class CountKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Backspace) return false;
    const QString text = k->text();
    if (text.isEmpty()) return false;  // moves and editing keys type nothing
    return !Shop::Txt_buy_num_KeyPress(text.at(0).unicode());
  }
};

}  // namespace

void Interaction::ConnectShopPanels() {
  MainForm& f = *c.mainForm;
  Shop& shop = c.shop;
  InputRouter& r = *router_;
  Shop::BetControls& b = shop.BetPanel();

  auto button = [&r](QWidget* w, std::function<void()> click, std::function<void()> move) {
    auto& route = r.On(w);
    route.click = std::move(click);
    route.move = [m = std::move(move)](const MouseArgs&) { m(); };
  };
  button(
      b.Img_add_bt, [&shop] { shop.Img_add_bt_Click(); }, [&shop] { shop.Img_add_bt_MouseMove(); });
  button(
      b.Img_reduce_bt, [&shop] { shop.Img_reduce_bt_Click(); },
      [&shop] { shop.Img_reduce_bt_MouseMove(); });
  button(
      b.Img_chip_bt, [&shop] { shop.Img_chip_bt_Click(); },
      [&shop] { shop.Img_chip_bt_MouseMove(); });
  button(
      b.Img_buy_bt, [&shop] { shop.Img_buy_bt_Click(); }, [&shop] { shop.Img_buy_bt_MouseMove(); });
  button(
      b.Img_yan, [&shop] { shop.Img_yan_Click(); }, [&shop] { shop.Img_yan_MouseMove(); });
  r.On(f.Pic_prize).move = [&shop](const MouseArgs&) { shop.Pic_prize_MouseMove(); };
  r.On(b.background).move = [&shop](const MouseArgs&) { shop.Pic_prize_MouseMove(); };
  r.On(b.Label1).move = [&shop](const MouseArgs&) { shop.Label1_MouseMove(); };
  r.On(b.jc_numbj).move = [&shop](const MouseArgs&) { shop.jc_numbj_MouseMove(); };

  button(
      b.Img_buy_add_bt, [&shop] { shop.Img_buy_add_bt_Click(); },
      [&shop] { shop.Img_buy_add_bt_MouseMove(); });
  button(
      b.Img_buy_reduce_bt, [&shop] { shop.Img_buy_reduce_bt_Click(); },
      [&shop] { shop.Img_buy_reduce_bt_MouseMove(); });
  button(
      b.Img_buy_buy_bt, [&shop] { shop.Img_buy_buy_bt_Click(); },
      [&shop] { shop.Img_buy_buy_bt_MouseMove(); });
  r.On(b.Img_buy_close_bt).click = [&shop] { shop.Img_buy_close_bt_Click(); };
  for (int i = 1; i <= 2; ++i)
    button(
        b.img_chzhi[i], [&shop, i] { shop.img_chzhi_Click(i); },
        [&shop, i] { shop.img_chzhi_MouseMove(i); });
  // The dialog's own routes (Esc) are set with the other panels'; the pointer
  // over its background resets the buttons' hover.
  r.On(f.Pic_buy).move = [&shop](const MouseArgs&) { shop.Pic_buy_MouseMove(); };
  r.On(b.buyBackground).move = [&shop](const MouseArgs&) { shop.Pic_buy_MouseMove(); };

  // Edits of the two boxes run their rules at once, before the next event.
  QObject::connect(b.Txt_chip, &QLineEdit::textChanged, b.Txt_chip,
                   [this, &shop] { c.rt.AtBoundary([&shop] { shop.Txt_chip_Change(); }); });
  QObject::connect(b.Txt_buy_num, &QLineEdit::textChanged, b.Txt_buy_num,
                   [this, &shop] { c.rt.AtBoundary([&shop] { shop.Txt_buy_num_Change(); }); });
  b.Txt_buy_num->installEventFilter(new CountKeys(b.Txt_buy_num));
}

}  // namespace qv
