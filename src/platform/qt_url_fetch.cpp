#include "platform/qt_url_fetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace qv {

namespace {
// One manager for all fetches, living as long as the application: a fetch
// may be destroyed from within its own answer, its reply still emitting.
QNetworkAccessManager& SharedNet() {
  static QPointer<QNetworkAccessManager> net;
  if (!net) net = new QNetworkAccessManager(QCoreApplication::instance());
  return *net;
}
}  // namespace

QtUrlFetch::QtUrlFetch() = default;

QtUrlFetch::~QtUrlFetch() { Abort(); }

bool QtUrlFetch::Start(const QString& target, Done done) {
  Abort();
  const QUrl url = QUrl::fromUserInput(target);
  if (!url.isValid() || url.isEmpty()) return false;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
  reply_ = SharedNet().get(request);
  if (!reply_) return false;
  done_ = std::move(done);
  QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    if (reply->error() == QNetworkReply::OperationCanceledError) return;
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QByteArray bytes = failed ? QByteArray() : reply->readAll();
    // Last, from a local: the callee may destroy this fetch.
    const Done done = std::move(done_);
    if (done) done(failed, bytes);
  });
  return true;
}

void QtUrlFetch::Abort() {
  done_ = nullptr;
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->disconnect();
  reply->abort();
  reply->deleteLater();
}

}  // namespace qv
