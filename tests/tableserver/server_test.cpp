// The server on a real socket: a whole hand over TCP, broken input, and a
// reconnect on a new connection. The server's own timing is set to zero; the
// test only waits for the event loop to carry the bytes.
#include "server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "sim_client.h"

namespace qts {
namespace {

using namespace qv;

// Qt sockets and timers need one QCoreApplication per process. The function-local static creates
// it on the first call and never deletes it. argc and argv are static because Qt requires them to
// stay valid for the application's whole life.
void EnsureApp() {
  static int argc = 1;
  static char name[] = "test_tableserver";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
}

// Polls pred and runs the event loop in 5 ms slices between checks, so socket signals and server
// timers fire while the test waits. Returns false once ms have passed without pred holding.
bool WaitFor(const std::function<bool()>& pred, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > ms) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// Zero delays let a whole hand run as fast as the bytes travel. The fixed seed makes the deal
// repeat. Every line the server prints is captured for Printed.
struct Rig {
  std::vector<std::string> lines;
  std::unique_ptr<TableServer> server;
  explicit Rig(int hands = 1, bool spectators = false,
               const std::function<void(ServerOptions&)>& more = {}) {
    EnsureApp();
    ServerOptions o;
    o.spectators = spectators;
    o.table.seed = 11;
    o.table.thinkMs = 0;
    o.table.startDelayMs = 0;
    o.table.nextHandDelayMs = 0;
    o.table.hands = hands;
    o.print = [this](const std::string& l) { lines.push_back(l); };
    // Runs after the defaults, so a test can override any of them.
    if (more) more(o);
    server = std::make_unique<TableServer>(o);
    // Port 0 lets the system pick a free port; tests read it back through Port().
    EXPECT_TRUE(server->Listen(0));
  }
  bool Printed(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// A connection driven by the stand-in client.
struct Player {
  QTcpSocket sock;
  test::SimClient sim;
  QByteArray pending;
  bool closed = false;
  explicit Player(quint16 port) {
    QObject::connect(&sock, &QTcpSocket::readyRead, [this]() { Read(); });
    QObject::connect(&sock, &QTcpSocket::disconnected, [this]() { closed = true; });
    sock.connectToHost("127.0.0.1", port);
    EXPECT_TRUE(sock.waitForConnected(5000));
  }
  void Write(const Frame& f) {
    sock.write(reinterpret_cast<const char*>(f.data()), static_cast<qint64>(f.size()));
  }
  void Read() {
    pending += sock.readAll();
    while (pending.size() >= static_cast<qsizetype>(sizeof(Frame))) {
      Frame f;
      std::copy_n(reinterpret_cast<const uint8_t*>(pending.constData()), f.size(), f.begin());
      pending.remove(0, static_cast<qsizetype>(f.size()));
      for (const Frame& a : sim.Take(f)) Write(a);
    }
  }
  // Byte 3 holds a frame's id.
  bool Got(int id) const {
    return std::any_of(sim.received.begin(), sim.received.end(),
                       [id](const Frame& f) { return f[3] == id; });
  }
};

// The default client answers every offer, so the single hand plays through to CMD_OTHER_EXIT.
// After the socket closes, the server must report the disconnect, and no frame may have been
// refused along the way.
TEST(Server, PlaysAHandOverTcpAndHangsUpAfterTheEnd) {
  Rig rig;
  Player p(rig.server->Port());
  p.Write(p.sim.Login());
  ASSERT_TRUE(WaitFor([&] { return p.Got(CMD_OTHER_EXIT); })) << rig.lines.size();
  EXPECT_EQ(p.sim.problems, std::vector<std::string>{});
  EXPECT_EQ(p.sim.settles, 4);
  EXPECT_EQ(p.sim.results, 4);
  p.sock.disconnectFromHost();
  EXPECT_TRUE(WaitFor([&] { return rig.Printed("disconnected"); }));
  EXPECT_EQ(
      std::count_if(rig.lines.begin(), rig.lines.end(),
                    [](const std::string& l) { return l.find("refused") != std::string::npos; }),
      0);
}

// 100 bytes are less than one frame, so the server can only discard them when the connection
// closes. The second connection sends an unknown id and a discard before logging in. Both must be
// refused with no reply, and the same socket must still log in afterwards, with byte 15 of the
// login reply set to 1.
TEST(Server, ShortFramesAndStrayIdsAreRefusedWithoutHarm) {
  Rig rig;
  {
    Player p(rig.server->Port());
    p.sock.write(QByteArray(100, '\x07'));
    p.sock.flush();
    p.sock.disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return rig.Printed("dropped 100 bytes of an incomplete frame"); }));
  }
  Player p(rig.server->Port());
  p.Write(NewFrame(99));
  p.Write(NewFrame(CMD_DISCARD));
  ASSERT_TRUE(WaitFor([&] { return rig.Printed("refused id=2 before a login"); }));
  EXPECT_TRUE(rig.Printed("refused id=99 before a login"));
  EXPECT_TRUE(p.sim.received.empty());
  // The same connection still logs in.
  p.Write(p.sim.Login());
  ASSERT_TRUE(WaitFor([&] { return p.Got(CMD_USER_INFO); }));
  EXPECT_EQ(p.sim.received[0][3], CMD_LOGIN);
  EXPECT_EQ(p.sim.received[0][15], 1);
}

// Both settings run against a fresh server. The watcher logs in while the player's hand is
// stalled. With spectators on, the watcher's fourteenth frame carries CMD_WALL, the id the restore
// frame uses, and no table is opened for it. With spectators off, it gets a table of its own and
// no restore frame.
TEST(Server, ASecondLoginWatchesThePlayersTableOnlyWithSpectatorsOn) {
  for (bool on : {true, false}) {
    Rig rig(0, on);
    Player p(rig.server->Port());
    p.sim.answer = false;  // the hand waits at the player's first offer
    p.Write(p.sim.Login());
    ASSERT_TRUE(WaitFor([&] { return p.Got(CMD_OFFER); })) << on;
    Player w(rig.server->Port());
    w.sim = test::SimClient("watcher");
    w.sim.answer = false;
    w.Write(w.sim.Login());
    ASSERT_TRUE(WaitFor([&] { return p.Got(CMD_USER_INFO) && w.sim.received.size() >= 9; })) << on;
    if (on) {
      ASSERT_TRUE(WaitFor([&] { return w.sim.received.size() >= 14; }));
      EXPECT_EQ(w.sim.received[13][3], CMD_WALL);
      EXPECT_TRUE(rig.Printed("spectator watcher watches user"));
      EXPECT_FALSE(rig.Printed("table: login watcher"));
    } else {
      EXPECT_TRUE(WaitFor([&] { return rig.Printed("table: login watcher"); }));
      EXPECT_FALSE(w.Got(CMD_WALL));
    }
  }
}

// handStart is the eleventh frame, the hand start notice. Its bytes 268 to 271 carry the reconnect
// id. A stranger sending the right name with id 999 gets a reply with byte 15 at 0 and is hung up
// on. Copying handStart's tail into the new frame brings the real id over, and that reconnect is
// accepted.
TEST(Server, AReconnectFindsItsTable) {
  Rig rig(0);
  Frame handStart{};
  {
    Player p(rig.server->Port());
    p.sim.answer = false;
    p.Write(p.sim.Login());
    ASSERT_TRUE(WaitFor([&] {
      return p.sim.ownSeat >= 0 && !p.sim.received.empty() && p.sim.received.back()[3] == CMD_OFFER;
    }));
    handStart = p.sim.received[10];
    ASSERT_EQ(handStart[3], CMD_CONTINUE);
    p.sock.disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return rig.Printed("table: connection lost"); }));
  }
  {
    Player stranger(rig.server->Port());
    Frame rc = NewFrame(CMD_RECONNECT);
    PutText(rc, 16, 16, "user");
    PutLE(rc, 268, 4, 999);
    stranger.Write(rc);
    ASSERT_TRUE(WaitFor([&] { return stranger.closed; }));
    ASSERT_EQ(stranger.sim.received.size(), 1u);
    EXPECT_EQ(stranger.sim.received[0][3], CMD_RECONNECT_REPLY);
    EXPECT_EQ(stranger.sim.received[0][15], 0);
  }
  Player back(rig.server->Port());
  Frame rc = NewFrame(CMD_RECONNECT);
  PutText(rc, 16, 16, "user");
  std::copy(handStart.begin() + 268, handStart.end(), rc.begin() + 268);
  back.Write(rc);
  ASSERT_TRUE(WaitFor([&] { return !back.sim.received.empty(); }));
  EXPECT_EQ(back.sim.received[0][3], CMD_RECONNECT_REPLY);
  EXPECT_EQ(back.sim.received[0][15], 1);
  EXPECT_TRUE(rig.Printed("table: reconnected user"));
}

// With a match run the first table holds its deal for the run's start; the
// player who leaves and logs in again is dealt at once.
TEST(Server, WithAMatchRunTheLoginAfterLeavingIsDealtAtOnce) {
  Rig rig(0, false, [](ServerOptions& o) {
    o.table.match.enabled = true;
    o.table.match.url = "http://127.0.0.1:1/match_demo.xml";
    o.table.match.md5Hex = "0123456789abcdef0123456789abcdef";
    o.table.match.ids = {101, 102};
    o.table.match.now = [] { return int64_t{1800000000}; };
    o.table.match.run.enabled = true;
    o.table.match.run.signupSeconds = 600;
  });
  {
    Player first(rig.server->Port());
    first.Write(first.sim.Login());
    ASSERT_TRUE(WaitFor([&] { return first.Got(CMD_MATCH_CONFIG) && first.sim.ownSeat >= 0; }));
    // The predicate never holds, so this just gives the server 300 ms in which it must not deal.
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(first.Got(CMD_CONTINUE)) << "no hand before the run's start";
    // A continue frame from the player's seat with v3 at 0 is the leave request. The server closes
    // this connection in answer.
    Frame leave = NewFrame(CMD_CONTINUE, 1 << first.sim.ownSeat);
    SetValue(leave, 3, 0);
    first.Write(leave);
    ASSERT_TRUE(WaitFor([&] { return first.closed; }));
  }
  Player again(rig.server->Port());
  again.sim.answer = false;
  again.Write(again.sim.Login());
  ASSERT_TRUE(WaitFor([&] { return again.Got(CMD_CONTINUE); }, 3000))
      << "the player entering again is not dealt";
  EXPECT_TRUE(again.Got(CMD_MATCH_CONFIG)) << "the matches are still announced";
}

}  // namespace
}  // namespace qts
