// The network module's entry points: the client finds them with dlsym.
#include "platform/qt_http_get.h"
#include "platform/qt_url_fetch.h"

extern "C" __attribute__((visibility("default"))) qv::HttpGet* qorvane_net_http_get() {
  return new qv::QtHttpGet();
}

extern "C" __attribute__((visibility("default"))) qv::UrlFetch* qorvane_net_url_fetch() {
  return new qv::QtUrlFetch();
}
