#pragma once
// The browser engine's side of the web panes, linked only into the page
// program (qorvane-web): the client itself never loads the engine.
#include <QWebEnginePage>
#include <functional>

class QWebEngineView;

namespace qv {

// The page of a pane: refuses every navigation to a scheme other than http
// and https, whoever starts it (the program, the page, a redirect).
class WebGuardPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

// A view on a WebGuardPage, without a context menu, that calls loaded or
// failed as each of its loads ends. A load stopped or replaced by another
// calls neither.
QWebEngineView* NewGuardedView(std::function<void()> loaded, std::function<void()> failed);

}  // namespace qv
