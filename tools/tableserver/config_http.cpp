/*
 * Serves one configured path over HTTP/1.0 on localhost only. Each socket's readyRead calls
 * OnBytes, which waits for a complete request head, answers once and then closes the connection.
 * The socket deletes itself on disconnect, and requests_ counts every request answered, including
 * bad ones.
 */
#include "config_http.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace qts {

namespace {
constexpr int kHeadMax = 8192;  // a request head longer than this is dropped
}

const char* HttpReason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

ConfigHttpServer::ConfigHttpServer(Options options)
    : options_(std::move(options)), listener_(new QTcpServer(this)) {
  connect(listener_, &QTcpServer::newConnection, this, [this]() { OnNewConnection(); });
}

ConfigHttpServer::~ConfigHttpServer() = default;

bool ConfigHttpServer::Listen(quint16 port) {
  return listener_->listen(QHostAddress::LocalHost, port);
}

quint16 ConfigHttpServer::Port() const { return listener_->serverPort(); }

void ConfigHttpServer::OnNewConnection() {
  while (QTcpSocket* sock = listener_->nextPendingConnection()) {
    connect(sock, &QTcpSocket::readyRead, this, [this, sock]() { OnBytes(sock); });
    connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
  }
}

void ConfigHttpServer::OnBytes(QTcpSocket* sock) {
  // The head is collected in the socket's own buffer until the blank line.
  const QByteArray pending = sock->peek(kHeadMax + 1);
  const qsizetype end = pending.indexOf("\r\n\r\n");
  if (end < 0) {
    if (pending.size() > kHeadMax) sock->abort();
    return;
  }
  // This consumes the head and its blank line; any body bytes after it are left unread.
  const QByteArray head = sock->read(end + 4);
  const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
  const QByteArray method = words.value(0);
  const QByteArray path = words.value(1);
  int status = 404;
  QByteArray body = "not found\n";
  if (method != "GET" || path.isEmpty()) {
    status = 400;
    body = "bad request\n";
  } else if (path.toStdString() == options_.path) {
    status = options_.status;
    // A configured status other than 200 is sent with a fixed body instead of the configured one.
    body = status == 200 ? options_.body : QByteArray("no file\n");
  }
  ++requests_;
  if (options_.print)
    options_.print("http: " + method.toStdString() + " " + path.toStdString() + " -> " +
                   std::to_string(status));
  // Content-Length follows the body: an unknown path gives "HTTP/1.0 404 Not Found" with length 10
  // for "not found\n".
  QByteArray reply =
      "HTTP/1.0 " + QByteArray::number(status) + " " + HttpReason(status) +
      "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
      "\r\nConnection: close\r\n\r\n";
  reply += body;
  sock->write(reply);
  sock->disconnectFromHost();
}

}  // namespace qts
