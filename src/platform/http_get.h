#pragma once
// One HTTP GET at a time, its body handed over piece by piece. main() gives
// the network one, tests give a double that answers when told.
#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>

namespace qv {

class HttpGet {
 public:
  struct Sink {
    // A piece of the body; false stops the transfer (it then ends as failed).
    std::function<bool(QByteArrayView)> onData;
    // The end: the status code (0 without a response), whether the whole body
    // arrived, and why not.
    std::function<void(int status, bool ok, const QString& why)> onDone;
  };
  virtual ~HttpGet() = default;
  // Starts a GET; a body longer than maxBytes fails the transfer.
  virtual void Get(const QUrl& url, qint64 maxBytes, Sink sink) = 0;
  // Stops the running transfer without calling its sink.
  virtual void Abort() = 0;
  virtual bool Running() const = 0;
};

}  // namespace qv
