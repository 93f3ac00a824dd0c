// The prize lottery at the local table: the pool and award frames (95), the
// prize records (94) and the member level in the user records, on a fake clock.
#include "prizes.h"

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

// Little-endian 32-bit read. The top byte is cast before its shift, so it cannot overflow an int.
uint32_t LE32(const Frame& f, int at) {
  return static_cast<uint32_t>(f[at] | f[at + 1] << 8 | f[at + 2] << 16) |
         static_cast<uint32_t>(f[at + 3]) << 24;
}
// Little-endian 16-bit read.
int LE16(const Frame& f, int at) { return f[at] | f[at + 1] << 8; }
// The frame id is big-endian in bytes 2 and 3.
int Id(const Frame& f) { return f[2] << 8 | f[3]; }

// The text of a 95 frame from `from` up to the first 0.
std::string TextFrom(const Frame& f, int from) {
  std::string s;
  // Stops at byte 255 at the latest, so the text never reaches byte 256.
  for (int i = from; i < 256 && f[i] != 0; ++i) s.push_back(static_cast<char>(f[i]));
  return s;
}

TEST(PrizeFrames, NewsPutsTheKindAndTheTextWhereTheClientReadsThem) {
  // The pool frame is kind 1 as a 16-bit value at 16, followed by the amount in decimal from byte
  // 18.
  const Frame pool = build::PrizePool(88888888);
  EXPECT_EQ(Id(pool), 95);
  EXPECT_EQ(LE16(pool, 16), 1);
  EXPECT_EQ(TextFrom(pool, 18), "88888888");
  // Kind 7 starts a byte later; byte 18 stays 0.
  const Frame award = build::JadeAward(5000, 1234);
  EXPECT_EQ(LE16(award, 16), 7);
  EXPECT_EQ(award[18], 0);
  // The text's fields come from the two arguments: prize first, then jade, each preceded by a 0
  // field.
  EXPECT_EQ(TextFrom(award, 19), "0;5000;0;1234");
  // A text longer than the frame stops before byte 255.
  const Frame longText = build::PrizeNews(1, std::string(400, '9'));
  // Bytes 18 to 254 hold 237 characters, which leaves byte 255 for the 0.
  EXPECT_EQ(TextFrom(longText, 18).size(), 237u);
  EXPECT_EQ(longText[255], 0);
}

TEST(PrizeFrames, RecordsAreLaidOutFieldByField) {
  PrizeRecord r;
  // Each field gets the largest value its width holds, so a narrower write would show.
  r.id = 0xFFFFFFFF;
  r.nameGbk = "\xBD\xB1\xB3\xD8";
  r.time = 0x01020304;
  r.nickGbk = std::string(30, 'n');  // cut to its 24 bytes
  r.smoke = 65535;
  r.gold = 4294967295u;
  r.goods = {{3, 7}, {0x1234, 0xA0B0C0D0}};
  r.kind = 255;
  // Byte 16 is 4, byte 17 is the first argument and byte 18 is the count. Each record has a 32-bit
  // id, a 16-byte name, a 32-bit time, a 24-byte nick with no 0, a 16-bit value, a 32-bit value, a
  // goods count and 6-byte goods entries, and it ends with a kind byte. With two goods the record
  // is 56 + 12 bytes, ending at byte 86, so byte 87 is 0.
  const Frame f = build::PrizeRecords(255, {r});
  EXPECT_EQ(Id(f), 94);
  EXPECT_EQ(f[16], 4);
  EXPECT_EQ(f[17], 255);
  EXPECT_EQ(f[18], 1);
  EXPECT_EQ(LE32(f, 19), 0xFFFFFFFFu);
  EXPECT_EQ(TextFrom(f, 23), "\xBD\xB1\xB3\xD8");
  EXPECT_EQ(LE32(f, 39), 0x01020304u);
  EXPECT_EQ(std::string(f.begin() + 43, f.begin() + 67), std::string(24, 'n'));
  EXPECT_EQ(LE16(f, 67), 65535);
  EXPECT_EQ(LE32(f, 69), 4294967295u);
  EXPECT_EQ(f[73], 2);
  EXPECT_EQ(LE16(f, 74), 3);
  EXPECT_EQ(LE32(f, 76), 7u);
  EXPECT_EQ(LE16(f, 80), 0x1234);
  EXPECT_EQ(LE32(f, 82), 0xA0B0C0D0u);
  EXPECT_EQ(f[86], 255);
  EXPECT_EQ(f[87], 0);
}

TEST(PrizeFrames, RecordsThatWouldRunPastTheFrameAreLeftOff) {
  struct Case {
    size_t records, goods, sent;
  };
  // 19 + 4 x 56 = 243 and 19 + 4 x 62 = 267 fit; a fifth record does not,
  // nor does one record with 40 goods (19 + 56 + 240).
  for (const Case c : {Case{5, 0, 4}, Case{5, 1, 4}, Case{3, 2, 3}, Case{1, 40, 0}}) {
    SCOPED_TRACE(c.records * 100 + c.goods);
    std::vector<PrizeRecord> list(c.records);
    for (size_t i = 0; i < list.size(); ++i) {
      // Ids count down from 10, so each record sent can be checked at its own position.
      list[i].id = static_cast<uint32_t>(10 - i);
      list[i].goods.assign(c.goods, {3, 1});
    }
    const Frame f = build::PrizeRecords(0, list);
    EXPECT_EQ(f[18], c.sent);
    size_t r = 19;
    for (size_t i = 0; i < c.sent; ++i) {
      EXPECT_EQ(LE32(f, static_cast<int>(r)), 10 - i);
      // Each record is 56 bytes plus 6 for each good.
      r += 56 + 6 * c.goods;
    }
    // The records sent never end past the frame. A single record with 40 goods would need 315
    // bytes, so none is sent.
    EXPECT_LE(r, f.size());
  }
}

// A seeded table with no start or hand delays and two hands. Jade, prize, pool and vip set the
// prize options, and vip defaults to no member level.
TableOptions PrizeTable(int64_t jade, int64_t prize, int64_t pool, int vip = 0) {
  TableOptions o;
  o.seed = 3;
  o.thinkMs = 100;
  o.startDelayMs = 0;
  o.nextHandDelayMs = 0;
  o.readyWaitSeconds = 60;
  o.hands = 2;
  o.jade = jade;
  o.prize = prize;
  o.pool = pool;
  o.vip = vip;
  return o;
}

// Unlike the match harness, each answer from sim.Take goes back to the table 5 ms later, so the
// simulated client plays the hands.
struct PrizeHarness {
  FakeScheduler sched;
  SimClient sim;
  std::vector<std::string> logs;
  std::unique_ptr<Table> table;

  explicit PrizeHarness(TableOptions o) {
    o.log = [this](const std::string& line) { logs.push_back(line); };
    table = std::make_unique<Table>(
        o, sched, Table::Output{[this](const Frame& f) { FromServer(f); }, []() {}});
  }
  void FromServer(const Frame& f) {
    for (const Frame& a : sim.Take(f)) sched.After(5, [this, a]() { table->OnClientFrame(a); });
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Frame& f : sim.received) ids.push_back(Id(f));
    return ids;
  }
  std::vector<Frame> Received(int id) const {
    std::vector<Frame> out;
    for (const Frame& f : sim.received)
      if (Id(f) == id) out.push_back(f);
    return out;
  }
  int Refused() const {
    return static_cast<int>(std::count_if(
        logs.begin(), logs.end(), [](const std::string& l) { return l.rfind("refused", 0) == 0; }));
  }
  // Logs in after 5 ms, then advances in 10 ms steps until four result rows per hand (one per
  // seat) have arrived, giving up after 1,200,000 ms of fake time. FAIL ends only this function,
  // not the test.
  void PlayHands(size_t hands) {
    sched.After(5, [this, f = sim.Login()]() { table->OnClientFrame(f); });
    for (int t = 0; t < 1200000; t += 10) {
      if (Received(CMD_RESULT).size() >= 4 * hands) return;
      sched.Advance(10);
    }
    FAIL() << "the hands never settled";
  }
  // Puts `after` at byte 16 as a little-endian 32-bit value; for 94, records newer than that id
  // are wanted. Returns an empty Frame if nothing was sent.
  Frame Ask(int id, uint32_t after = 0) {
    Frame f = NewFrame(id);
    PutLE(f, 16, 4, after);
    const size_t before = sim.received.size();
    table->OnClientFrame(f);
    if (sim.received.size() == before) return Frame{};
    return sim.received.back();
  }
};

TEST(TablePrizes, AwardAndPoolFollowTheRowsAndComeBeforeTheQuestion) {
  PrizeHarness h(PrizeTable(1234, 5000, 88888888));
  h.PlayHands(2);
  const std::vector<int> ids = h.Ids();
  const auto rows = std::find(ids.begin(), ids.end(), CMD_RESULT);
  ASSERT_NE(rows, ids.end());
  // After the four result rows come the pool, then the award, then 16.
  EXPECT_EQ(std::vector<int>(rows, rows + 7), (std::vector<int>{17, 17, 17, 17, 95, 95, 16}));
  const std::vector<Frame> news = h.Received(95);
  ASSERT_GE(news.size(), 4u);
  // In both tests the pool grows by 1000 each hand: 88888888 becomes 88889888 after the first
  // hand, and 700 becomes 2700 after two.
  EXPECT_EQ(TextFrom(news[0], 18), "88889888");
  EXPECT_EQ(TextFrom(news[1], 19), "0;5000;0;1234");
  EXPECT_EQ(TextFrom(news[2], 18), "88890888") << "the pool grows every hand";
  EXPECT_EQ(LE16(news[3], 16), 7);
  EXPECT_NE(std::find(h.logs.begin(), h.logs.end(), "jade 1234 prize 5000 to user"), h.logs.end());
  EXPECT_EQ(h.Refused(), 0);
  EXPECT_EQ(h.sim.problems, std::vector<std::string>{});
}

TEST(TablePrizes, RequestsAreAnsweredWithThePoolAndTheNewerRecords) {
  PrizeHarness h(PrizeTable(0, 5000, 700));
  // Before the login nothing is answered.
  EXPECT_EQ(h.Ask(95), Frame{});
  EXPECT_EQ(h.Ask(94), Frame{});
  h.PlayHands(2);
  const Frame pool = h.Ask(95);
  EXPECT_EQ(LE16(pool, 16), 1);
  EXPECT_EQ(TextFrom(pool, 18), "2700");
  // Both hands' prizes, newest first, flagged as changed.
  const Frame all = h.Ask(94, 0);
  EXPECT_EQ(all[16], 4);
  EXPECT_EQ(all[17], 255);
  ASSERT_EQ(all[18], 2);
  EXPECT_EQ(LE32(all, 19), 2u);
  // Gold sits at offset 50 within the record, which is byte 69.
  EXPECT_EQ(LE32(all, 50 + 19), 5000u);  // gold
  // One good of kind 3 and amount 5, at offsets 54, 55 and 57.
  EXPECT_EQ(all[19 + 54], 1);
  EXPECT_EQ(LE16(all, 19 + 55), 3);
  EXPECT_EQ(LE32(all, 19 + 57), 5u);
  EXPECT_EQ(TextFrom(all, 19 + 24), "user");
  // The second record starts 62 bytes after the first (56 plus one good) and holds id 1.
  EXPECT_EQ(LE32(all, 19 + 62), 1u);
  // Asking after the newest held gets none, and no change flag.
  const Frame none = h.Ask(94, 2);
  EXPECT_EQ(none[17], 0);
  EXPECT_EQ(none[18], 0);
  // After 1, only the newest record, 2, is returned.
  const Frame older = h.Ask(94, 1);
  ASSERT_EQ(older[18], 1);
  EXPECT_EQ(LE32(older, 19), 2u);
  EXPECT_EQ(h.Refused(), 0);
}

TEST(TablePrizes, WithoutOptionsNothingIsSentAndRequestsAreNotRefused) {
  // With every prize option 0, pool requests go unanswered but record requests still get an empty
  // answer. Byte 209 of each user record stays 0.
  PrizeHarness h(PrizeTable(0, 0, 0));
  h.PlayHands(1);
  EXPECT_TRUE(h.Received(95).empty());
  EXPECT_EQ(h.Ask(95), Frame{});
  const Frame records = h.Ask(94);
  EXPECT_EQ(records[18], 0);
  EXPECT_EQ(h.Refused(), 0);
  for (const Frame& f : h.Received(CMD_USER_INFO)) EXPECT_EQ(f[209], 0);
}

TEST(TablePrizes, OnlyThePlayersRecordCarriesTheMemberLevel) {
  PrizeHarness h(PrizeTable(0, 0, 0, 3));
  h.PlayHands(1);
  const std::vector<Frame> infos = h.Received(CMD_USER_INFO);
  ASSERT_EQ(infos.size(), 4u);
  int own = 0;
  for (const Frame& f : infos) {
    // A record counts as the player's if byte 1's low nibble is 15 or it carries a level. A bot's
    // record with a level would therefore raise `own` above 1 and fail the test.
    const bool mine = (f[1] & 0x0F) == 15 || f[209] != 0;
    if (mine) {
      EXPECT_EQ(f[209], 3);
      ++own;
    }
  }
  EXPECT_EQ(own, 1);
}

}  // namespace
}  // namespace qts
