// qorvane-tableserver: a local game server for the demo and the end-to-end
// tests. Prints "listening PORT" once it accepts connections.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "chat_phrases.h"
#include "config_http.h"
#include "server.h"

namespace {

// An unset option gives the fallback; a bad or negative value prints a message and clears ok but
// is still returned, so every bad option is reported before main stops.
int IntOption(const QCommandLineParser& p, const QString& name, int fallback, bool& ok) {
  if (!p.isSet(name)) return fallback;
  bool good = false;
  const int v = p.value(name).toInt(&good);
  if (!good || v < 0) {
    std::fprintf(stderr, "qorvane-tableserver: --%s needs a whole number >= 0\n", qPrintable(name));
    ok = false;
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(
      "Local Qorvane table server: one player and three bots per connection.");
  p.addHelpOption();
  p.addOptions({
      {"port", "TCP port on 127.0.0.1 (0 = any free port).", "port", "0"},
      {"seed", "Seed of walls, dice and dealers; the same seed plays the same game.", "n", "1"},
      {"hands", "Hands to play before the session ends (0 = no end).", "n", "0"},
      {"think-ms", "A bot's pause before each move.", "ms", "600"},
      {"turn-seconds", "Countdown each offer carries: the player's time to answer.", "s", "15"},
      {"grace-seconds", "Extra wait before the server plays for the player.", "s", "30"},
      {"start-delay-ms", "Pause for the game-start animation before the first hand.", "ms", "2500"},
      {"next-hand-delay-ms", "Pause after everyone is ready.", "ms", "1500"},
      {"ready-wait-seconds", "Wait for the player's ready after a settlement.", "s", "45"},
      {"script", "Replay this script on every connection instead of playing.", "file"},
      {"record", "Script mode: append the client's frames to this file, one hex line each.",
       "file"},
      {"trace", "Print every frame both ways."},
      {"spectators", "A login while a player's table runs joins it as a spectator."},
      {"ad-url", "The advertisement page the login reply names (an address of 100 bytes at most).",
       "url"},
      {"depart",
       "After hand N somebody departs: bot-leaves (a newcomer takes the seat), bot-quits"
       " (the game is over), bot-short or player-short (short of gold).",
       "N:kind"},
      {"bot-chat-every",
       "Every Nth discard a bot, chosen by the seed, says a quick phrase or sends an emoticon"
       " right after the discard (0 = never).",
       "n", "0"},
      {"chat-ini", "The quick phrases the bots say (default: chat.ini beside this program).",
       "file"},
      {"props",
       "Props: the user records let the props plug-in in, the player owns cigarettes to bet"
       " and buy, and wins a treasure chest every hand."},
      {"goods", "With --props: the cigarettes the player owns at the start.", "n", "10"},
      {"no-props-mark", "With --props: the user records still keep the props plug-in out."},
      {"jade", "After every hand the player is awarded this much jade (0 = none).", "n", "0"},
      {"prize", "After every hand the player wins this prize with the jade (0 = none).", "n", "0"},
      {"pool", "The prize pool, told when asked and after every hand (0 = never told).", "n", "0"},
      {"vip", "The player's member level in the user records (0..255).", "n", "0"},
      {"match-config",
       "Matches: after the login announce this configuration file, served by a small HTTP"
       " server on 127.0.0.1, and list its matches; they keep starting, running and"
       " starting again on the server's clock (with --match-run all but the first).",
       "file"},
      {"match-name",
       "With --match-config: the last part of the address (default: the file's name).", "name"},
      {"match-md5", "With --match-config: the digest announced (default: the file's MD5).", "hex"},
      {"match-status", "With --match-config: the HTTP status the file is answered with.", "n",
       "200"},
      {"match-url", "With --match-config: announce this address verbatim instead.", "url"},
      {"match-run",
       "With --match-config: run the first match once: sign-ups until it starts (a start"
       " the player has not signed up for is put off by another sign-up window), its hands"
       " (the table deals only then), places and the ranking, then the end, the champion and"
       " the player's award from the match's prize table."},
      {"match-signup-seconds",
       "With --match-run: from the login to the start, and from a start put off to the next.", "s",
       "20"},
      {"match-hands", "With --match-run: hands the run lasts.", "n", "2"},
      {"match-room",
       "With --match-run: the table is a match room: before each hand of the run the seats'"
       " match scores and places (message 47), then the seats again."},
  });
  p.addPositionalArgument("port", "The port, as an alternative to --port.", "[port]");
  p.process(app);

  bool ok = true;
  qts::ServerOptions o;
  qts::TableOptions& t = o.table;
  int port = IntOption(p, "port", 0, ok);
  // A positional port overrides --port; one that is not a number clears ok.
  if (!p.positionalArguments().isEmpty()) {
    bool good = false;
    port = p.positionalArguments().front().toInt(&good);
    ok = ok && good;
  }
  // IntOption already rejected negatives, so the seed is a value from 0 upward before the cast.
  t.seed = static_cast<uint32_t>(IntOption(p, "seed", 1, ok));
  t.hands = IntOption(p, "hands", 0, ok);
  // A person plays: bots think a short moment, the player gets time to choose.
  t.thinkMs = IntOption(p, "think-ms", 600, ok);
  t.turnSeconds = IntOption(p, "turn-seconds", 15, ok);
  t.graceSeconds = IntOption(p, "grace-seconds", 30, ok);
  t.startDelayMs = IntOption(p, "start-delay-ms", 2500, ok);
  t.nextHandDelayMs = IntOption(p, "next-hand-delay-ms", 1500, ok);
  t.readyWaitSeconds = IntOption(p, "ready-wait-seconds", 45, ok);
  t.botChatEvery = IntOption(p, "bot-chat-every", 0, ok);
  t.props = p.isSet("props");
  t.goods = IntOption(p, "goods", 10, ok);
  t.propsMark = p.isSet("no-props-mark");
  t.jade = IntOption(p, "jade", 0, ok);
  t.prize = IntOption(p, "prize", 0, ok);
  t.pool = IntOption(p, "pool", 0, ok);
  t.vip = IntOption(p, "vip", 0, ok);
  // Member level must fit 0..255; IntOption already rules out negatives.
  if (t.vip > 255) ok = false;
  // ParseDeparture writes straight into the table options; an unset --depart leaves their
  // defaults.
  if (p.isSet("depart") &&
      !qts::ParseDeparture(p.value("depart").toStdString(), t.departure, t.departAfterHand)) {
    std::fprintf(stderr, "qorvane-tableserver: --depart needs N:kind (see --help)\n");
    ok = false;
  }
  // An unset --ad-url gives an empty string, which passes the length check.
  t.adPage = p.value("ad-url").toLatin1().toStdString();
  if (t.adPage.size() > qts::build::kAdPageMax) {
    std::fprintf(stderr, "qorvane-tableserver: --ad-url is longer than %zu bytes\n",
                 qts::build::kAdPageMax);
    ok = false;
  }
  // --match-room needs --match-run, which in turn needs --match-config.
  if (p.isSet("match-room") && !p.isSet("match-run")) {
    std::fprintf(stderr, "qorvane-tableserver: --match-room needs --match-run\n");
    ok = false;
  }
  if (p.isSet("match-run") && !p.isSet("match-config")) {
    std::fprintf(stderr, "qorvane-tableserver: --match-run needs --match-config\n");
    ok = false;
  }
  // Exit status 2 means bad arguments and 1 a failure to listen; the port must fit 16 bits and the
  // turn countdown at most 255.
  if (!ok || port > 65535 || t.turnSeconds > 255) {
    std::fprintf(stderr, "qorvane-tableserver: bad arguments (see --help)\n");
    return 2;
  }
  // The default phrase file sits beside the executable; it is read only when bots are to chat.
  const std::string chatIni =
      p.isSet("chat-ini") ? p.value("chat-ini").toStdString()
                          : (QCoreApplication::applicationDirPath() + "/chat.ini").toStdString();
  if (t.botChatEvery > 0) {
    // An empty phrase list is not fatal: the bots then send only emoticons.
    t.botPhrases = qts::LoadPhraseList(chatIni, "Phrase1");
    if (t.botPhrases.empty())
      std::fprintf(stderr, "qorvane-tableserver: no phrases in %s; the bots only send emoticons\n",
                   chatIni.c_str());
  }
  o.scriptPath = p.value("script").toStdString();
  o.recordPath = p.value("record").toStdString();
  o.trace = p.isSet("trace");
  o.spectators = p.isSet("spectators");
  // stdout is flushed after each line so a reader on a pipe sees "listening PORT" and the HTTP log
  // lines at once rather than when the buffer fills.
  o.print = [](const std::string& line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  };

  // Held in main's scope so the HTTP server keeps serving while app.exec runs.
  std::unique_ptr<qts::ConfigHttpServer> configHttp;
  if (p.isSet("match-config")) {
    QFile file(p.value("match-config"));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "qorvane-tableserver: cannot read %s\n", qPrintable(file.fileName()));
      return 2;
    }
    const QByteArray bytes = file.readAll();
    qts::MatchOptions& m = t.match;
    // ReadMatchIds fills m.ids; a file with no matches ends the program with status 2.
    if (!qts::ReadMatchIds(bytes.toStdString(), m.ids)) {
      std::fprintf(stderr, "qorvane-tableserver: no matches in %s\n", qPrintable(file.fileName()));
      return 2;
    }
    const QString name =
        p.isSet("match-name") ? p.value("match-name") : QFileInfo(file.fileName()).fileName();
    // Unless overridden, the announced digest is taken from the same bytes the HTTP server serves.
    m.md5Hex = p.isSet("match-md5") ? p.value("match-md5").toStdString()
                                    : qts::Md5Hex(bytes.toStdString());
    bool good = false;
    // --match-status has a default of "200", so value() always has text to parse.
    const int status = p.value("match-status").toInt(&good);
    if (!good || status < 100 || status > 999) {
      std::fprintf(stderr, "qorvane-tableserver: --match-status needs a status 100..999\n");
      return 2;
    }
    configHttp = std::make_unique<qts::ConfigHttpServer>(
        qts::ConfigHttpServer::Options{"/" + name.toStdString(), bytes, status, o.print});
    // With no port given the listener takes a free port, read back with Port() for the address.
    if (!configHttp->Listen()) {
      std::fprintf(stderr, "qorvane-tableserver: cannot listen for HTTP on 127.0.0.1\n");
      return 1;
    }
    m.url = p.isSet("match-url") ? p.value("match-url").toStdString()
                                 : "http://127.0.0.1:" + std::to_string(configHttp->Port()) + "/" +
                                       name.toStdString();
    // The length limit applies to a --match-url given verbatim as well.
    if (m.url.size() > qts::kMatchUrlMax) {
      std::fprintf(stderr, "qorvane-tableserver: the match address is longer than %zu bytes\n",
                   qts::kMatchUrlMax);
      return 2;
    }
    // Beijing time in plain seconds, as the match texts show it.
    m.now = []() { return QDateTime::currentSecsSinceEpoch() + 8 * 3600; };
    m.enabled = true;
    if (p.isSet("match-run")) {
      m.run.enabled = true;
      // These options are read after the general check, so ok is tested again below, together with
      // the hand count.
      m.run.signupSeconds = IntOption(p, "match-signup-seconds", 20, ok);
      m.run.hands = IntOption(p, "match-hands", 2, ok);
      m.run.room = p.isSet("match-room");
      std::string pz;
      // The prize table comes from the "pz" attribute of match 1; without one, prizes keep their
      // default.
      if (qts::ReadMatchAttribute(bytes.toStdString(), 1, "pz", pz))
        m.run.prizes = qts::ParseMatchPrizes(pz);
      if (!ok || m.run.hands < 1) {
        std::fprintf(stderr, "qorvane-tableserver: --match-hands needs 1 or more\n");
        return 2;
      }
    }
    // Printed before the "listening" line, so a reader sees the HTTP port and address first.
    o.print("http " + std::to_string(configHttp->Port()) + " " + m.url);
  }
  qts::TableServer server(o);
  // The earlier check keeps port within 0..65535, so the cast cannot wrap.
  if (!server.Listen(static_cast<quint16>(port))) {
    std::fprintf(stderr, "qorvane-tableserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  // Port() reports the port actually bound, which differs from the argument when it was 0.
  o.print("listening " + std::to_string(server.Port()));
  // The event loop serves both the table connections and the HTTP requests until the application
  // quits.
  return app.exec();
}
