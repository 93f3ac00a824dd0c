// The reconnect over a real socket against the loopback fake server.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/tcp_socket.h"
#include "support/fake_server.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// A Client on fake services except for the socket, which is real.
struct LoopbackClient {
  FakeClock clock;
  TcpSocket socket;
  FakeLobby lobby;
  FakeDialogs dialogs;
  FakeEnder ender;
  FakeScreen screen;
  FakeInstance instance;
  FakeRandom random;
  QTemporaryDir appDir;
  std::unique_ptr<Client> client;

  LoopbackClient() {
    Services svc{&clock,  &socket,   &lobby,  &dialogs,     &ender,
                 &screen, &instance, &random, appDir.path()};
    client = std::make_unique<Client>(svc);
  }
  Session& s() { return client->session; }
  GameState& g() { return client->game; }

  // Lets socket events in and moves the fake clock a main-loop tick at a time
  // until pred holds; gives up after a few real seconds of no progress.
  bool RunUntil(const std::function<bool()>& pred) {
    return WaitFor([&] {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      clock.Advance(50);
      return pred();
    });
  }
};

TEST(ReconnectLoopback, AConnectionLostMidFrameIsReconnectedAndAnswered) {
  FakeServer server;
  server.acceptLogin = true;
  server.onFrame = [&](const QByteArray& frame) {
    if (static_cast<uint8_t>(frame[3]) == CMD_RECONNECT)
      server.Send(ServerFrame(CMD_RECONNECT_REPLY, 0, 0, {0, 0, 0, 1}));
  };
  LoopbackClient lc;
  lc.lobby.AddWindow(QStringLiteral("Vundo山庄"));
  lc.client->Start(
      QStringLiteral("alice$pw$127.0.0.1$%1$R$0$$0$$$0$Vundo山庄$$0$0$").arg(server.Port()));
  ASSERT_FALSE(lc.ender.ended) << lc.ender.reason;
  ASSERT_TRUE(lc.RunUntil([&] { return lc.g().g_bCanRecon; })) << "no login reply";

  // The server dies after the first 100 bytes of a frame.
  server.Send(ServerFrame(CMD_DRAW).left(100));
  ASSERT_TRUE(lc.RunUntil([&] { return lc.s().RecvWaiting() == 100; }));
  server.DropClient();

  // Keep-alives may go out meanwhile; the logins are what counts.
  auto logins = [&] {
    std::vector<int> ids;
    for (int id : server.FrameIds())
      if (id == CMD_LOGIN || id == CMD_RECONNECT) ids.push_back(id);
    return ids;
  };
  ASSERT_TRUE(lc.RunUntil([&] { return logins().size() == 2; })) << "no reconnect frame";
  EXPECT_EQ(logins(), (std::vector<int>{CMD_LOGIN, CMD_RECONNECT}));
  ASSERT_TRUE(lc.RunUntil([&] { return lc.g().Reconnected; })) << "reconnect reply not read";
  EXPECT_TRUE(lc.g().TableEnabled);
  EXPECT_EQ(lc.s().RecvWaiting(), 0);
  EXPECT_FALSE(lc.ender.ended) << lc.ender.reason;
}

}  // namespace
}  // namespace qv::test
