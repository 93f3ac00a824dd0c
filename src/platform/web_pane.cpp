#include "platform/web_pane.h"

#include "platform/page_host.h"

namespace qv {

WebPane::WebPane(QWidget* parent) : QWidget(parent) {}

// The host goes first: what it reports from then on is for nobody.
WebPane::~WebPane() { host_.reset(); }

bool WebPane::Navigate(const QString& url) {
  if (!IsWebAddress(url)) return false;
  if (!host_) {
    if (!hosts_) return false;
    host_ = hosts_->Attach(*this);
    if (!host_) return false;
  }
  url_ = url;
  host_->Open(url);
  return true;
}

}  // namespace qv
