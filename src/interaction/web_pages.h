#pragma once
// The main window's two web pages: the advertisement over the brand picture
// appears once its page has loaded and stays away for the rest of the run after
// a failed load; the seat-change page hides when its load fails.
#include <QMetaObject>
#include <vector>

#include "desk/context.h"

namespace qv {

class WebPages {
 public:
  struct Deps : Context {};
  explicit WebPages(const Deps& d) : c(d) {}
  // The panes outlive this object: their signals must not reach it once gone.
  ~WebPages();
  WebPages(const WebPages&) = delete;
  WebPages& operator=(const WebPages&) = delete;

  // Connects both panes' signals to the handlers below; once, at start-up.
  void Connect();

  void WebBrowser1_DocumentComplete();
  void WebBrowser1_NavigateError();
  void WebBrowser2_NavigateError();

 private:
  Deps c;
  std::vector<QMetaObject::Connection> links_;
};

}  // namespace qv
