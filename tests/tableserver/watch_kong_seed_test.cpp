// The seed tests/e2e/watch_test.py's "mid-hand-kong" case plays: in the
// session's only hand a bot kongs and draws its replacement from the wall's
// tail, and a spectator who joins after the next discard is told of that draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "fake_scheduler.h"
#include "protocol/received_restore.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;

// The seed tests/e2e/watch_test.py passes to the table server for the case.
constexpr uint32_t kKongJoinSeed = 18;

bool IsKong(const Frame& f) {
  return f[3] == CMD_OPERATE && (f[9] == OP_GANG || f[9] == OP_ANGANG || f[9] == OP_BUGANG);
}

struct OneHand {
  test::FakeScheduler sched;
  test::SimClient sim;
  std::unique_ptr<Table> table;
  std::vector<Frame> watched;

  explicit OneHand(uint32_t seed) {
    TableOptions o;
    o.seed = seed;
    o.thinkMs = 300;
    o.turnSeconds = 3;
    o.startDelayMs = 500;
    o.nextHandDelayMs = 0;
    o.hands = 1;
    table = std::make_unique<Table>(
        o, sched,
        Table::Output{[this](const Frame& f) {
                        for (const Frame& a : sim.Take(f))
                          sched.After(5, [this, a]() { table->OnClientFrame(a); });
                      },
                      []() {}});
    sched.After(5, [this]() { table->OnClientFrame(sim.Login()); });
  }
  // Runs until the player has been sent a kong, a draw after it and a
  // discard after that; false when the hand ends first.
  bool RunToTheDiscardAfterAKong() {
    for (int i = 0; i < 100000; ++i) {
      const auto& got = sim.received;
      const auto kong = std::find_if(got.begin(), got.end(), IsKong);
      const auto draw =
          std::find_if(kong, got.end(), [](const Frame& f) { return f[3] == CMD_DRAW; });
      const auto discard =
          std::find_if(draw, got.end(), [](const Frame& f) { return f[3] == CMD_DISCARD; });
      if (discard != got.end()) return true;
      if (table->Ended() || sched.Pending() == 0) return false;
      sched.Advance(10);
    }
    return false;
  }
};

TEST(WatchKongSeed, ASpectatorJoiningAfterAKongIsToldOfTheReplacementDraw) {
  OneHand h(kKongJoinSeed);
  ASSERT_TRUE(h.RunToTheDiscardAfterAKong());
  ASSERT_TRUE(h.table->Watchable());
  h.table->AddSpectator({[&h](const Frame& f) { h.watched.push_back(f); }, []() {}});
  ASSERT_GE(h.watched.size(), 14u);
  int held = 0, lying = 0;
  for (size_t k = 10; k < 14; ++k) {
    const msg::TableRestore m = msg::TableRestore::Decode(ToProtocol(h.watched[k]));
    ASSERT_EQ(m.head.id, CMD_WALL);
    EXPECT_GE(m.tailCount(), 1);
    EXPECT_EQ(m.headCount(), h.table->CurrentGame()->TakenFromHead());
    held += static_cast<int>(m.Concealed().size() + m.Exposed().size());
    lying += m.discards();
  }
  // Every tile taken from the wall is in a hand, a meld or a discard row.
  EXPECT_EQ(held + lying,
            h.table->CurrentGame()->TakenFromHead() + h.table->CurrentGame()->TakenFromTail());
  EXPECT_TRUE(h.sched.RunAll());
  EXPECT_EQ(h.sim.problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace qts
