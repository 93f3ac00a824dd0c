// The seed the end-to-end session test plays: within its first three hands a
// bot declares a concealed kong, which the client must follow to the end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_scheduler.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;

// The seed tests/e2e/melds_session_test.py passes to the table server.
constexpr uint32_t kMeldsSessionSeed = 18;

// Bot operations (message 7) of each kind in a session of three hands.
std::map<int, int> BotOperations(uint32_t seed) {
  TableOptions o;
  o.seed = seed;
  o.thinkMs = 150;
  o.turnSeconds = 3;
  o.startDelayMs = 500;
  o.nextHandDelayMs = 0;
  o.hands = 3;
  test::FakeScheduler sched;
  test::SimClient sim;
  std::unique_ptr<Table> table;
  table = std::make_unique<Table>(
      o, sched,
      Table::Output{[&](const Frame& f) {
                      for (const Frame& a : sim.Take(f))
                        sched.After(5, [&table, a]() { table->OnClientFrame(a); });
                    },
                    []() {}});
  sched.After(5, [&]() { table->OnClientFrame(sim.Login()); });
  EXPECT_TRUE(sched.RunAll());
  EXPECT_EQ(sim.problems, std::vector<std::string>{});
  EXPECT_TRUE(table->Ended());
  std::map<int, int> ops;
  for (const Frame& f : sim.received)
    if (f[3] == CMD_OPERATE && (f[6] & 0x0F) != (1 << sim.ownSeat)) ++ops[f[9]];
  return ops;
}

TEST(MeldsSeed, BotsPengAndMakeEveryKindOfKongWithinThreeHands) {
  std::map<int, int> ops = BotOperations(kMeldsSessionSeed);
  EXPECT_GT(ops[OP_PENG], 0);
  EXPECT_GT(ops[OP_GANG], 0);
  EXPECT_GT(ops[OP_ANGANG], 0);
  EXPECT_GT(ops[OP_BUGANG], 0);
}

}  // namespace
}  // namespace qts
