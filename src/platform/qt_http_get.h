#pragma once
// HTTP GET over the network.
#include "platform/http_get.h"

namespace qv {

class QtHttpGet : public HttpGet {
 public:
  void Get(const QUrl& url, qint64 maxBytes, Sink sink) override;
  void Abort() override;
  bool Running() const override;
};

}  // namespace qv
