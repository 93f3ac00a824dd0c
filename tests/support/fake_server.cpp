/*
 * FakeServer listens on localhost. Each new connection replaces the current client; the old socket
 * is deleted later and any half-read bytes are dropped. OnReadyRead adds the client's bytes to
 * partial_, then cuts off whole kFrameSize frames in order, records each one, may answer a login,
 * and then calls onFrame. WaitFor keeps the event loop running, so sockets get serviced while a
 * test waits.
 */
#include "support/fake_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "support/frame_builders.h"

namespace qv::test {

FakeServer::FakeServer(quint16 port) {
  connect(&server_, &QTcpServer::newConnection, this, &FakeServer::OnNewConnection);
  // Port 0 lets the system pick a free port, and Port() reports which one it chose.
  server_.listen(QHostAddress::LocalHost, port);
}

void FakeServer::OnNewConnection() {
  while (QTcpSocket* s = server_.nextPendingConnection()) {
    ++accepted_;
    if (client_) client_->deleteLater();
    client_ = s;
    partial_.clear();
    connect(s, &QTcpSocket::readyRead, this, &FakeServer::OnReadyRead);
  }
}

void FakeServer::OnReadyRead() {
  auto* s = qobject_cast<QTcpSocket*>(sender());
  // Bytes from a socket that has since been replaced are ignored.
  if (s != client_) return;
  partial_ += s->readAll();
  while (partial_.size() >= kFrameSize) {
    const QByteArray frame = partial_.left(kFrameSize);
    partial_.remove(0, kFrameSize);
    frames_.push_back(frame);
    // Byte 3 holds the frame id. The reply is sent before onFrame runs, so the callback sees the
    // login already answered.
    if (acceptLogin && static_cast<uint8_t>(frame[3]) == 18) {
      QByteArray reply = ServerFrame(18, 0, 0, {0, 0, 0, 1});
      Send(reply);
    }
    if (onFrame) onFrame(frame);
  }
}

std::vector<int> FakeServer::FrameIds() const {
  std::vector<int> ids;
  for (auto& f : frames_) ids.push_back(static_cast<uint8_t>(f[3]));
  return ids;
}

void FakeServer::Send(const QByteArray& bytes) {
  if (!client_) return;
  client_->write(bytes);
  client_->flush();
}

void FakeServer::DropClient() {
  if (client_) client_->disconnectFromHost();
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!pred()) {
    if (deadline.hasExpired()) return false;
    // Events get at most 10 ms each round, and the 1 ms sleep keeps the loop from spinning hard.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace qv::test
