#pragma once
// An embedded web page. Only http and https addresses are opened, also when
// the page itself navigates or is redirected: an address that comes from the
// server must not reach local files or other schemes. The page never opens a
// context menu.
//
// The page is shown by a PageHost (page_host.h) that the pane gets with its
// first page: a pane that is never given an address costs nothing, neither at
// start-up nor later.
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/web_address.h"

namespace qv {

class PageHost;
class PageHosts;

class WebPane : public QWidget {
  Q_OBJECT
 public:
  explicit WebPane(QWidget* parent = nullptr);
  ~WebPane() override;
  // Where the pages are shown; null (the default) shows none.
  void SetHosts(PageHosts* hosts) { hosts_ = hosts; }
  // Opens the address; false (and nothing opened) for any other scheme, or
  // when no page can be shown.
  bool Navigate(const QString& url);
  // The address last given to Navigate.
  QString LocationURL() const { return url_; }

  // What the host reports as a load ends.
  void PageLoaded() { Q_EMIT documentComplete(); }
  void PageFailed() { Q_EMIT navigateError(); }

 Q_SIGNALS:
  // The page's document has finished loading.
  void documentComplete();
  // Loading the page failed: the server is unreachable or answered with an
  // HTTP error. A load that was stopped or replaced by another is no failure.
  void navigateError();

 private:
  PageHosts* hosts_ = nullptr;
  std::unique_ptr<PageHost> host_;
  QString url_;
};

}  // namespace qv
