#include "platform/web_engine_view.h"

#include <QMetaObject>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include "platform/web_address.h"

namespace qv {

bool WebGuardPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  return IsWebAddress(url.toString(QUrl::FullyEncoded));
}

}  // namespace qv

extern "C" QWidget* qv_CreateWebView(QWidget* parent, QObject* receiver) {
  auto* view = new QWebEngineView(parent);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  auto* page = new qv::WebGuardPage(view);
  view->setPage(page);
  QObject::connect(page, &QWebEnginePage::loadingChanged, receiver,
                   [receiver](const QWebEngineLoadingInfo& info) {
                     // A load stopped or replaced by another is no failure.
                     if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                       QMetaObject::invokeMethod(receiver, "documentLoaded");
                     else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                       QMetaObject::invokeMethod(receiver, "loadFailed");
                   });
  return view;
}
