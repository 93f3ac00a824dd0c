#include "platform/web_pane.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace qv {

bool IsWebAddress(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  return u.isValid() && !u.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebGuardPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  return IsWebAddress(url.toString(QUrl::FullyEncoded));
}

WebPane::WebPane(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The engine's page goes after this object; what it reports then is for nobody.
WebPane::~WebPane() {
  if (view_) view_->page()->disconnect(this);
}

bool WebPane::Navigate(const QString& url) {
  if (!IsWebAddress(url)) return false;
  if (!view_) {
    view_ = new QWebEngineView(this);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    auto* guard = new WebGuardPage(view_);
    view_->setPage(guard);
    connect(guard, &QWebEnginePage::loadingChanged, this, &WebPane::OnLoading);
    layout()->addWidget(view_);
  }
  url_ = url;
  view_->load(QUrl(url, QUrl::StrictMode));
  return true;
}

void WebPane::OnLoading(const QWebEngineLoadingInfo& info) {
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      Q_EMIT documentComplete();
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      Q_EMIT navigateError();
      break;
    default:
      break;
  }
}

}  // namespace qv
