#include "platform/shell_open.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace qv {

// Without a browser to hand the address to, Qt would print the address in
// its warning; the member page's address carries the credential.
bool BrowserAvailable() {
  if (!qEnvironmentVariableIsEmpty("BROWSER") || !qEnvironmentVariableIsEmpty("DEFAULT_BROWSER"))
    return true;
  return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

bool DesktopShellOpen::Open(const QUrl& url) {
  if (!BrowserAvailable()) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace qv
