#pragma once
// The container's asynchronous reader: fetches a path (http, https, a file
// URL or a local path) as bytes and reports back later, from the event loop.
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/url_fetch.h"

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

// The real reader on the network module's fetches, one per property.
class NetworkAsyncReader : public AsyncReader {
 public:
  bool AsyncRead(const QString& target, const QString& propertyName, Handlers handlers) override;
  void CancelAsyncRead(const QString& propertyName) override;

 private:
  std::map<QString, std::unique_ptr<UrlFetch>> fetches_;
};

}  // namespace qv
