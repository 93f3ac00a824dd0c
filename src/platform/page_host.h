#pragma once
// Where a WebPane's pages are shown. The browser engine never runs inside the
// client: a host puts the engine's page in the pane's place and tells the pane
// how each load ended (WebPane::PageLoaded, WebPane::PageFailed).
#include <QString>
#include <memory>

namespace qv {

class WebPane;

// One pane's pages.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Opens an http or https address (already checked) in the pane.
  virtual void Open(const QString& url) = 0;
};

// Gives every pane its host, with the pane's first page.
class PageHosts {
 public:
  virtual ~PageHosts() = default;
  // Null when no page can be shown in this run.
  virtual std::unique_ptr<PageHost> Attach(WebPane& pane) = 0;
};

}  // namespace qv
