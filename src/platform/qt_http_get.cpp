/*
 * Runs one HTTP GET at a time. Get aborts any earlier request, then the reply's readyRead and
 * finished signals drive OnReadyRead and OnFinished, which stream a 200 body to the sink and
 * finish through End.
 */
#include "platform/qt_http_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qv {

namespace {
constexpr int kTransferTimeoutMs = 30000;

int StatusOf(QNetworkReply* reply) {
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
}  // namespace

QtHttpGet::QtHttpGet() = default;

QtHttpGet::~QtHttpGet() { Abort(); }

void QtHttpGet::Get(const QUrl& url, qint64 maxBytes, Sink sink) {
  Abort();
  if (!net_) net_ = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request(url);
  // Redirects are not followed, so a 3xx answer arrives as a non-200 status and ends as a failure.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(kTransferTimeoutMs);
  sink_ = std::move(sink);
  maxBytes_ = maxBytes;
  received_ = 0;
  reply_ = net_->get(request);
  QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { OnReadyRead(); });
  QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { OnFinished(); });
}

void QtHttpGet::Abort() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  sink_ = {};
  // Disconnecting first stops the finished signal from abort() re-entering OnFinished. deleteLater
  // is used because this may run inside the reply's own signal.
  reply->disconnect();
  if (reply->isRunning()) reply->abort();
  reply->deleteLater();
}

bool QtHttpGet::Running() const { return !reply_.isNull(); }

void QtHttpGet::OnReadyRead() {
  if (!reply_) return;
  const int status = StatusOf(reply_);
  // A body of any other answer is not wanted.
  if (status != 200) return End(status, false, QStringLiteral("HTTP status %1").arg(status));
  const QByteArray bytes = reply_->readAll();
  received_ += bytes.size();
  // With maxBytes 1000, pieces of 600 then 500 reach 1100 and end here, so the second piece never
  // reaches the sink.
  if (received_ > maxBytes_) return End(status, false, QStringLiteral("too large"));
  if (!bytes.isEmpty() && sink_.onData && !sink_.onData(QByteArrayView(bytes)))
    return End(status, false, QStringLiteral("refused"));
}

void QtHttpGet::OnFinished() {
  if (!reply_) return;
  const int status = StatusOf(reply_);
  if (reply_->error() != QNetworkReply::NoError && status != 200)
    return End(status, false, reply_->errorString());
  if (status == 200 && reply_->bytesAvailable() > 0) {
    // Drains what readyRead left; that may End, which nulls reply_.
    OnReadyRead();
    if (!reply_) return;
  }
  if (reply_->error() != QNetworkReply::NoError) return End(status, false, reply_->errorString());
  if (status != 200) return End(status, false, QStringLiteral("HTTP status %1").arg(status));
  End(status, true, QString());
}

void QtHttpGet::End(int status, bool ok, const QString& why) {
  Sink sink = std::move(sink_);
  Abort();  // the sink is taken already: no call from here
  // onDone runs once the object is idle, so it may start a new Get.
  if (sink.onDone) sink.onDone(status, ok, why);
}

}  // namespace qv
