// A spectator beside the player, on a fake clock: what it gets when it joins
// mid-hand or before the first hand, what it follows afterwards, and what the
// table makes of frames it sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fake_scheduler.h"
#include "protocol/received_restore.h"
#include "restore.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;

// Bots of this seed peng and kong early (see melds_seed_test.cpp).
constexpr uint32_t kMeldingSeed = 18;

struct Rig {
  test::FakeScheduler sched;
  test::SimClient sim;
  std::vector<std::string> logs;
  std::vector<Frame> watched;  // what the spectator got
  size_t playerFramesAtJoin = 0;
  std::unique_ptr<Table> table;
  int spectator = 0;

  Rig(int startDelayMs, int hands) {
    TableOptions o;
    o.seed = kMeldingSeed;
    o.thinkMs = 150;
    o.turnSeconds = 3;
    o.startDelayMs = startDelayMs;
    o.nextHandDelayMs = 0;
    o.hands = hands;
    o.log = [this](const std::string& l) { logs.push_back(l); };
    table = std::make_unique<Table>(o, sched,
                                    Table::Output{[this](const Frame& f) {
                                                    for (const Frame& a : sim.Take(f)) ToServer(a);
                                                  },
                                                  []() {}});
    ToServer(sim.Login());
  }
  void ToServer(const Frame& f) {
    sched.After(5, [this, f]() { table->OnClientFrame(f); });
  }
  void Join() {
    playerFramesAtJoin = sim.received.size();
    spectator = table->AddSpectator({[this](const Frame& f) { watched.push_back(f); }, []() {}});
  }
  template <class Pred>
  bool RunUntil(Pred pred) {
    for (int i = 0; i < 100000 && !pred(); ++i) sched.Advance(10);
    return pred();
  }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
};

std::vector<int> Ids(const std::vector<Frame>& frames, size_t from, size_t to) {
  std::vector<int> ids;
  for (size_t k = from; k < to && k < frames.size(); ++k) ids.push_back(frames[k][3]);
  return ids;
}

bool IsMeld(const Frame& f) {
  return f[3] == CMD_OPERATE && (f[9] == OP_PENG || f[9] == OP_GANG || f[9] == OP_ANGANG);
}

TEST(Watch, JoiningMidHandRestoresEverySeatThenFollowsWithoutOffers) {
  Rig r(0, 3);
  ASSERT_TRUE(r.RunUntil(
      [&]() { return std::any_of(r.sim.received.begin(), r.sim.received.end(), IsMeld); }));
  ASSERT_TRUE(r.table->Watchable());
  r.Join();

  const std::vector<int> opening = {18, 3, 3, 3, 3, 41, 20, 20, 20, 20, 40, 40, 40, 40};
  ASSERT_GE(r.watched.size(), opening.size());
  EXPECT_EQ(Ids(r.watched, 0, opening.size()), opening);
  EXPECT_EQ(r.watched[0][15], 1);  // an accepted login
  const int own = r.sim.ownSeat;
  int bits = 0;
  int exposed = 0;
  for (int i = 0; i < 4; ++i) {
    // Records carry plain seat bits: none is marked as the spectator's own.
    EXPECT_EQ(r.watched[6 + i][6], 1 << i);
    const msg::TableRestore m = msg::TableRestore::Decode(ToProtocol(r.watched[10 + i]));
    const int bit = m.head.seat & 0x0F;
    const int seat = bit == 1 ? 0 : bit == 2 ? 1 : bit == 4 ? 2 : 3;
    bits |= bit;
    // The player's own seat first; each seat holds what the player's client counts for it.
    if (i == 0) {
      EXPECT_EQ(seat, own);
    }
    EXPECT_EQ(static_cast<int>(m.Concealed().size()), r.sim.handNum[seat]) << "seat " << seat;
    exposed += static_cast<int>(m.Exposed().size());
    EXPECT_EQ(m.headCount(), r.table->CurrentGame()->TakenFromHead());
  }
  EXPECT_EQ(bits, 0xF);
  EXPECT_GE(exposed, 3);  // the meld that was waited for
  EXPECT_EQ(r.watched[5][6] & 0x0F, 1 << r.table->CurrentGame()->Dealer());

  ASSERT_TRUE(r.sched.RunAll());
  EXPECT_EQ(r.sim.problems, std::vector<std::string>{});
  // From the join on, the player's traffic less the offers, in the same order
  // and bytes: a stood discard takes down a stood tile on both sides of the
  // next deal, as the players are told.
  std::vector<Frame> expected;
  bool dealSeen = false;
  int stoodDiscardsBefore = 0, stoodDiscardsAfter = 0;
  for (size_t k = r.playerFramesAtJoin; k < r.sim.received.size(); ++k) {
    const Frame& f = r.sim.received[k];
    if (f[3] == CMD_OFFER) continue;
    dealSeen = dealSeen || f[3] == CMD_DEAL;
    if (f[3] == CMD_DISCARD && f[17] != 0) ++(dealSeen ? stoodDiscardsAfter : stoodDiscardsBefore);
    expected.push_back(f);
  }
  // The seed plays stood discards on both sides of the next deal.
  EXPECT_GT(stoodDiscardsBefore, 0);
  EXPECT_GT(stoodDiscardsAfter, 0);
  const std::vector<Frame> after(r.watched.begin() + opening.size(), r.watched.end());
  EXPECT_EQ(after, expected);
  const std::vector<int> ids = Ids(after, 0, after.size());
  EXPECT_EQ(std::count(ids.begin(), ids.end(), CMD_OFFER), 0);
  EXPECT_GE(std::count(ids.begin(), ids.end(), CMD_DISCARD), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), CMD_RESULT) % 4, 0);
  EXPECT_GE(std::count(ids.begin(), ids.end(), CMD_SETTLE), 4);
}

TEST(Watch, JoiningBeforeTheFirstHandGetsTheSeatingOnlyThenTheWholeHand) {
  Rig r(2000, 1);
  r.sched.Advance(100);
  ASSERT_TRUE(r.table->Watchable());
  ASSERT_EQ(r.table->CurrentGame(), nullptr);
  r.Join();
  EXPECT_EQ(Ids(r.watched, 0, r.watched.size()),
            (std::vector<int>{18, 3, 3, 3, 3, 20, 20, 20, 20}));
  ASSERT_TRUE(r.sched.RunAll());
  const std::vector<int> ids = Ids(r.watched, 9, r.watched.size());
  const std::vector<int> start = {16, 41, 4, 1, 5, 5, 5, 5, 5, 14};
  ASSERT_GE(ids.size(), start.size());
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + start.size()), start);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), CMD_OFFER), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), CMD_WALL), 0);
}

TEST(Watch, OnlyKeepAlivesPassUnlogged) {
  Rig r(0, 1);
  r.sched.Advance(100);
  r.Join();
  const size_t before = r.logs.size();
  Frame keepAlive = NewFrame(CMD_KEEPALIVE);
  r.table->OnSpectatorFrame(r.spectator, keepAlive);
  EXPECT_EQ(r.logs.size(), before);
  for (int id : {CMD_DISCARD, CMD_OPERATE, CMD_CONTINUE}) {
    r.table->OnSpectatorFrame(r.spectator, NewFrame(id));
    EXPECT_TRUE(r.Logged("spectator sent id " + std::to_string(id))) << id;
  }
  // The spectator's frames never reach the play: the hand goes on for the player alone.
  EXPECT_TRUE(r.table->Watchable());
  r.table->RemoveSpectator(r.spectator);
  const size_t got = r.watched.size();
  ASSERT_TRUE(r.sched.RunAll());
  EXPECT_EQ(r.watched.size(), got);
  EXPECT_EQ(r.sim.problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace qts
