#include <gtest/gtest.h>

#include <random>

#include "support/fakes.h"
#include "support/frame_builders.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();

  void SetUp() override {
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    s.LobbyCaption = QStringLiteral("Vundo山庄");
  }
  // Reads one frame off the ring and dispatches it, as the main loop does.
  void Dispatch(const QByteArray& frame) {
    fx.socket.Arrive(frame);
    fx.c().AtBoundary([&] {
      s.ReadRecvBuff();
      fx.c().conductor.ProcessRecvMsg(s.Rinfo);
    });
  }
};

TEST_F(DispatcherTest, SequenceBytesAreTakenBeforeHandlingExceptReconnectAndMatch) {
  const struct {
    int id;
    bool taken;
  } cases[] = {{0, true},   {8, true},   {100, true}, {255, true}, {24, true},
               {29, false}, {71, false}, {72, false}, {99, false}};
  uint8_t n = 1;
  for (const auto& k : cases) {
    const uint8_t before = s.CurSeqNum[0];
    QByteArray fr = ServerFrame(k.id);
    PutSeq(fr, n, 0);
    fr[15] = 1;  // a reconnect reply that accepts, so the client goes on
    Dispatch(fr);
    EXPECT_EQ(s.CurSeqNum[0], k.taken ? n : before) << k.id;
    ++n;
  }
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

TEST_F(DispatcherTest, PropsIdsAreDroppedWhileThePluginIsOff) {
  for (int id : {44, 45, 46, 0, 200}) Dispatch(ServerFrame(id));
  EXPECT_FALSE(fx.c().shop.Prop_ScoreMsg);
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(DispatcherTest, EndsForcedByAnErrorCarryTheErrorStatus) {
  // The lobby tells a crash from a normal end by the exit status.
  {
    ClientFixture local;
    local.c().AtBoundary([] { throw RunTimeError(ErrNo::Overflow, "overflow"); });
    EXPECT_TRUE(local.ender.ended);
    EXPECT_EQ(local.ender.status, EndStatus::Error) << local.ender.reason;
  }
  {
    // A message that takes the dispatcher's trap.
    ClientFixture local;
    local.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    local.s().LobbyCaption = QStringLiteral("Vundo山庄");
    // Stood tiles for a seat that holds no tiles.
    QByteArray stood = ServerFrame(CMD_TESK_CARD, 2);
    stood[16] = 5;
    local.socket.Arrive(stood);
    local.c().AtBoundary([&] {
      local.s().ReadRecvBuff();
      local.c().conductor.ProcessRecvMsg(local.s().Rinfo);
    });
    EXPECT_TRUE(local.ender.ended);
    EXPECT_EQ(local.ender.status, EndStatus::Error) << local.ender.reason;
  }
}

TEST_F(DispatcherTest, RandomFramesNeverMisbehave) {
  // Any byte values: a frame either is handled or takes the trap (restore the
  // lobby and end); the sanitizers catch anything undefined on the way.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    ClientFixture local;
    local.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    local.s().LobbyCaption = QStringLiteral("Vundo山庄");
    QByteArray fr(272, '\0');
    for (auto& b : fr) b = static_cast<char>(byte(rng));
    // Keep the session-end message out: it blocks for two seconds by design.
    if (static_cast<uint8_t>(fr[3]) == CMD_OTHER_EXIT) fr[3] = 0;
    local.socket.Arrive(fr);
    local.c().AtBoundary([&] {
      local.s().ReadRecvBuff();
      local.c().conductor.ProcessRecvMsg(local.s().Rinfo);
    });
    // Ending is fine when a refused login or reconnect asks for it, or when
    // the trap caught an error; every way out restores the lobby first.
    if (local.ender.ended) {
      EXPECT_FALSE(local.lobby.restored.empty()) << local.ender.reason;
    }
  }
}

TEST_F(DispatcherTest, ResetTurnDisplayClearsTheTurn) {
  g.canOutCard = true;
  g.TurnCountOn = true;
  g.CountDownDef = 7;
  fx.c().media.InitImageRes();
  fx.c().table.ResetTurnDisplay();
  EXPECT_FALSE(g.canOutCard);
  EXPECT_FALSE(g.TurnCountOn);
  EXPECT_EQ(g.CountDownNum, 7);
}

}  // namespace
}  // namespace qv::test
