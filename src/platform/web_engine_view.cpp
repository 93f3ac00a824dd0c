/*
 * Builds the page program's views: the page refuses any navigation IsWebAddress rejects, and the
 * view reports each finished load through two callbacks.
 */
#include "platform/web_engine_view.h"

#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include "platform/web_address.h"

namespace qv {

bool WebGuardPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  // Navigation type and frame are ignored, so subframe loads are checked too.
  return IsWebAddress(url.toString(QUrl::FullyEncoded));
}

QWebEngineView* NewGuardedView(std::function<void()> loaded, std::function<void()> failed) {
  auto* view = new QWebEngineView;
  view->setContextMenuPolicy(Qt::NoContextMenu);
  auto* page = new WebGuardPage(view);
  view->setPage(page);
  QObject::connect(
      page, &QWebEnginePage::loadingChanged, view,
      [loaded = std::move(loaded), failed = std::move(failed)](const QWebEngineLoadingInfo& info) {
        // Only succeeded and failed statuses call back; started and stopped ones do nothing.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
          loaded();
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
          failed();
      });
  return view;
}

}  // namespace qv
