// The goods window and the warehouse button, the VIP badges and their panel.
#include <QCursor>
#include <QLabel>

#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "media/controls/ipic.h"
#include "platform/controls.h"
#include "shop/exchange_form.h"
#include "shop/goods_form.h"
#include "shop/shop.h"

namespace qv {

void Interaction::Bank_MouseMove() {
  if (BankHover) return;
  c.media.SetPictureFromRes(451, QStringLiteral("GIF"), *c.mainForm->Bank);
  BankHover = true;
}

void Interaction::imgLocation_MouseMove() {
  MainForm& f = *c.mainForm;
  if (BankHover) {
    BankHover = false;
    c.media.SetPictureFromRes(450, QStringLiteral("GIF"), *f.Bank);
  }
  auto reset = [this](PictureCtl* w, int picture) {
    if (w->property("Tag").toString().toDouble() != 1) return;
    w->setProperty("Tag", QStringLiteral("0"));
    c.media.SetPictureFromRes(picture, QStringLiteral("GIF"), *w);
  };
  reset(f.imgword1, 660);
  reset(f.imgword2, 664);
}

void Interaction::ConnectShopWindows() {
  MainForm& f = *c.mainForm;
  Shop& shop = c.shop;
  InputRouter& r = *router_;
  auto button = [&r](QWidget* w, std::function<void()> click, std::function<void()> move) {
    auto& route = r.On(w);
    route.click = std::move(click);
    route.move = [m = std::move(move)](const MouseArgs&) { m(); };
  };
  button(
      f.Bank, [&shop] { shop.Bank_Click(); }, [this] { Bank_MouseMove(); });
  r.On(f.imgLocation).move = [this](const MouseArgs&) { imgLocation_MouseMove(); };
  for (int i = 0; i <= 3; ++i) r.On(f.img_vip[i]).click = [&shop, i] { shop.img_vip_Click(i); };
  button(
      f.img_buyvip, [&shop] { shop.img_buyvip_Click(); }, [&shop] { shop.img_buyvip_MouseMove(); });
  button(
      f.img_vipclose, [&shop] { shop.img_vipclose_Click(); },
      [&shop] { shop.img_vipclose_MouseMove(); });
  r.On(f.img_vipshow).move = [&shop](const MouseArgs&) { shop.img_vipshow_MouseMove(); };

  // The goods window is made on first use; its controls are routed then.
  auto routeGoods = [&r, &shop](QWidget&) {
    FrmGoods& w = shop.GoodsWindow();
    auto& form = r.On(&w);
    form.down = [&w](const MouseArgs& a) {
      // Only the background drags; the items, buttons and label do not.
      if (a.button == 1 && !w.childAt(a.x, a.y)) w.StartDrag(w.mapToGlobal(QPoint(a.x, a.y)));
    };
    form.move = [&w, &shop](const MouseArgs& a) {
      w.DragTo(w.mapToGlobal(QPoint(a.x, a.y)));
      shop.FrmGoods_MouseMove();
    };
    form.up = [&w](const MouseArgs&) { w.EndDrag(); };
    auto& close = r.On(w.ImgClose);
    close.click = [&shop] { shop.ImgClose_Click(); };
    close.move = [&shop](const MouseArgs&) { shop.ImgClose_MouseMove(); };
    for (int i = 0; i <= 1; ++i) {
      auto& page = r.On(w.ImgPage[i]);
      page.click = [&shop, i] { shop.ImgPage_Click(i); };
      page.move = [&shop, i](const MouseArgs&) { shop.ImgPage_MouseMove(i); };
    }
  };
  shop.onGoodsWindowMade = routeGoods;
  if (shop.GoodsLoaded()) routeGoods(shop.GoodsWindow());

  // The table's jade-exchange button opens its window on any button's release.
  auto& jade = r.On(f.ImgJadeExch);
  jade.up = [&shop](const MouseArgs&) { shop.ImgJadeExch_MouseUp(); };
  jade.move = [&shop](const MouseArgs&) { shop.ImgJadeExch_MouseMove(); };
  // The exchange window is made on first use too; presses on its controls
  // never drag it.
  auto routeExchange = [&r, &shop](QWidget&) {
    ExchangeForm& w = shop.Exchange();
    auto& form = r.On(&w);
    form.down = [&w](const MouseArgs& a) {
      if (!w.childAt(a.x, a.y)) w.Form_MouseDown(QPoint(a.x, a.y));
    };
    // The pointer's own screen position: a position relative to a window that
    // is moving lags behind its move and would overshoot.
    form.move = [&w](const MouseArgs&) {
      if (w.Moving()) w.Form_MouseMove(QCursor::pos());
    };
    form.up = [&w](const MouseArgs&) { w.Form_MouseUp(); };
    r.On(w.pageDown).click = [&w] { w.pageDown_Click(); };
    r.On(w.pageUp).click = [&w] { w.pageUp_Click(); };
    r.On(w.Label_close).click = [&w] { w.Label_close_Click(); };
    auto& exchange = r.On(w.exchange);
    exchange.down = [&w](const MouseArgs&) { w.exchange_MouseDown(); };
    exchange.up = [&w](const MouseArgs&) { w.exchange_MouseUp(); };
    auto& member = r.On(w.img_buyvip);
    member.down = [&w](const MouseArgs&) { w.img_buyvip_MouseDown(); };
    member.up = [&w](const MouseArgs&) { w.img_buyvip_MouseUp(); };
  };
  shop.onExchangeWindowMade = routeExchange;
  if (shop.ExchangeLoaded()) routeExchange(shop.Exchange());
}

}  // namespace qv
