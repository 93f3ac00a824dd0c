/*
 * Runs a real client against the fake server over a loopback socket, with a clock stepped by hand.
 * The constructor wires the fakes into the client's services, starts the client on the server's
 * port, answers its login, and ticks until reconnection is allowed. Tick lets socket events in
 * around each 50 ms clock step. Deliver and Received synchronise on the session's receive-ring and
 * send-queue counts, so each test step sees its frame fully handled.
 */
#include "interaction/loopback_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "desk/main_form.h"
#include "support/table_fixture.h"

namespace qv::test {

LoopbackTable::LoopbackTable(QSize screenSize) {
  screen.size = screenSize;
  // The server answers only a login frame, which it recognises by the command byte at offset 3.
  // Every other frame it receives gets no reply.
  server.onFrame = [this](const QByteArray& frame) {
    if (static_cast<uint8_t>(frame[3]) == CMD_LOGIN)
      server.Send(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
  };
  Services svc{&clock,  &socket,   &lobby,  &dialogs,     &ender,
               &screen, &instance, &random, appDir.path()};
  svc.shell = &shell;
  svc.http = &http;
  client = std::make_unique<Client>(svc);
  client->mainForm->WebBrowser1->SetHosts(&pages);
  client->mainForm->WebBrowser2->SetHosts(&pages);
  lobby.AddWindow(QStringLiteral("Vundo山庄"));
  client->Start(
      QStringLiteral("alice$pw$127.0.0.1$%1$R$0$$0$$$0$Vundo山庄$$0$0$").arg(server.Port()));
  // At most 200 rounds. Each waits up to 20 ms of real time for the login flag or for bytes in the
  // ring, then ticks so the dispatcher can consume them.
  for (int i = 0; i < 200 && !g().g_bCanRecon && !ender.ended; ++i) {
    WaitFor([&] { return g().g_bCanRecon || s().RecvWaiting() > 0; }, 20);
    Tick();
  }
  EXPECT_TRUE(g().g_bCanRecon) << "no login reply";
  f().show();
  QApplication::setActiveWindow(&f());
}

// Releases the client explicitly, which happens before any of the fakes it was given is destroyed.
LoopbackTable::~LoopbackTable() { client.reset(); }

void LoopbackTable::Tick() {
  // Events are processed on both sides of the clock step. Socket data that arrived before the step
  // and timers that the step fires are then both handled within one tick.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  clock.Advance(50);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void LoopbackTable::TickUntil(int64_t ms) {
  while (clock.NowMs() < ms && !ender.ended) Tick();
}

int64_t LoopbackTable::Deliver(const QByteArray& frame) {
  // The ring must start empty, so the dispatch time measured below belongs to this frame alone.
  EXPECT_EQ(s().RecvWaiting(), 0) << "a frame before this one is still unread";
  server.Send(frame);
  // Waits until the whole frame is in the ring before ticking, so the dispatcher never sees part
  // of it.
  if (!WaitFor([&] { return s().RecvWaiting() >= frame.size(); })) {
    ADD_FAILURE() << "the frame did not reach the receive ring";
    return -1;
  }
  int64_t at = -1;
  // The first tick that leaves the ring empty gives the dispatch time on the fake clock. The limit
  // of 400 ticks is 20 s of fake time.
  for (int i = 0; i < 400 && !ender.ended; ++i) {
    Tick();
    if (s().RecvWaiting() == 0) {
      at = clock.NowMs();
      break;
    }
  }
  EXPECT_GE(at, 0) << "the frame was not read";
  // Keeps ticking while the session reports a hold, so any display pauses this frame started end
  // before the next Deliver.
  for (int i = 0; i < 400 && s().Holding() && !ender.ended; ++i) Tick();
  EXPECT_FALSE(ender.ended) << ender.reason;
  return at;
}

std::vector<QByteArray> LoopbackTable::Received(int id, std::size_t atLeast) {
  auto matching = [&] {
    std::vector<QByteArray> out;
    for (const QByteArray& f : server.Frames())
      if (static_cast<uint8_t>(f[3]) == id) out.push_back(f);
    return out;
  };
  auto enough = [&] { return matching().size() >= atLeast; };
  // When nothing is left to send, waits up to 200 ms of real time for the server to catch up.
  // Otherwise it ticks so the client flushes its send queue. The 40 rounds bound the whole wait.
  for (int i = 0; i < 40 && !enough(); ++i) {
    if (s().SendWaiting() == 0 && WaitFor(enough, 200)) break;
    Tick();
  }
  return matching();
}

void LoopbackTable::Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

void LoopbackTable::SeatFourPlayers() {
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) Deliver(NameFrame(1 << i, names[i]));
  Deliver(UserInfoFrame(1, "bob", QStringLiteral("小明"), "m2", 1200, 1));
  Deliver(UserInfoFrame(2, "carol", QStringLiteral("小红"), "w3", 800, 0, 0));
  Deliver(UserInfoFrame(15, "alice", QStringLiteral("自己"), "m1", 500));
  Deliver(UserInfoFrame(8, "dave", QStringLiteral("大卫"), "m10", 300, 7));
}

}  // namespace qv::test
