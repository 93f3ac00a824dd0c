#pragma once
// The browser engine's side of a WebPane, in its own shared library, loaded
// when the first page is opened: a run that opens no page neither loads nor
// starts the engine and its many libraries.
#include <QWebEnginePage>

class QWidget;

namespace qv {

// The page of a WebPane: refuses every navigation to a scheme other than http
// and https, whoever starts it (the program, the page, a redirect).
class WebGuardPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

}  // namespace qv

// The library's entry: a view on a WebGuardPage, without a context menu, that
// calls the receiver's slots "documentLoaded()" and "loadFailed()" (queued
// when the receiver lives on another thread) as its loads end. The view takes
// the page with the "url" property.
extern "C" QWidget* qv_CreateWebView(QWidget* parent, QObject* receiver);
