// Departures after a settled hand: the frames that announce them and how the
// table goes on, against the stand-in client on a fake clock.
#include "departures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fake_scheduler.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;
using test::FakeScheduler;
using test::SimClient;

// Harness that wires a Table to the simulated client over the fake clock: server frames go
// straight to `sim`, and each answer is fed back to the table 5 ms later. Log lines are kept, and
// the close callback sets `closed`.
struct DepartingTable {
  FakeScheduler sched;
  SimClient sim;
  std::vector<std::string> logs;
  bool closed = false;
  std::unique_ptr<Table> table;

  // Start and next-hand delays are zero, so once the login is answered the hands follow each other
  // as fast as the 100 ms think time and the 5 ms replies allow.
  DepartingTable(Departure kind, int afterHand, int hands) {
    TableOptions o;
    o.seed = 4;
    o.thinkMs = 100;
    o.startDelayMs = 0;
    o.nextHandDelayMs = 0;
    o.hands = hands;
    o.departure = kind;
    o.departAfterHand = afterHand;
    o.log = [this](const std::string& line) { logs.push_back(line); };
    table = std::make_unique<Table>(
        o, sched,
        Table::Output{[this](const Frame& f) { FromServer(f); }, [this]() { closed = true; }});
    // The login is only scheduled here, so nothing reaches the table until the test runs the
    // scheduler.
    ToServer(sim.Login());
  }
  void FromServer(const Frame& f) {
    for (const Frame& a : sim.Take(f)) ToServer(a);
  }
  void ToServer(const Frame& f) {
    // `f` is captured by value because the timer runs after the caller's frame is gone. Each
    // client frame arrives 5 ms after it was sent.
    sched.After(5, [this, f]() { table->OnClientFrame(f); });
  }
  // The frames after the first settlement's continue question.
  std::vector<Frame> AfterFirstSettlement() const {
    // The first settlement is found first, so a continue frame from before it is never matched.
    auto at = std::find_if(sim.received.begin(), sim.received.end(),
                           [](const Frame& f) { return f[3] == CMD_RESULT; });
    // Only the plain question, with byte 15 zero, counts. Frames carrying a nonzero byte 15 come
    // after it and are what the tests inspect. If either search fails, the result is empty.
    at = std::find_if(at, sim.received.end(),
                      [](const Frame& f) { return f[3] == CMD_CONTINUE && f[15] == 0; });
    return at == sim.received.end() ? std::vector<Frame>{}
                                    : std::vector<Frame>(at + 1, sim.received.end());
  }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
  int Refused() const {
    // `rfind(prefix, 0) == 0` is a prefix test, so only lines that begin with "refused" count.
    return static_cast<int>(std::count_if(
        logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("refused", 0) == 0; }));
  }
};

std::string Account(const Frame& f) {
  std::string s;
  // The account sits in bytes 16..31 and ends at the first zero byte, so it is at most 16
  // characters long.
  for (int i = 16; i < 32 && f[i]; ++i) s += static_cast<char>(f[i]);
  return s;
}

// The rejected cases cover hand 0, a non-numeric hand, an unknown kind, a missing kind and
// trailing characters after the number.
TEST(Departures, KindsAndHandsFromTheCommandLine) {
  const struct {
    const char* text;
    bool ok;
    Departure kind;
    int hand;
  } cases[] = {
      {"1:bot-leaves", true, Departure::BotLeaves, 1},
      {"3:bot-quits", true, Departure::BotQuits, 3},
      {"2:bot-short", true, Departure::BotShort, 2},
      {"1:player-short", true, Departure::PlayerShort, 1},
      {"0:bot-leaves", false, Departure::None, 0},
      {"x:bot-leaves", false, Departure::None, 0},
      {"1:nobody", false, Departure::None, 0},
      {"1", false, Departure::None, 0},
      {"1x:bot-quits", false, Departure::None, 0},
  };
  for (const auto& k : cases) {
    Departure kind = Departure::None;
    int hand = 0;
    EXPECT_EQ(ParseDeparture(k.text, kind, hand), k.ok) << k.text;
    if (k.ok) {
      EXPECT_EQ(kind, k.kind) << k.text;
      EXPECT_EQ(hand, k.hand) << k.text;
    }
  }
}

TEST(Departures, LeavingBotIsReplacedAtTheReadyAndPlayGoesOn) {
  DepartingTable r(Departure::BotLeaves, 1, 2);
  ASSERT_TRUE(r.sched.RunAll());
  EXPECT_EQ(r.sim.problems, std::vector<std::string>{});
  EXPECT_EQ(r.Refused(), 0);
  const std::vector<Frame> after = r.AfterFirstSettlement();
  ASSERT_FALSE(after.empty());
  // The departing bot sits in the seat after the player's. For example, own seat 3 gives bot seat
  // 0.
  const int bot = (r.sim.ownSeat + 1) % 4;
  EXPECT_EQ(after[0][3], CMD_USER_LEAVE);
  EXPECT_EQ(Account(after[0]), "robot1");
  // At the ready: four names with the newcomer in the empty seat, four records.
  std::vector<int> ids;
  // These are the next twelve command ids after the leave frame: names, then info, then records,
  // four of each.
  for (size_t i = 1; i < after.size() && ids.size() < 12; ++i) ids.push_back(after[i][3]);
  EXPECT_EQ(ids, (std::vector<int>{3, 3, 3, 3, 20, 20, 20, 20, 23, 23, 23, 23}));
  // The name frames come in seat order, so the bot's seat picks out the newcomer's name.
  EXPECT_EQ(Account(after[1 + bot]), "guest1");
  EXPECT_TRUE(r.Logged("seated guest1 at seat " + std::to_string(bot)));
  EXPECT_EQ(r.sim.settles, 8);  // the second hand was played to its end
  EXPECT_EQ(r.table->HandsPlayed(), 2);
}

TEST(Departures, BotShortOfGoldIsNamedThenLeaves) {
  DepartingTable r(Departure::BotShort, 1, 2);
  ASSERT_TRUE(r.sched.RunAll());
  const std::vector<Frame> after = r.AfterFirstSettlement();
  ASSERT_GE(after.size(), 2u);
  // Seats are bits of a four-bit mask. For example, own seat 0 puts the bot in seat 1, giving bit
  // 2, so byte 6 must read 15 - 2 = 13.
  const int botBit = 1 << ((r.sim.ownSeat + 1) % 4);
  EXPECT_EQ(after[0][3], CMD_CONTINUE);
  EXPECT_EQ(after[0][15], 3);
  EXPECT_EQ(after[0][6], 15 - botBit);
  EXPECT_EQ(after[1][3], CMD_USER_LEAVE);
  EXPECT_EQ(r.sim.settles, 8);
}

TEST(Departures, GameEndingNoticesEndTheTable) {
  const struct {
    Departure kind;
    int notice;
    bool player;
  } cases[] = {{Departure::BotQuits, 1, false}, {Departure::PlayerShort, 3, true}};
  for (const auto& k : cases) {
    DepartingTable r(k.kind, 1, 0);
    ASSERT_TRUE(r.sched.RunAll());
    const std::vector<Frame> after = r.AfterFirstSettlement();
    // Exactly one frame follows the question, the notice itself, so no further hand begins.
    ASSERT_EQ(after.size(), 1u) << k.notice;
    const int own = 1 << r.sim.ownSeat;
    const int leaving = k.player ? own : 1 << ((r.sim.ownSeat + 1) % 4);
    EXPECT_EQ(after[0][3], CMD_CONTINUE);
    EXPECT_EQ(after[0][15], k.notice);
    EXPECT_EQ(after[0][6], 15 - leaving);
    // Byte 11 holds the player's bit only when the player is the one leaving, and zero otherwise.
    EXPECT_EQ(after[0][11], k.player ? own : 0);  // the player may change room
    EXPECT_TRUE(r.table->Ended());
    EXPECT_TRUE(r.closed);  // the backstop, as the stand-in never hangs up
    EXPECT_EQ(r.table->HandsPlayed(), 0);
  }
}

}  // namespace
}  // namespace qts
