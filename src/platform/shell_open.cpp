#include "platform/shell_open.h"

#include <QDesktopServices>

namespace qv {

bool DesktopShellOpen::Open(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace qv
