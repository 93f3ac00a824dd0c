#include "platform/web_pane.h"

#include <QUrl>

namespace qv {

WebPane::WebPane(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
}

bool IsWebAddress(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  return u.isValid() && !u.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebPane::Navigate(const QString& url) {
  if (!IsWebAddress(url)) return false;
  url_ = url;
  setText(url);
  return true;
}

}  // namespace qv
