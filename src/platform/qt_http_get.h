#pragma once
// HTTP GET over the network: no redirects followed, a 30 s transfer timeout,
// the body handed over as it arrives and cut off past the size limit.
#include <QPointer>
#include <memory>

#include "platform/http_get.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace qv {

class QtHttpGet : public HttpGet {
 public:
  QtHttpGet();
  ~QtHttpGet() override;
  void Get(const QUrl& url, qint64 maxBytes, Sink sink) override;
  void Abort() override;
  bool Running() const override;

 private:
  void OnReadyRead();
  void OnFinished();
  void End(int status, bool ok, const QString& why);

  std::unique_ptr<QNetworkAccessManager> net_;
  QPointer<QNetworkReply> reply_;
  Sink sink_;
  qint64 maxBytes_ = 0;
  qint64 received_ = 0;
};

}  // namespace qv
