// Opening a web page of the platform in the desktop's browser.
#include <QUrl>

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
  if (c.svc.shell && c.svc.shell->Open(address)) return;
  // Without a browser the click would otherwise do nothing at all.
  c.chat.AddSysMsg(QStringLiteral("无法打开网页，请在浏览器中打开："));
  c.chat.AddSysMsg(NamedAddress(address));
}

}  // namespace qv
