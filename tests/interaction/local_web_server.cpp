/*
 * Serves fixed HTML pages over a loopback TCP port. Each accepted socket waits until its request
 * head has fully arrived, then gets one response chosen by the request path, with "Connection:
 * close". The server then disconnects the socket, and the socket deletes itself once the
 * disconnect completes.
 */
#include "local_web_server.h"

#include <QTcpSocket>

namespace qv::test {

namespace {

// Builds a complete HTTP/1.1 reply. Any status other than 200 gets the reason "Not Found".
// Content-Length is the body's byte count, so the client knows where the body ends.
QByteArray Response(int status, const QByteArray& body) {
  const QByteArray reason = status == 200 ? "OK" : "Not Found";
  return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
         "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

LocalWebServer::LocalWebServer() {
  listen(QHostAddress::LocalHost);
  connect(this, &QTcpServer::newConnection, this, [this] {
    // Takes every pending connection, because one newConnection signal can stand for several. Each
    // socket is deleted later, once it has disconnected.
    while (QTcpSocket* s = nextPendingConnection()) {
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QTcpSocket::readyRead, s, [this, s] { Answer(s); });
    }
  });
}

QString LocalWebServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LocalWebServer::Answer(QTcpSocket* s) {
  const QByteArray head = s->peek(8192);
  // Peeks rather than reads, so a request split over several packets stays buffered. The next
  // readyRead runs Answer again until the blank line ending the head has arrived.
  if (!head.contains("\r\n\r\n")) return;
  s->readAll();
  // The second space-separated token of the request line: "GET /frames HTTP/1.1" gives "/frames".
  // A line without it yields an empty path, which falls through to the 404.
  const QByteArray path = head.split(' ').value(1);
  const QByteArray green = "<html><body style='margin:0;background:#00c000'></body></html>";
  if (path == "/green")
    s->write(Response(200, green));
  else if (path == "/frames")
    s->write(Response(200,
                      "<html><body style='background:#00c000'>"
                      "<iframe src='/green'></iframe></body></html>"));
  else if (path == "/menu")
    s->write(Response(200,
                      "<html><body style='margin:0;background:#00c000'><script>"
                      "document.addEventListener('contextmenu', () => {"
                      " document.title = 'right'; });</script></body></html>"));
  else
    s->write(Response(404, "<html><body>no such page</body></html>"));
  s->disconnectFromHost();
}

// The system picks a free loopback port for the probe, and the probe releases it when destroyed on
// return. Nothing was listening on that port a moment ago.
quint16 ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return probe.serverPort();  // closed again when probe goes
}

}  // namespace qv::test
