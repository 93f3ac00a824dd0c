#pragma once
// The game connection on a plain non-blocking TCP socket, served by Qt's event
// loop through socket notifiers. Names are resolved on a thread of their own,
// so a slow name server never holds the loop.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/socket.h"

class QSocketNotifier;

namespace qv {

class TcpSocket : public Socket {
 public:
  TcpSocket();
  ~TcpSocket() override;
  void SetRemote(const QString& host, int port) override;
  QString RemoteHost() const override { return host_; }
  int RemotePort() const override { return port_; }
  void Connect() override;
  void Close() override;
  int State() const override;
  void SendData(const QByteArray& bytes) override;
  QByteArray GetData(qint64 maxBytes) override;
  qint64 BytesWaiting() const override { return in_.size(); }

  struct Address;  // one resolved address of the remote
  struct Lookup;   // a name being resolved, shared with its thread

 private:
  void Resolved(std::vector<Address> addresses);
  void TryNext();
  void OnWritable();
  void OnReadable();
  void Flush();
  void PeerClosed();
  void Drop();  // closes the descriptor; keeps what was received

  QObject context_;  // receives the resolver's answer in the event loop
  std::shared_ptr<Lookup> lookup_;
  std::vector<Address> addresses_;
  std::size_t next_ = 0;
  int fd_ = -1;
  int state_ = sckClosed;
  bool failed_ = false;
  // Children of context_; a notifier is let go at the next turn of the loop,
  // as one may be dropped from its own signal.
  QSocketNotifier* readable_ = nullptr;
  QSocketNotifier* writable_ = nullptr;
  QByteArray in_, out_;
  QString host_;
  int port_ = 0;
};

}  // namespace qv
