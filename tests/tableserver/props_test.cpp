// Props at the local table: goods, the hand's chest score, the chest's
// answer, bets and purchases, on a fake clock.
#include "props.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fake_scheduler.h"
#include "protocol/prop_frames.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;
using test::FakeScheduler;
using test::SimClient;

// A seeded table with no delays. `props` turns props on, `goods` is the number of cigarettes the
// player owns, and `hands` is how many hands to play.
TableOptions PropsTable(bool props, int goods = 10, int hands = 2) {
  TableOptions o;
  o.seed = 3;
  o.thinkMs = 100;
  o.startDelayMs = 0;
  o.nextHandDelayMs = 0;
  o.readyWaitSeconds = 60;
  o.hands = hands;
  o.props = props;
  o.goods = goods;
  return o;
}

struct PropsHarness {
  FakeScheduler sched;
  SimClient sim;
  std::vector<std::string> logs;
  std::unique_ptr<Table> table;

  explicit PropsHarness(TableOptions o) {
    o.log = [this](const std::string& line) { logs.push_back(line); };
    table = std::make_unique<Table>(
        o, sched, Table::Output{[this](const Frame& f) { FromServer(f); }, []() {}});
  }
  void FromServer(const Frame& f) {
    // Answers from the simulated client reach the table 5 ms later, so the hands play themselves
    // on the fake clock.
    for (const Frame& a : sim.Take(f)) sched.After(5, [this, a]() { table->OnClientFrame(a); });
  }
  void Login() {
    sched.After(5, [this, f = sim.Login()]() { table->OnClientFrame(f); });
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    // The id is big-endian in bytes 2 and 3.
    for (const Frame& f : sim.received) ids.push_back(f[2] << 8 | f[3]);
    return ids;
  }
  std::vector<Frame> Received(int id) const {
    std::vector<Frame> out;
    for (const Frame& f : sim.received)
      if ((f[2] << 8 | f[3]) == id) out.push_back(f);
    return out;
  }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
  int Refused() const {
    return static_cast<int>(std::count_if(
        logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("refused", 0) == 0; }));
  }
  // Plays until the first hand is settled (its four rows are in); the next
  // hand may have begun.
  void PlayFirstHand() {
    Login();
    // Gives up after 600,000 ms of fake time.
    for (int t = 0; t < 600000; t += 10) {
      if (Received(CMD_RESULT).size() >= 4) return;
      sched.Advance(10);
    }
    FAIL() << "the first hand never settled";
  }
};

// Kind at byte 16, then goods and amount as little-endian 32-bit values at 17 and 21. A negative
// amount keeps its two's-complement bits.
Frame Chip(int kind, int32_t goods, int32_t amount) {
  Frame f = NewFrame(CMD_CHIP);
  f[16] = static_cast<uint8_t>(kind);
  PutLE(f, 17, 4, static_cast<uint32_t>(goods));
  PutLE(f, 21, 4, static_cast<uint32_t>(amount));
  return f;
}

// Encodes an action frame whose first field is 1 and whose second is the action code.
Frame PropAction(int16_t action) { return propframe::Action{1, action}.Encode(); }

// Signed here, so a negative amount would read back negative.
int32_t LE32(const Frame& f, int at) {
  return static_cast<int32_t>(f[at] | f[at + 1] << 8 | f[at + 2] << 16 |
                              static_cast<uint32_t>(f[at + 3]) << 24);
}

TEST(TableProps, WithoutPropsNothingChanges) {
  PropsHarness h(PropsTable(false, 10, 1));
  h.Login();
  ASSERT_TRUE(h.sched.RunAll());
  EXPECT_TRUE(h.Received(kGoodsListId).empty());
  EXPECT_TRUE(h.Received(CMD_PROP_SCORE).empty());
  // With props off, byte 255 of every user record is 1.
  for (const Frame& f : h.Received(CMD_USER_INFO)) EXPECT_EQ(f[255], 1);
  EXPECT_EQ(h.Refused(), 0);
}

TEST(TableProps, GoodsFollowTheSeatingAndRecordsLetThePlugInIn) {
  struct Case {
    bool mark;
    uint8_t byte255;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.mark);
    TableOptions o = PropsTable(true, 25, 1);
    o.propsMark = c.mark;
    PropsHarness h(o);
    h.Login();
    ASSERT_TRUE(h.sched.RunAll());
    const std::vector<int> ids = h.Ids();
    // The goods list comes after the four 3 and four 20 frames, and before 13 and 16.
    const std::vector<int> opening = {18, 3, 3, 3, 3, 20, 20, 20, 20, kGoodsListId, 13, 16};
    ASSERT_GE(ids.size(), opening.size());
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + opening.size()), opening);
    const Frame goods = h.Received(kGoodsListId).at(0);
    // One entry: a count of 1, the 16-bit goods id and a 32-bit amount equal to the goods option.
    EXPECT_EQ(goods[16], 1);
    EXPECT_EQ(goods[17] | goods[18] << 8, kCigarette);
    EXPECT_EQ(LE32(goods, 19), 25);
    // With props on, byte 255 follows propsMark, 0 without it and 1 with it.
    for (const Frame& f : h.Received(CMD_USER_INFO)) EXPECT_EQ(f[255], c.byte255);
    EXPECT_EQ(h.sim.problems, std::vector<std::string>{});
  }
}

TEST(TableProps, ScoreComesBetweenTotalsAndRowsWithTheChests) {
  PropsHarness h(PropsTable(true));
  h.PlayFirstHand();
  const std::vector<int> ids = h.Ids();
  const auto settle = std::find(ids.begin(), ids.end(), CMD_SETTLE);
  ASSERT_NE(settle, ids.end());
  // The score comes after the four settle frames and before the four result rows.
  EXPECT_EQ(std::vector<int>(settle, settle + 10),
            (std::vector<int>{9, 9, 9, 9, CMD_PROP_SCORE, 17, 17, 17, 17, 16}));
  const propframe::Score s = propframe::Score::Decode(h.Received(CMD_PROP_SCORE).at(0));
  const int own = h.sim.ownSeat;
  ASSERT_GE(own, 0);
  // The winner's row is the one that carries the winning hand (the first row).
  int winner = -1;
  for (const std::string& l : h.logs)
    if (l.rfind("settled hand 1: winner ", 0) == 0) winner = std::stoi(l.substr(23));
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // Only the player's seat and the winner's seat get a chest, which is one chest if they are the
    // same seat. A chest holds 100 to 500 gold.
    const bool chest = k == own || k == winner;
    EXPECT_EQ(s.chest[k], chest);
    if (chest) {
      EXPECT_GE(s.gold[k], 100);
      EXPECT_LE(s.gold[k], 500);
    } else {
      EXPECT_EQ(s.gold[k], 0);
    }
  }
  // The same seed wins the same chests.
  PropsHarness again(PropsTable(true));
  again.PlayFirstHand();
  // A second table with the same seed must send a byte-identical score frame.
  EXPECT_EQ(again.Received(CMD_PROP_SCORE).at(0), h.Received(CMD_PROP_SCORE).at(0));
}

TEST(TableProps, OpeningTheChestIsAnsweredOnce) {
  PropsHarness h(PropsTable(true));
  h.PlayFirstHand();
  const propframe::Score s = propframe::Score::Decode(h.Received(CMD_PROP_SCORE).at(0));
  // The player's chest gold, which the notice text must carry in decimal.
  const int32_t won = s.gold[h.sim.ownSeat];
  h.table->OnClientFrame(PropAction(propframe::kPropChestOpen));
  h.table->OnClientFrame(PropAction(propframe::kPropChestOpen));
  // Both opens are logged, but only one notice is sent.
  EXPECT_EQ(std::count(h.logs.begin(), h.logs.end(), "chest opened by user"), 2);
  const std::vector<Frame> notices = h.Received(CMD_PROP_NOTICE);
  ASSERT_EQ(notices.size(), 1u) << "one chest a hand";
  const propframe::Notice n = propframe::Notice::Decode(notices[0]);
  EXPECT_EQ(n.kind, propframe::kNoticeChat);
  const std::string head =
      "\xB9\xA7\xCF\xB2\xC4\xFA\xB4\xF2\xBF\xAA\xB1\xA6\xCF\xE4\xA3\xAC\xBB\xF1\xB5\xC3";
  // The notice text is the fixed head, the gold in decimal, then the fixed tail.
  EXPECT_EQ(n.textGbk, head + std::to_string(won) + "\xBD\xF0\xB1\xD2\xA3\xA1");
  h.table->OnClientFrame(PropAction(propframe::kPropCigaretteGift));
  EXPECT_TRUE(h.Logged("cigarette gift from user"));
  EXPECT_EQ(h.Refused(), 0);
  h.table->OnClientFrame(PropAction(0x0077));
  // An unknown action code gets exactly one refusal.
  EXPECT_EQ(h.Refused(), 1);
}

TEST(TableProps, BetsWithinTheCigarettesOwnedAndPurchasesAddToThem) {
  PropsHarness h(PropsTable(true, 10));
  h.PlayFirstHand();
  struct Step {
    Frame frame;
    const char* logged;  // null: refused
  };
  // Kind 3 bets and kind 2 buys. Bets are checked against the cigarettes owned and do not use them
  // up: with 10 owned, bets of 1 and 10 both pass, while 11, 0, a negative amount and another
  // goods id are refused. Purchases of 0 and 1001 are refused, and 5 raises the total to 15, so a
  // bet of 15 then passes. Kind 7 is refused.
  const Step steps[] = {
      {Chip(3, kCigarette, 1), "bet 1 from user"}, {Chip(3, kCigarette, 10), "bet 10 from user"},
      {Chip(3, kCigarette, 11), nullptr},          {Chip(3, kCigarette, 0), nullptr},
      {Chip(3, kCigarette, -4), nullptr},          {Chip(3, 4, 1), nullptr},
      {Chip(2, kCigarette, 0), nullptr},           {Chip(2, kCigarette, 1001), nullptr},
      {Chip(2, kCigarette, 5), "purchase 5"},      {Chip(3, kCigarette, 15), "bet 15 from user"},
      {Chip(7, kCigarette, 1), nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.logged ? s.logged : "refused");
    // Clearing the log makes each check cover only this step's frame.
    h.logs.clear();
    h.table->OnClientFrame(s.frame);
    if (s.logged) {
      EXPECT_TRUE(h.Logged(s.logged));
      EXPECT_EQ(h.Refused(), 0);
    } else {
      EXPECT_EQ(h.Refused(), 1);
    }
  }
  // Only the purchase sends a goods change, and it carries the new total of 15.
  const std::vector<Frame> changes = h.Received(kGoodsChangeId);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0][16] | changes[0][17] << 8, kCigarette);
  EXPECT_EQ(LE32(changes[0], 18), 15);
}

TEST(TableProps, GoodsListNeverRunsPastTheFrame) {
  std::vector<std::pair<int, int32_t>> many;
  for (int i = 1; i <= 60; ++i) many.push_back({i, i * 10});
  const Frame f = build::GoodsList(many);
  // Of 60 entries, only 42 fit in 6-byte entries from byte 17.
  EXPECT_EQ(f[16], 42);
  const int last = 17 + 6 * 41;  // the 42nd entry ends at byte 268
  EXPECT_EQ(f[last] | f[last + 1] << 8, 42);
  EXPECT_EQ(LE32(f, last + 2), 420);
  // The byte after the 42nd entry is 0, so a 43rd entry is not written.
  EXPECT_EQ(f[last + 6], 0);
}

}  // namespace
}  // namespace qts
