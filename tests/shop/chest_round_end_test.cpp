// The chest round's steps belong to their table: leaving mid-flight drops
// them, the plug-in's end still shows the hand's panel, and the show's end
// waits its turn behind a display that holds the frames.
#include <gtest/gtest.h>

#include "platform/lobby_messages.h"
#include "shop/chest_fixture.h"

namespace qv::test {
namespace {

int ContinuesSent(const FakeSocket& socket) {
  int n = 0;
  for (const QByteArray& b : socket.sent)
    if (b.size() > 3 && b[3] == CMD_CONTINUE) ++n;
  return n;
}

TEST(ChestRoundEnd, LeavingMidFlightAndSittingDownAgainRunsNothingOfTheOldRound) {
  ChestTable t;
  t.Chests(0, QStringLiteral("自己"), 300);
  t.shop.PlayBaoXiang();
  t.shop.ImgProp_Click(1);
  t.clock.Advance(60);  // the chest is on its way to the centre
  ASSERT_FALSE(t.shop.Prop_AniOn);
  const size_t calls = t.plugin.calls.size();

  t.lobby.Deliver(kLobbyLeave);
  t.lobby.Deliver(kLobbyLoginPending);
  t.socket.state = sckConnected;
  t.clock.Advance(200);
  t.Dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));
  t.SeatFourPlayers();
  const double gold = t.g().Detail[0].gold;
  const int16_t hands = t.g().juNum;
  t.socket.sent.clear();

  t.clock.Advance(8000);
  EXPECT_TRUE(t.panels.empty()) << "no settlement of the old hand";
  EXPECT_EQ(ContinuesSent(t.socket), 0) << "no ready for it";
  EXPECT_EQ(t.plugin.calls.size(), calls) << "no show of it";
  EXPECT_FALSE(t.shop.Prop_AniOn);
  EXPECT_EQ(t.g().Detail[0].gold, gold);
  EXPECT_EQ(t.g().juNum, hands);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

TEST(ChestRoundEnd, ThePlugInEndingMidFlightStillEndsTheHandOnce) {
  ChestTable t;
  t.Chests(0, QStringLiteral("自己"), 300);
  t.shop.PlayBaoXiang();
  t.shop.ImgProp_Click(1);
  t.clock.Advance(60);
  // A record that shuts the plug-in out (byte 255 is not 0) ends it.
  t.socket.Arrive(UserInfoFrame(8, "dave", QStringLiteral("大卫"), "m10", 300, 7));
  t.clock.Advance(300);
  EXPECT_EQ(t.shop.Prop_GameDllState, -1);
  ASSERT_EQ(t.panels.size(), 1u) << "the hand's panel comes without the props";
  t.clock.Advance(8000);
  EXPECT_EQ(t.panels.size(), 1u);
  EXPECT_FALSE(t.shop.Prop_AniOn);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

TEST(ChestRoundEnd, TheShowsEndWaitsBehindAHoldingDisplayAndBothRun) {
  ChestTable t;
  MainForm& f = t.f;
  // Records that let the plug-in run.
  t.ses.Prop_swicth = 1;
  auto record = [](int seat, const QByteArray& account, const QString& nick, uint64_t gold) {
    QByteArray fr = UserInfoFrame(seat, account, nick, "m2", gold);
    fr[255] = 0;
    return fr;
  };
  // A new seating after a dealer message: the names, and three of the four
  // records.
  t.Dispatch(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
  const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
  for (int i = 0; i < 4; ++i) t.Dispatch(NameFrame(1 << i, names[i]));
  t.Dispatch(record(1, "bob", QStringLiteral("小明"), 1200));
  t.Dispatch(record(2, "carol", QStringLiteral("小红"), 800));
  t.Dispatch(record(15, "alice", QStringLiteral("自己"), 500));
  ASSERT_EQ(t.shop.Prop_GameDllState, 2);
  t.Chests(0, QStringLiteral("自己"), 300);
  t.shop.PlayBaoXiang();
  t.shop.ImgProp_Click(1);
  // The prize lands 2370 ms after the click; the last record's seat draw
  // holds the frames from before then for a second.
  t.clock.Advance(2200);
  t.socket.Arrive(record(8, "dave", QStringLiteral("大卫"), 300));
  for (int ms = 0; ms < 150 && !t.ses.Holding(); ++ms) t.clock.Advance(1);
  ASSERT_TRUE(t.ses.Holding());
  ASSERT_FALSE(f.MJ_Image[0]->isHidden()) << "the seat draw's tiles are up";
  int64_t drawnAt = -1;
  for (int ms = 0; ms < 4000 && t.panels.empty(); ++ms) {
    t.clock.Advance(1);
    if (drawnAt < 0 && f.MJ_Image[0]->isHidden()) drawnAt = t.clock.NowMs();
  }
  ASSERT_GE(drawnAt, 0) << "the seat draw was finished";
  EXPECT_FALSE(f.ZhiNan->isHidden());
  ASSERT_EQ(t.panels.size(), 1u) << "the show's end ran too";
  const int64_t panelAt = std::stoll(t.panels[0].substr(t.panels[0].find('@') + 1));
  EXPECT_GE(panelAt, drawnAt + 1000) << "after the seat draw, a second of its own";
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

}  // namespace
}  // namespace qv::test
