#pragma once
// Qt Network, with the ten or so libraries it brings (Kerberos and the proxy
// resolver among them), lives in the module libqorvane-net.so beside the
// program, loaded with the first transfer: linked into the client it would
// be loaded and set up at every start. The game connection needs none of it
// (platform/tcp_socket.h).
#include <QString>
#include <memory>

#include "platform/http_get.h"
#include "platform/url_fetch.h"

namespace qv {

// Null when the module cannot be loaded.
std::unique_ptr<HttpGet> NewHttpGet();
std::unique_ptr<UrlFetch> NewUrlFetch();
// Why the module could not be loaded; empty when it was, or not yet tried.
QString NetworkModuleError();

// An HttpGet that makes the module's at its first transfer; without the
// module every transfer fails at once.
class LazyHttpGet : public HttpGet {
 public:
  void Get(const QUrl& url, qint64 maxBytes, Sink sink) override;
  void Abort() override;
  bool Running() const override;

 private:
  std::unique_ptr<HttpGet> real_;
  std::shared_ptr<Sink> failing_;  // a transfer failing for want of the module
};

}  // namespace qv
