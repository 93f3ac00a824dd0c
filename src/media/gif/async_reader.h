#pragma once
// The container's asynchronous reader: fetches a path (http, https, a file
// URL or a local path) as bytes and reports back later, from the event loop.
#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkReply;

namespace qv {

class AsyncReader {
 public:
  struct Handlers {
    std::function<void(bool error)> progress;         // a progress report
    std::function<void(const QByteArray&)> complete;  // all bytes read
  };
  virtual ~AsyncReader() = default;
  // Starts reading under a property name; false when the request cannot start.
  virtual bool AsyncRead(const QString& target, const QString& propertyName, Handlers handlers) = 0;
  virtual void CancelAsyncRead(const QString& propertyName) = 0;
};

// The real reader on Qt Network.
class NetworkAsyncReader : public AsyncReader {
 public:
  ~NetworkAsyncReader() override;
  bool AsyncRead(const QString& target, const QString& propertyName, Handlers handlers) override;
  void CancelAsyncRead(const QString& propertyName) override;

 private:
  QNetworkAccessManager nam_;
  QHash<QString, QPointer<QNetworkReply>> replies_;
};

}  // namespace qv
