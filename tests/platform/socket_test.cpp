// The real socket against a fake server on loopback.
#include <gtest/gtest.h>

#include "platform/tcp_socket.h"
#include "support/fake_server.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

TEST(TcpSocket, ConnectsSendsReceivesAndSeesThePeerClose) {
  FakeServer server;
  TcpSocket sock;
  QByteArray received;
  int closes = 0;
  // Each arrival drains everything waiting, so received grows by whole deliveries.
  sock.onDataArrival = [&](int n) {
    EXPECT_GT(n, 0);
    received += sock.GetData(sock.BytesWaiting());
  };
  // The peer's close is answered by closing this side, which should bring the state to sckClosed.
  sock.onClose = [&] {
    ++closes;
    sock.Close();
  };
  EXPECT_EQ(sock.State(), sckClosed);
  sock.SetRemote(QStringLiteral("127.0.0.1"), server.Port());
  sock.Connect();
  ASSERT_TRUE(WaitFor([&] { return sock.State() == sckConnected && server.HasClient(); }));

  sock.SendData(ServerFrame(24));
  ASSERT_TRUE(WaitFor([&] { return server.Frames().size() == 1; }));
  EXPECT_EQ(server.FrameIds(), std::vector<int>{24});

  server.Send(ServerFrame(18, 0, 0, {0, 0, 0, 1}));
  // The frame is expected to arrive whole as 272 bytes, with its id 18 at index 3.
  ASSERT_TRUE(WaitFor([&] { return received.size() == 272; }));
  EXPECT_EQ(received[3], 18);

  server.DropClient();
  ASSERT_TRUE(WaitFor([&] { return closes == 1; }));
  EXPECT_EQ(sock.State(), sckClosed);
}

TEST(TcpSocket, OwnCloseFiresNoCloseEvent) {
  FakeServer server;
  TcpSocket sock;
  int closes = 0;
  sock.onClose = [&] { ++closes; };
  sock.SetRemote(QStringLiteral("127.0.0.1"), server.Port());
  sock.Connect();
  ASSERT_TRUE(WaitFor([&] { return sock.State() == sckConnected; }));
  sock.Close();
  EXPECT_EQ(sock.State(), sckClosed);
  // A predicate that never holds just runs events for 50 ms, giving a late close event time to
  // fire.
  WaitFor([] { return false; }, 50);
  EXPECT_EQ(closes, 0);
}

TEST(TcpSocket, RefusedConnectionIsAnErrorState) {
  quint16 port;
  {
    FakeServer probe;
    port = probe.Port();
  }
  TcpSocket sock;
  sock.SetRemote(QStringLiteral("127.0.0.1"), port);
  sock.Connect();
  ASSERT_TRUE(WaitFor([&] { return sock.State() == sckError; }));
  sock.Close();
  EXPECT_EQ(sock.State(), sckClosed);
}

TEST(TcpSocket, BytesNotTakenStayBufferedAndBoundedUntilTaken) {
  FakeServer server;
  TcpSocket sock;
  int arrivals = 0;
  // Taking nothing leaves every byte in the socket, so its buffer bound can be measured.
  sock.onDataArrival = [&](int) { ++arrivals; };  // takes nothing
  sock.SetRemote(QStringLiteral("127.0.0.1"), server.Port());
  sock.Connect();
  ASSERT_TRUE(WaitFor([&] { return sock.State() == sckConnected && server.HasClient(); }));
  // Far more than the client buffers: the rest is held back by TCP.
  const QByteArray sent(2 * 1024 * 1024, 'z');
  server.Send(sent);
  ASSERT_TRUE(WaitFor([&] { return sock.BytesWaiting() > 0; }));
  WaitFor([] { return false; }, 100);
  // Under a quarter of the 2 MiB held shows the socket stops reading once its buffer is full and
  // leaves the rest to TCP flow control.
  EXPECT_LT(sock.BytesWaiting(), sent.size() / 4);
  EXPECT_EQ(sock.GetData(10).size(), 10);
  // Starts with ten 'z' standing for the ten bytes taken just above.
  QByteArray received(10, 'z');
  // Each wait step sleeps a millisecond: large takes keep a loaded machine inside the bound.
  ASSERT_TRUE(WaitFor(
      [&] {
        received += sock.GetData(64 * 1024);
        return received.size() == sent.size();
      },
      30000));
  EXPECT_EQ(received, sent);
  EXPECT_GT(arrivals, 0);
}

TEST(TcpSocket, HighPortsWork) {
  FakeServer server(0);
  ASSERT_GT(server.Port(), 0);
  // Ephemeral ports usually lie above 32767; this checks the conversion path.
  TcpSocket sock;
  sock.SetRemote(QStringLiteral("127.0.0.1"), server.Port());
  // The port must come back as given, even above 32767.
  EXPECT_EQ(sock.RemotePort(), server.Port());
  sock.Connect();
  EXPECT_TRUE(WaitFor([&] { return sock.State() == sckConnected; }));
}

TEST(TcpSocket, ANameIsResolvedAwayFromTheLoop) {
  FakeServer server;
  TcpSocket sock;
  sock.SetRemote(QStringLiteral("localhost"), server.Port());
  sock.Connect();
  // Connect returns while the name is still being looked up instead of blocking.
  EXPECT_EQ(sock.State(), sckResolvingHost) << "the loop goes on while the name is looked up";
  ASSERT_TRUE(WaitFor([&] { return sock.State() == sckConnected && server.HasClient(); }));
  sock.SendData(ServerFrame(24));
  ASSERT_TRUE(WaitFor([&] { return server.Frames().size() == 1; }));
}

TEST(TcpSocket, RemotesThatCannotBeReachedAreErrors) {
  const struct {
    const char* host;
    int port;
  } cases[] = {{"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"", 4000}, {"::1", 1}};
  for (const auto& k : cases) {
    TcpSocket sock;
    sock.SetRemote(QString::fromLatin1(k.host), k.port);
    sock.Connect();
    // The longer 10 s limit leaves room for failures that are reported only after a lookup or a
    // refusal.
    EXPECT_TRUE(WaitFor([&] { return sock.State() == sckError; }, 10000))
        << k.host << ":" << k.port;
  }
}

TEST(TcpSocket, ClosedOrDestroyedWhileResolvingIsQuiet) {
  FakeServer server;
  int closes = 0;
  {
    // Destroyed mid-lookup: a lookup finishing later must neither connect nor touch the freed
    // socket.
    TcpSocket gone;
    gone.SetRemote(QStringLiteral("localhost"), server.Port());
    gone.Connect();
  }
  TcpSocket sock;
  sock.onClose = [&] { ++closes; };
  sock.SetRemote(QStringLiteral("localhost"), server.Port());
  sock.Connect();
  // Closing during the lookup must leave the socket closed with no connection made and no close
  // event, as the checks below require.
  sock.Close();
  WaitFor([] { return false; }, 200);
  EXPECT_EQ(sock.State(), sckClosed);
  EXPECT_FALSE(server.HasClient());
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace qv::test
