/*
 * Accepts only a valid, strictly parsed http or https address with a host; the scheme's case is
 * ignored.
 */
#include "platform/web_address.h"

#include <QUrl>

namespace qv {

bool IsWebAddress(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  return u.isValid() && !u.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace qv
