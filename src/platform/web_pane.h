#pragma once
// An embedded web page on the browser engine. Only http and https addresses
// are opened, also when the page itself navigates or is redirected: an address
// that comes from the server must not reach local files or other schemes.
// The page never opens a context menu.
//
// The engine starts with the first page: a pane that is never given an
// address costs nothing (no engine process, no network).
#include <QString>
#include <QWebEnginePage>
#include <QWidget>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace qv {

// The page of a WebPane: refuses every navigation to a scheme other than http
// and https, whoever starts it (the program, the page, a redirect).
class WebGuardPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

class WebPane : public QWidget {
  Q_OBJECT
 public:
  explicit WebPane(QWidget* parent = nullptr);
  ~WebPane() override;
  // Opens the address; false (and nothing opened) for any other scheme.
  bool Navigate(const QString& url);
  // The address last given to Navigate.
  QString LocationURL() const { return url_; }
  // The engine's view, once a page was opened; null before.
  QWebEngineView* View() const { return view_; }

 Q_SIGNALS:
  // The page's document has finished loading.
  void documentComplete();
  // Loading the page failed: the server is unreachable or answered with an
  // HTTP error. A load that was stopped or replaced by another is no failure.
  void navigateError();

 private:
  void OnLoading(const QWebEngineLoadingInfo& info);

  QWebEngineView* view_ = nullptr;
  QString url_;
};

// True for an absolute http or https address.
bool IsWebAddress(const QString& url);

}  // namespace qv
