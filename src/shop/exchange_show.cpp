// The table's jade-exchange button and the catalogue window it opens.
#include <utility>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "shop/exchange_form.h"
#include "shop/shop.h"

namespace qv {

void Shop::UnloadExchange() {
  // The member is cleared before ownership passes to c.windows.Unload, so the next Exchange()
  // builds a new window.
  std::unique_ptr<ExchangeForm> w(std::exchange(exchangeForm_, nullptr));
  c.windows.Unload(w);
}

// The window is made on first use and starts hidden. The lambdas capture this, so the user name
// and the addresses are read at each button press.
ExchangeForm& Shop::Exchange() {
  if (exchangeForm_) return *exchangeForm_;
  ExchangeForm::Links links;
  links.exchangePage = [this] { return PlatformPage(QStringLiteral("/duihuan")); };
  links.memberPage = [this] {
    return c.game.custom[0].name.trimmed().isEmpty() ? QUrl() : MemberPageUrl();
  };
  links.open = [this](const QUrl& address) { OpenPage(address); };
  exchangeForm_ = new ExchangeForm(c.mainForm, c.media, std::move(links));
  exchangeForm_->hide();
  if (onExchangeWindowMade) onExchangeWindowMade(*exchangeForm_);
  return *exchangeForm_;
}

void Shop::HideExchange() {
  if (exchangeForm_) exchangeForm_->hide();
}

// A click hides a visible window. Otherwise it centres the window over the main window and shows
// it on top.
void Shop::ImgJadeExch_MouseUp() {
  ExchangeForm& w = Exchange();
  if (w.isVisible()) {
    w.hide();
    return;
  }
  w.CentreOverOwner();
  w.show();
  w.raise();
}

void Shop::ImgJadeExch_MouseMove() {
  PictureCtl* b = c.mainForm->ImgJadeExch;
  // The Tag "1" marks the hover picture as already set, so repeated moves do not reload it.
  if (b->property("Tag").toString() == QLatin1String("1")) return;
  b->setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(561, QStringLiteral("GIF"), *b);
}

}  // namespace qv
