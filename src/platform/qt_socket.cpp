#include "platform/qt_socket.h"

namespace qv {

namespace {
// What Qt buffers beyond what the client has taken; past it Qt stops reading
// the connection and TCP slows the sender.
constexpr qint64 kReadBufferBytes = 64 * 1024;
}  // namespace

QtSocket::QtSocket() : sock_(std::make_unique<QTcpSocket>()) {
  sock_->setReadBufferSize(kReadBufferBytes);
  QObject::connect(sock_.get(), &QTcpSocket::readyRead, [this] {
    const auto n = sock_->bytesAvailable();
    if (n > 0 && onDataArrival) onDataArrival(static_cast<int>(n));
  });
  QObject::connect(sock_.get(), &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
    if (e == QAbstractSocket::RemoteHostClosedError) return;  // reported as a close
    failed_ = true;
  });
  QObject::connect(sock_.get(), &QTcpSocket::disconnected, [this] {
    if (onClose) onClose();
  });
}

QtSocket::~QtSocket() {
  sock_->disconnect();
  sock_->abort();
}

void QtSocket::SetRemote(const QString& host, int port) {
  host_ = host;
  port_ = port;
}

void QtSocket::Connect() {
  failed_ = false;
  sock_->abort();
  sock_->connectToHost(host_, static_cast<quint16>(port_));
}

void QtSocket::Close() {
  failed_ = false;
  // abort() drops the connection at once, as the control's Close did, and
  // fires no disconnected() for a close we asked for ourselves.
  QObject::disconnect(sock_.get(), &QTcpSocket::disconnected, nullptr, nullptr);
  sock_->abort();
  QObject::connect(sock_.get(), &QTcpSocket::disconnected, [this] {
    if (onClose) onClose();
  });
}

int QtSocket::State() const {
  switch (sock_->state()) {
    case QAbstractSocket::UnconnectedState:
      return failed_ ? sckError : sckClosed;
    case QAbstractSocket::HostLookupState:
      return sckResolvingHost;
    case QAbstractSocket::ConnectingState:
      return sckConnecting;
    case QAbstractSocket::ConnectedState:
      return sckConnected;
    case QAbstractSocket::BoundState:
      return sckOpen;
    case QAbstractSocket::ListeningState:
      return sckListening;
    case QAbstractSocket::ClosingState:
      return sckClosing;
  }
  return sckClosed;
}

void QtSocket::SendData(const QByteArray& bytes) {
  if (sock_->state() != QAbstractSocket::ConnectedState) return;
  sock_->write(bytes);
  sock_->flush();
}

QByteArray QtSocket::GetData(qint64 maxBytes) {
  return maxBytes > 0 ? sock_->read(maxBytes) : QByteArray();
}

qint64 QtSocket::BytesWaiting() const { return sock_->bytesAvailable(); }

}  // namespace qv
