// The network GET against a small HTTP/1.0 server inside the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "platform/qt_http_get.h"

namespace qv::test {
namespace {

// Answers every request with the given bytes and closes (or only sends them
// and closes early when the answer claims more).
struct Responder {
  // No port is given, so the system picks one, and Url reads it back.
  QTcpServer server;
  QByteArray answer;
  int requests = 0;
  Responder() {
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          // Waits until the whole header block has arrived, and the "answered" property keeps a
          // later burst on the same socket from getting a second answer.
          if (!s->peek(65536).contains("\r\n\r\n") || s->property("answered").toBool()) return;
          s->setProperty("answered", true);
          ++requests;
          s->readAll();
          s->write(answer);
          // Closing after the write is how each answer ends, and it is what cuts the transfer
          // short in the rows whose body is shorter than claimed.
          s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  QUrl Url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/m.xml").arg(server.serverPort()));
  }
};

struct Result {
  QByteArray body;
  bool done = false;
  // Stays -1 until the finish callback runs; done records that it ran.
  int status = -1;
  bool ok = false;
};

// The sink holds a reference to r, so the Result must outlive the request; the data callback
// accepts every piece by returning true.
HttpGet::Sink SinkInto(Result& r) {
  return {[&r](QByteArrayView b) {
            r.body.append(b.data(), b.size());
            return true;
          },
          [&r](int status, bool ok, const QString&) {
            r.done = true;
            r.status = status;
            r.ok = ok;
          }};
}

// claimed replaces the real length in Content-Length: with a 10-byte body and claimed 1000, the
// header promises 1000 bytes that never arrive.
QByteArray Answer(const QByteArray& statusLine, const QByteArray& body, qint64 claimed = -1) {
  return "HTTP/1.0 " + statusLine + "\r\nContent-Type: text/xml\r\nContent-Length: " +
         QByteArray::number(claimed < 0 ? body.size() : claimed) + "\r\n\r\n" + body;
}

TEST(QtHttpGet, AnswersTable) {
  const QByteArray big(1000, 'x');
  struct Row {
    const char* what;
    QByteArray answer;
    qint64 maxBytes;
    int status;
    bool ok;
    QByteArray body;
  };
  const Row rows[] = {
      {"whole body", Answer("200 OK", big), 1000, 200, true, big},
      {"server error", Answer("500 Internal Server Error", "oops"), 1000, 500, false, {}},
      {"redirect not followed",
       Answer("302 Found", "").replace("Content-Type", "Location: /n.xml\r\nX"),
       1000,
       302,
       false,
       {}},
      {"past the size limit", Answer("200 OK", big), 999, 200, false, {}},
      {"connection dropped", Answer("200 OK", big.left(10), 1000), 1000, 200, false, big.left(10)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Responder server;
    server.answer = r.answer;
    QtHttpGet get;
    Result res;
    get.Get(server.Url(), r.maxBytes, SinkInto(res));
    EXPECT_TRUE(get.Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return res.done; }, 5000));
    EXPECT_FALSE(get.Running());
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(res.status, r.status);
    EXPECT_EQ(res.ok, r.ok);
    // For the failing rows with status 200 no body is pinned; only the size bound below is
    // checked.
    if (r.ok || r.status != 200) {
      EXPECT_EQ(res.body, r.body);
    }
    EXPECT_LE(res.body.size(), r.maxBytes);
  }
}

TEST(QtHttpGet, RefusedPieceFailsAndAbortCallsNothing) {
  Responder server;
  server.answer = Answer("200 OK", "abc");
  QtHttpGet get;
  Result res;
  HttpGet::Sink sink = SinkInto(res);
  // Refusing the first piece must end the fetch as failed.
  sink.onData = [](QByteArrayView) { return false; };
  get.Get(server.Url(), 100, sink);
  ASSERT_TRUE(QTest::qWaitFor([&] { return res.done; }, 5000));
  EXPECT_FALSE(res.ok);

  Result aborted;
  get.Get(server.Url(), 100, SinkInto(aborted));
  // An Abort right after Get stops the request at once, and pumping the event loop afterwards
  // shows that no finish callback follows.
  get.Abort();
  EXPECT_FALSE(get.Running());
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(aborted.done);
}

}  // namespace
}  // namespace qv::test
