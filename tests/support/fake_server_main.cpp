// A stand-alone fake game server for the demo until the table server exists:
// accepts the login and answers it, absorbs everything else.
#include <QCoreApplication>
#include <QTextStream>

#include "support/fake_server.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const quint16 port = args.size() > 1 ? static_cast<quint16>(args[1].toUInt()) : 0;
  qv::test::FakeServer server(port);
  server.acceptLogin = true;
  QTextStream out(stdout);
  out << "listening " << server.Port() << Qt::endl;
  server.onFrame = [&](const QByteArray& f) {
    out << "frame " << static_cast<uint8_t>(f[3]) << Qt::endl;
  };
  return app.exec();
}
