#pragma once
// The game connection: a TCP socket with numbered states (0 closed … 7 connected) and
// events. The events are plain callbacks; the owner runs them at its boundary.
#include <QByteArray>
#include <QString>
#include <functional>

namespace qv {

enum SockState : int {
  sckClosed = 0,
  sckOpen = 1,
  sckListening = 2,
  sckConnectionPending = 3,
  sckResolvingHost = 4,
  sckHostResolved = 5,
  sckConnecting = 6,
  sckConnected = 7,
  sckClosing = 8,
  sckError = 9,
};

class Socket {
 public:
  virtual ~Socket() = default;
  virtual void SetRemote(const QString& host, int port) = 0;
  virtual QString RemoteHost() const = 0;
  virtual int RemotePort() const = 0;
  virtual void Connect() = 0;
  virtual void Close() = 0;
  virtual int State() const = 0;
  // Sends at once (queued by the OS); ignored unless connected.
  virtual void SendData(const QByteArray& bytes) = 0;
  // Takes up to maxBytes of the waiting bytes; the rest stays in the socket,
  // where the OS holds the sender back once its buffer is full.
  virtual QByteArray GetData(qint64 maxBytes) = 0;
  // Bytes received and not yet taken.
  virtual qint64 BytesWaiting() const = 0;

  // Data arrival with the number of waiting bytes; the peer closing.
  std::function<void(int)> onDataArrival;
  std::function<void()> onClose;
};

}  // namespace qv
