#pragma once
// A small HTTP server on the loopback for the web pane tests: "/green" is a
// page in one colour, "/frames" the same with a frame in it, "/menu" the same
// titled "right" once it is right-clicked, anything else is answered 404.
#include <QTcpServer>

namespace qv::test {

class LocalWebServer : public QTcpServer {
 public:
  LocalWebServer();
  QString Url(const QString& path) const;

 private:
  void Answer(QTcpSocket* s);
};

// A loopback port on which nothing listens.
quint16 ClosedPort();

}  // namespace qv::test
