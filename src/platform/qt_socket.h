/*
 * QtSocket adapts QTcpSocket to Socket. SetRemote stores the host and port that Connect uses, and
 * failed_ remembers a socket error, so State reports an error instead of closed once the socket is
 * unconnected.
 */
#pragma once
#include <QTcpSocket>
#include <memory>

#include "platform/socket.h"

namespace qv {

// Socket on QTcpSocket. Events are delivered from Qt's event loop.
class QtSocket : public Socket {
 public:
  QtSocket();
  ~QtSocket() override;
  void SetRemote(const QString& host, int port) override;
  QString RemoteHost() const override { return host_; }
  int RemotePort() const override { return port_; }
  void Connect() override;
  void Close() override;
  int State() const override;
  void SendData(const QByteArray& bytes) override;
  QByteArray GetData(qint64 maxBytes) override;
  qint64 BytesWaiting() const override;

 private:
  std::unique_ptr<QTcpSocket> sock_;
  QString host_;
  int port_ = 0;
  bool failed_ = false;
};

}  // namespace qv
