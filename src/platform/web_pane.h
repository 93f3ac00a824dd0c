#pragma once
// An embedded web page on the browser engine. Only http and https addresses
// are opened, also when the page itself navigates or is redirected: an address
// that comes from the server must not reach local files or other schemes.
// The page never opens a context menu.
//
// The engine (web_engine_view.h) is loaded with the first page: a pane that
// is never given an address costs nothing, neither at start-up nor later.
#include <QString>
#include <QWidget>

#include "platform/web_address.h"

namespace qv {

class WebPane : public QWidget {
  Q_OBJECT
 public:
  explicit WebPane(QWidget* parent = nullptr);
  ~WebPane() override;
  // Opens the address; false (and nothing opened) for any other scheme, or
  // when the engine cannot be loaded.
  bool Navigate(const QString& url);
  // The address last given to Navigate.
  QString LocationURL() const { return url_; }
  // The engine's view (a QWebEngineView), once a page was opened; null before.
  QWidget* View() const { return view_; }

 Q_SIGNALS:
  // The page's document has finished loading.
  void documentComplete();
  // Loading the page failed: the server is unreachable or answered with an
  // HTTP error. A load that was stopped or replaced by another is no failure.
  void navigateError();

 private:
  // What the engine's view reports.
  Q_SLOT void documentLoaded() { Q_EMIT documentComplete(); }
  Q_SLOT void loadFailed() { Q_EMIT navigateError(); }

  QWidget* view_ = nullptr;
  QString url_;
};

}  // namespace qv
