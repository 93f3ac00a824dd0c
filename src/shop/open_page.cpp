// Opening a web page of the platform in the desktop's browser.
#include <QUrl>
#include <memory>

#include "chat/chat.h"
#include "platform/shell_open.h"
#include "shop/shop.h"

namespace qv {

namespace {

// The address as the player can type it into a browser: host, port and path.
// The scheme is left out so that the address fits the system line.
QString NamedAddress(const QUrl& address) {
  QString named = address.host(QUrl::FullyDecoded);
  if (address.port() != -1) named += QLatin1Char(':') + QString::number(address.port());
  return named + address.path(QUrl::FullyDecoded);
}

}  // namespace

void Shop::OpenPage(const QUrl& address) {
  // Without a browser the click would otherwise do nothing at all.
  auto cannotOpen = [this, address] {
    c.chat.AddSysMsg(QStringLiteral("无法打开网页，请在浏览器中打开："));
    c.chat.AddSysMsg(NamedAddress(address));
  };
  if (!c.svc.shell) {
    cannotOpen();
    return;
  }
  auto opening = std::make_shared<bool>(true);
  c.svc.shell->Open(address, [this, opening, cannotOpen] {
    // A refusal at once is still inside this click; a later one is an event of its own.
    if (*opening)
      cannotOpen();
    else
      c.rt.AtBoundary(cannotOpen);
  });
  *opening = false;
}

}  // namespace qv
