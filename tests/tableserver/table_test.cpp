// Whole hands against a stand-in client, on a fake clock.
#include "table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fake_scheduler.h"
#include "sim_client.h"

namespace qts {
namespace {

using namespace qv;
using test::FakeScheduler;
using test::SimClient;

// Sets short thinking, a 10 s turn, 30 s of grace and 60 s to get ready, with no pause before a
// hand starts.
TableOptions Fast(uint32_t seed, int hands = 1) {
  TableOptions o;
  o.seed = seed;
  o.thinkMs = 100;
  o.turnSeconds = 10;
  o.graceSeconds = 30;
  o.startDelayMs = 0;
  o.nextHandDelayMs = 0;
  o.readyWaitSeconds = 60;
  o.hands = hands;
  return o;
}

// The table and the stand-in client, with 5 ms between a frame and its answer.
struct Harness {
  FakeScheduler sched;
  SimClient sim;
  std::vector<std::string> logs;
  bool closed = false;
  std::unique_ptr<Table> table;

  explicit Harness(TableOptions o) {
    o.log = [this](const std::string& line) { logs.push_back(line); };
    table = std::make_unique<Table>(
        o, sched,
        Table::Output{[this](const Frame& f) { FromServer(f); }, [this]() { closed = true; }});
  }
  // Answers are queued 5 ms later, not handed straight back, so the table never receives a frame
  // while it is still sending.
  void FromServer(const Frame& f) {
    for (const Frame& a : sim.Take(f)) ToServer(a);
  }
  void ToServer(const Frame& f) {
    sched.After(5, [this, f]() { table->OnClientFrame(f); });
  }
  void Login() { ToServer(sim.Login()); }
  // Counts log lines that start with "refused".
  int Refused() const {
    return static_cast<int>(std::count_if(
        logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("refused", 0) == 0; }));
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Frame& f : sim.received) ids.push_back(f[3]);
    return ids;
  }
  // Advances the clock until pred holds (true) or maxMs pass (false).
  template <class Pred>
  bool RunUntil(Pred pred, int64_t maxMs = 600000) {
    // The clock moves in 10 ms steps and pred is checked before each step. One last check follows
    // after maxMs.
    for (int64_t t = 0; t < maxMs; t += 10) {
      if (pred()) return true;
      sched.Advance(10);
    }
    return pred();
  }
  // The last frame offers the player its turn (it holds 3n + 2 tiles).
  bool OwnOfferWaiting() const {
    if (sim.received.empty() || sim.ownSeat < 0) return false;
    const Frame& f = sim.received.back();
    // The low nibble of byte 6 addresses the offer. A hand of 3n + 2 tiles means the player is due
    // to discard, not merely to answer a claim.
    return f[3] == CMD_OFFER && (f[6] & 0x0F) == (1 << sim.ownSeat) && sim.hand.size() % 3 == 2;
  }
};

// Reads bytes 16 to 23 as a little-endian total, starting from the most significant byte: byte 16
// at 0x96 with the rest 0 gives 150.
int64_t Total(const Frame& settle) {
  int64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | settle[16 + i];
  return v;
}

// RunAll drains the fake clock, so the whole session runs to its end. The checks then follow its
// output from the opening to the hang-up.
TEST(Table, PlaysAWholeHandToItsSettlementAndEnds) {
  Harness h(Fast(1));
  h.Login();
  ASSERT_TRUE(h.sched.RunAll());
  EXPECT_EQ(h.sim.problems, std::vector<std::string>{});
  EXPECT_EQ(h.Refused(), 0);

  const std::vector<int> ids = h.Ids();
  // The table's opening, in the order the client needs it.
  const std::vector<int> opening = {18, 3, 3, 3, 3, 20, 20, 20, 20, 13, 16,
                                    41, 4, 1, 5, 5, 5,  5,  5,  14, 6};
  ASSERT_GE(ids.size(), opening.size());
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + opening.size()), opening);
  EXPECT_EQ(h.sim.received[10][15], 2);  // the hand start notice
  EXPECT_EQ(h.sim.ownSeat, 0);

  // The end: opened hands, four totals, four rows, the continue question,
  // everyone ready, the session's end.
  const auto settle = std::find(ids.begin(), ids.end(), CMD_SETTLE);
  ASSERT_NE(settle, ids.end());
  EXPECT_EQ(std::vector<int>(settle, ids.end()),
            (std::vector<int>{9, 9, 9, 9, 17, 17, 17, 17, 16, 23, 23, 23, 23, 22}));
  EXPECT_EQ(*(settle - 1), CMD_TESK_CARD);
  for (int s = 0; s < 4; ++s) {
    if (s != h.sim.ownSeat) {
      EXPECT_EQ(h.sim.handNum[s], 0) << "seat " << s << " not fully opened";
    }
  }
  // Whatever one seat wins, the others pay, so the four settled totals must cancel out.
  int64_t sum = 0;
  for (const Frame& f : h.sim.received) {
    if (f[3] == CMD_SETTLE) sum += Total(f);
  }
  EXPECT_EQ(sum, 0);
  // The player discarded and got ready; the server hung up after the end.
  const auto discards =
      std::count_if(h.sim.sent.begin(), h.sim.sent.end(), [](const Frame& f) { return f[3] == 2; });
  EXPECT_GT(discards, 0);
  EXPECT_EQ(h.sim.sent.back()[3], CMD_CONTINUE);
  EXPECT_EQ(h.sim.sent.back()[15], 1);
  EXPECT_TRUE(h.table->Ended());
  EXPECT_TRUE(h.closed);
  EXPECT_EQ(h.table->HandsPlayed(), 1);
}

TEST(Table, SameSeedSameGameOtherSeedOtherGame) {
  auto run = [](uint32_t seed) {
    Harness h(Fast(seed));
    h.Login();
    EXPECT_TRUE(h.sched.RunAll());
    return h.sim.received;
  };
  // The same seed must give byte-identical frames; another seed must give a different game.
  const auto a = run(5);
  EXPECT_EQ(a, run(5));
  EXPECT_NE(a, run(6));
}

TEST(Table, ManyHandsStayConsistentWithTheClientsCount) {
  int wins = 0, drawn = 0, pengs = 0, kongs = 0, stoodDiscards = 0, ownWins = 0, ownMelds = 0,
      ownStood = 0;
  // Forty seeds of two hands each; the eight settlements are four per hand. Even seeds switch on
  // smart play, so the player's own melds and stood discards also occur.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Harness h(Fast(seed, 2));
    h.sim.smart =
        seed % 2 == 0;  // half the games the player also melds, declares and picks discards
    h.Login();
    ASSERT_TRUE(h.sched.RunAll()) << seed;
    ASSERT_EQ(h.sim.problems, std::vector<std::string>{}) << "seed " << seed;
    ASSERT_EQ(h.Refused(), 0) << "seed " << seed;
    ASSERT_TRUE(h.table->Ended()) << seed;
    ASSERT_EQ(h.sim.settles, 8) << seed;
    for (const std::string& l : h.logs) {
      // Only lines starting with "settled" count; "winner -1" marks a drawn hand.
      if (l.find("settled") != 0) continue;
      if (l.find("winner -1") != std::string::npos) {
        ++drawn;
      } else {
        ++wins;
      }
    }
    for (const Frame& f : h.sim.received) {
      const bool own = (f[6] & 0x0F) == 1 << h.sim.ownSeat;
      if (f[3] == CMD_OPERATE && f[9] == OP_PENG) ++pengs;
      if (f[3] == CMD_OPERATE && (f[9] == OP_GANG || f[9] == OP_ANGANG || f[9] == OP_BUGANG))
        ++kongs;
      if (f[3] == CMD_OPERATE && f[9] == OP_HU && own) ++ownWins;
      // The comma operator counts every stood discard and, when the seat is the player's, an own
      // one too.
      if (f[3] == CMD_DISCARD && f[16] == 1) ++stoodDiscards, ownStood += own;
      if (f[3] == CMD_OPERATE && f[9] != OP_HU && own) ++ownMelds;
    }
  }
  // The seeds cover the moves the client must follow.
  EXPECT_GT(wins, 0);
  EXPECT_GT(drawn, 0);
  EXPECT_GT(pengs, 0);
  EXPECT_GT(kongs, 0);
  EXPECT_GT(stoodDiscards, 0);
  EXPECT_GT(ownWins, 0);
  EXPECT_GT(ownMelds, 0);
  EXPECT_GT(ownStood, 0);
  std::printf(
      "wins %d drawn %d pengs %d kongs %d stood discards %d; the player: wins %d melds %d stood "
      "%d\n",
      wins, drawn, pengs, kongs, stoodDiscards, ownWins, ownMelds, ownStood);
}

TEST(Table, ServerPlaysForASilentPlayerAfterTheGrace) {
  Harness h(Fast(3));
  h.sim.answer = false;
  h.Login();
  ASSERT_TRUE(h.RunUntil([&] { return h.OwnOfferWaiting(); }));
  const size_t before = h.sim.received.size();
  h.sched.Advance(39990);  // 10 s countdown + 30 s grace, less 10 ms
  EXPECT_EQ(h.sim.received.size(), before);
  h.sched.Advance(20);
  EXPECT_GT(h.sim.received.size(), before);
  EXPECT_NE(std::find(h.logs.begin(), h.logs.end(),
                      "the player's time is up; the server plays for the player"),
            h.logs.end());
  ASSERT_TRUE(h.sched.RunAll());
  EXPECT_EQ(h.sim.problems, std::vector<std::string>{});
  EXPECT_TRUE(h.table->Ended());  // settled, no ready, then the session went on to its end
}

TEST(Table, LoginReplyNamesTheConfiguredAdvertisement) {
  for (const std::string& page : {std::string(), std::string("http://127.0.0.1:8000/ad")}) {
    TableOptions o = Fast(3);
    o.adPage = page;
    Harness h(o);
    h.Login();
    // The login reply comes first. The ad page is read from bytes 16 to 115 up to a NUL, so an
    // empty page must give an empty string.
    ASSERT_TRUE(h.RunUntil([&] { return !h.sim.received.empty(); }));
    const Frame& reply = h.sim.received.front();
    ASSERT_EQ(reply[3], CMD_LOGIN);
    std::string named;
    for (size_t k = 16; k <= 115 && reply[k] != 0; ++k)
      named.push_back(static_cast<char>(reply[k]));
    EXPECT_EQ(named, page);
  }
}

TEST(Table, RefusesBadInputAndPlaysOn) {
  Harness h(Fast(4));
  // Before the login nothing but a login counts.
  Frame early = NewFrame(CMD_DISCARD, 1);
  h.table->OnClientFrame(early);
  EXPECT_EQ(h.Refused(), 1);
  h.sim.answer = false;
  h.Login();
  ASSERT_TRUE(h.RunUntil([&] { return h.OwnOfferWaiting(); }));
  const int token = h.sim.received.back()[7];
  const auto& hand = h.sim.hand;
  auto cmd = [&](int id, int tok, int v0, int v3) {
    Frame f = NewFrame(id, 1 << h.sim.ownSeat);
    f[7] = static_cast<uint8_t>(tok);
    SetValue(f, 0, v0);
    SetValue(f, 3, v3);
    return f;
  };
  const size_t before = h.sim.received.size();
  h.table->OnClientFrame(cmd(99, token, 0, 0));                              // unknown id
  h.table->OnClientFrame(cmd(CMD_DISCARD, token + 1, 0, 0x4000 | hand[5]));  // stale token
  // hand[0] is one of the four stood tiles, since those are the first four dealt.
  h.table->OnClientFrame(cmd(CMD_DISCARD, token, 0, 0x4000 | hand[0]));  // a stood tile, face up
  h.table->OnClientFrame(cmd(CMD_DISCARD, token, 0, 0x4000 | 0x19));     // no tile at all
  h.table->OnClientFrame(cmd(CMD_OPERATE, token, OP_PENG, 0));           // nothing to peng
  h.table->OnClientFrame(cmd(CMD_CONTINUE, 0, 0, 1));                    // ready in mid-hand
  h.table->OnClientFrame(NewFrame(CMD_RECONNECT));
  h.table->OnClientFrame(Frame{});  // all zero
  EXPECT_EQ(h.Refused(), 9);
  EXPECT_EQ(h.sim.received.size(), before);  // nothing changed on the table
  // A proper discard is still taken.
  std::vector<Tile> ordinary(hand.begin() + 4, hand.end());
  h.table->OnClientFrame(cmd(CMD_DISCARD, token, 0, 0x4000 | ordinary.back()));
  ASSERT_GT(h.sim.received.size(), before);
  EXPECT_EQ(h.sim.received[before][3], CMD_DISCARD);
  EXPECT_EQ(h.sim.received[before][15], ordinary.back());
  h.sim.answer = true;
  ASSERT_TRUE(h.sched.RunAll());
  EXPECT_EQ(h.sim.problems, std::vector<std::string>{});
  EXPECT_TRUE(h.table->Ended());
}

TEST(Table, LoginWithoutANameIsRefused) {
  Harness h(Fast(1));
  Frame f = NewFrame(CMD_LOGIN);
  h.table->OnClientFrame(f);
  ASSERT_EQ(h.sim.received.size(), 1u);
  EXPECT_EQ(h.sim.received[0][3], CMD_LOGIN);
  // A login without a name is answered with byte 15 at 3, and then the table closes.
  EXPECT_EQ(h.sim.received[0][15], 3);
  EXPECT_TRUE(h.closed);
  EXPECT_TRUE(h.table->Ended());
}

TEST(Table, TheLeaveFrameEndsTheTable) {
  Harness h(Fast(1));
  h.Login();
  ASSERT_TRUE(h.RunUntil([&] { return h.OwnOfferWaiting(); }));
  h.table->OnClientFrame(NewFrame(CMD_CONTINUE));  // all values 0: leaving
  EXPECT_TRUE(h.closed);
  EXPECT_TRUE(h.table->Ended());
  EXPECT_TRUE(h.sched.RunAll());
}

TEST(Table, ReconnectGetsTheMissedFrames) {
  Harness h(Fast(2));
  h.sim.answer = false;
  h.Login();
  ASSERT_TRUE(h.RunUntil([&] { return h.OwnOfferWaiting(); }));
  // Bytes 268 to 271 of the hand start notice hold the reconnect id, little-endian, which is read
  // below.
  const Frame handStart = h.sim.received[10];
  ASSERT_EQ(handStart[3], CMD_CONTINUE);
  h.table->OnDisconnect();
  EXPECT_FALSE(h.table->Attached());
  const size_t before = h.sim.received.size();
  // While the player is detached, the table keeps playing but sends nothing on the old output.
  h.sched.Advance(45000);  // the server plays for the absent player meanwhile
  EXPECT_EQ(h.sim.received.size(), before);

  ClientFrame rc;
  rc.id = CMD_RECONNECT;
  rc.name = "user";
  rc.reconnectId = 12345;
  std::vector<Frame> got;
  Table::Output out{[&](const Frame& f) { got.push_back(f); }, [] {}};
  EXPECT_FALSE(h.table->Reattach(rc, out));  // wrong id
  rc.reconnectId =
      handStart[268] | handStart[269] << 8 | handStart[270] << 16 | handStart[271] << 24;
  rc.name = "other";
  EXPECT_FALSE(h.table->Reattach(rc, out));  // wrong name
  rc.name = "user";
  // Only the right name with the right id is taken. The reply, with byte 15 at 1, is followed by
  // further frames on the new output.
  ASSERT_TRUE(h.table->Reattach(rc, out));
  ASSERT_GT(got.size(), 1u);
  EXPECT_EQ(got[0][3], CMD_RECONNECT_REPLY);
  EXPECT_EQ(got[0][15], 1);
  EXPECT_NE(got[1][3], CMD_RECONNECT_REPLY);
}

TEST(Table, AbandonedTableEnds) {
  Harness h(Fast(2));
  h.Login();
  ASSERT_TRUE(h.RunUntil([&] { return h.OwnOfferWaiting(); }));
  h.table->OnDisconnect();
  // 61 s after the disconnect, with nobody coming back, the table must have ended.
  h.sched.Advance(61000);
  EXPECT_TRUE(h.table->Ended());
}

}  // namespace
}  // namespace qts
