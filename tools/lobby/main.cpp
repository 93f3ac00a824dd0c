// qorvane-lobby: a stand-in for the lobby program. It shows a small lobby
// window with the lobby's caption, starts the client with a lobby-style
// argument, and exchanges window messages with it: the player leaves the
// table and sits again or closes the client here. Tests drive it through
// stdin/stdout and its buttons.
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <algorithm>

#include "line_reader.h"
#include "lobby_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("qorvane-lobby"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Lobby stand-in for the Qorvane client"));
  parser.addHelpOption();
  const QCommandLineOption caption(QStringLiteral("caption"), QStringLiteral("Window caption."),
                                   QStringLiteral("text"), QStringLiteral("Vundo山庄"));
  const QCommandLineOption client(QStringLiteral("client"), QStringLiteral("Client program."),
                                  QStringLiteral("path"));
  const QCommandLineOption args(QStringLiteral("args"),
                                QStringLiteral("The client's only argument; starts it once shown."),
                                QStringLiteral("text"));
  const QCommandLineOption noStart(QStringLiteral("no-start"),
                                   QStringLiteral("Do not start the client by itself."));
  const QCommandLineOption clientCaption(QStringLiteral("client-caption"),
                                         QStringLiteral("Find the client's window by caption."),
                                         QStringLiteral("text"));
  const QCommandLineOption debug(
      QStringLiteral("debug"),
      QStringLiteral("Show the client's command line, a button to post each lobby message and "
                     "the log of the messages received; take \"post\" on stdin."));
  const QCommandLineOption slot(
      QStringLiteral("slot"),
      QStringLiteral("Where the window stands when several lobbies run: the Nth place leftwards "
                     "from the screen's bottom right corner (0, the corner itself)."),
      QStringLiteral("n"), QStringLiteral("0"));
  parser.addOptions({caption, client, args, noStart, clientCaption, debug, slot});
  parser.process(app);

  lobby::Options o;
  o.caption = parser.value(caption);
  o.clientPath =
      parser.isSet(client)
          ? parser.value(client)
          : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qorvane"));
  // A null text means "no --args": then nothing starts by itself.
  o.clientArgs = parser.isSet(args) ? parser.value(args) : QString();
  if (parser.isSet(args) && o.clientArgs.isNull()) o.clientArgs = QLatin1String("");
  o.clientCaption = parser.value(clientCaption);
  o.autoStart = !parser.isSet(noStart);
  o.debug = parser.isSet(debug);
  o.slot = std::max(0, parser.value(slot).toInt());

  lobby::LobbyWindow window(o);
  lobby::LineReader commands(STDIN_FILENO,
                             [&window](const QString& line) { window.Command(line); });
  window.show();
  return app.exec();
}
