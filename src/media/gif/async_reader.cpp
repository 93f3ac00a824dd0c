#include "media/gif/async_reader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/event_boundary.h"

namespace qv {

NetworkAsyncReader::~NetworkAsyncReader() {
  for (const auto& reply : replies_)
    if (reply) reply->abort();
}

bool NetworkAsyncReader::AsyncRead(const QString& target, const QString& propertyName,
                                   Handlers handlers) {
  const QUrl url = QUrl::fromUserInput(target);
  if (!url.isValid() || url.isEmpty()) return false;
  CancelAsyncRead(propertyName);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
  QNetworkReply* reply = nam_.get(request);
  if (!reply) return false;
  replies_.insert(propertyName, reply);
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, propertyName, handlers] {
    if (replies_.value(propertyName) == reply) replies_.remove(propertyName);
    reply->deleteLater();
    if (reply->error() == QNetworkReply::OperationCanceledError) return;
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QByteArray bytes = failed ? QByteArray() : reply->readAll();
    RunAtBoundary(
        [&] {
          if (failed) {
            if (handlers.progress) handlers.progress(true);
          } else if (handlers.complete) {
            handlers.complete(bytes);
          }
        },
        nullptr);
  });
  return true;
}

void NetworkAsyncReader::CancelAsyncRead(const QString& propertyName) {
  const QPointer<QNetworkReply> reply = replies_.take(propertyName);
  if (reply) reply->abort();
}

}  // namespace qv
