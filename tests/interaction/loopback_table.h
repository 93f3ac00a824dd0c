#pragma once
// A client on a real socket against the loopback fake server: frames go from
// the server over TCP into the receive ring and reach the dispatcher on the
// main loop's tick (the fake clock's 50 ms), and what the client sends arrives
// at the server. The main window is on screen for real mouse clicks.
#include <QByteArray>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tcp_socket.h"
#include "support/fake_server.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {

struct LoopbackTable {
  FakeServer server;
  FakeClock clock;
  TcpSocket socket;
  FakeLobby lobby;
  FakeDialogs dialogs;
  FakeEnder ender;
  FakeScreen screen;
  FakeInstance instance;
  FakeRandom random;
  FakeShellOpen shell;
  FakeHttpGet http;
  FakePageHosts pages;
  QTemporaryDir appDir;
  std::unique_ptr<Client> client;

  // Starts the client on the server's port and answers its login.
  explicit LoopbackTable(QSize screenSize = QSize(1280, 1024));
  ~LoopbackTable();
  Client& c() { return *client; }
  Session& s() { return client->session; }
  GameState& g() { return client->game; }
  MainForm& f() { return *client->mainForm; }

  // One tick of the main loop, with the socket's events let in first.
  void Tick();
  // Ticks until the fake clock reads at least ms.
  void TickUntil(int64_t ms);
  // The server sends the frame; the main loop reads and dispatches it and
  // waits out the holds its display made. Returns the time of its dispatch.
  int64_t Deliver(const QByteArray& frame);
  template <typename Message>
  int64_t DeliverMessage(const Message& m) {
    return Deliver(BuildFrame(m));
  }
  // Frames the server has received with this id, oldest first; waits (ticking)
  // until at least `atLeast` are there, or gives up after a few seconds.
  std::vector<QByteArray> Received(int id, std::size_t atLeast = 0);

  // A real left click on a control of the main window.
  static void Click(QWidget* w);
  // Names for seat bits 1, 2, 4, 8 (own account "alice" at seat bit 4),
  // then the four user records.
  void SeatFourPlayers();
};

}  // namespace qv::test
