// The short match run at the local table: sign-up until the start, no deal
// before it, the run's hands with the player's place after each, the ranking
// pages, and the end with the final place, the next run, the champion and the
// award. Every match frame is compared byte for byte with the client's own
// encoding of what it should say, and decoded by the client's decoders.
#include "match_run.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <memory>

#include "fake_scheduler.h"
#include "platform/gbk.h"
#include "props.h"
#include "protocol/match_frames.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;
using test::FakeScheduler;
using test::SimClient;

constexpr int64_t kBase = 1765700000;
constexpr int32_t kRunId = 101;
constexpr int32_t kStart = kBase + 20;

int Id(const Frame& f) { return f[2] << 8 | f[3]; }
std::string Gbk(const char* utf8) { return gbk::Encode(QString::fromUtf8(utf8)).toStdString(); }
qv::Frame Q(const Frame& f) { return ToProtocol(f); }

// The server's frame equals the client's encoding up to the sequence bytes 260..261.
::testing::AssertionResult SameFrame(const Frame& server, const qv::Frame& expected) {
  for (int i = 0; i < 260; ++i) {
    if (server[i] != expected[i])
      return ::testing::AssertionFailure()
             << "byte " << i << ": " << int(server[i]) << " != " << int(expected[i]);
  }
  return ::testing::AssertionSuccess();
}

struct RunHarness {
  FakeScheduler sched;
  SimClient sim;
  std::vector<std::string> logs;
  std::unique_ptr<Table> table;

  explicit RunHarness(const std::string& pz = "1;1:50;g:5000|2;1:20;g:2000|3;3:5",
                      bool room = false) {
    TableOptions o;
    o.seed = 1;
    o.thinkMs = 10;
    o.turnSeconds = 1;
    o.graceSeconds = 0;
    o.startDelayMs = 100;
    o.nextHandDelayMs = 100;
    o.readyWaitSeconds = 1;
    o.hands = 3;  // the session ends one hand after the run
    o.match.enabled = true;
    o.match.url = "http://127.0.0.1:1/match_demo.xml";
    o.match.md5Hex = "0123456789abcdef0123456789abcdef";
    o.match.ids = {kRunId, 102};
    o.match.now = [this] { return kBase + sched.Now() / 1000; };
    o.match.run.enabled = true;
    o.match.run.signupSeconds = 20;
    o.match.run.hands = 2;
    o.match.run.prizes = ParseMatchPrizes(pz);
    o.match.run.room = room;
    o.log = [this](const std::string& line) { logs.push_back(line); };
    table = std::make_unique<Table>(
        o, sched, Table::Output{[this](const Frame& f) { FromServer(f); }, []() {}});
  }
  void FromServer(const Frame& f) {
    for (const Frame& a : sim.Take(f)) sched.After(5, [this, a]() { table->OnClientFrame(a); });
  }
  void Login() { table->OnClientFrame(sim.Login()); }
  void Ask(int id, int32_t cid) {
    Frame f = NewFrame(id);
    PutLE(f, 16, 4, static_cast<uint32_t>(cid));
    table->OnClientFrame(f);
  }
  std::vector<Frame> Of(int id, size_t from = 0) const {
    std::vector<Frame> out;
    for (size_t k = from; k < sim.received.size(); ++k) {
      if (Id(sim.received[k]) == id) out.push_back(sim.received[k]);
    }
    return out;
  }
  // The frames of message `id` about the run (its match id at 16..19).
  std::vector<Frame> OfRun(int id, size_t from = 0) const {
    std::vector<Frame> out;
    for (const Frame& f : Of(id, from))
      if (MatchRequestId(f) == kRunId) out.push_back(f);
    return out;
  }
  bool Logged(const std::string& prefix) const {
    return std::any_of(logs.begin(), logs.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  std::string LogLine(const std::string& prefix) const {
    for (const std::string& l : logs)
      if (l.rfind(prefix, 0) == 0) return l;
    return {};
  }
  // Runs until the session's timers are spent.
  void Finish() { ASSERT_TRUE(sched.RunAll()); }
};

TEST(MatchRun, TheRunStartsAfterTheSignUpWindowAndTheTableDealsOnlyThen) {
  RunHarness h;
  h.Login();
  const std::vector<Frame> lists = h.Of(82);
  ASSERT_EQ(lists.size(), 1u);
  const MatchList82 list = MatchList82::Decode(Q(lists[0]));
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].start, kStart) << "the run starts after the sign-up window";
  EXPECT_EQ(list.entries[1].start, kBase + kMatchStartLeadSeconds) << "other matches as before";

  h.sched.Advance(10000);
  h.Ask(72, kRunId);
  const std::vector<Frame> replies = h.Of(72);
  ASSERT_EQ(replies.size(), 1u);
  MatchSignUp72 want;
  want.id = kRunId;
  want.start = kStart;
  want.result = 1;
  want.count = 4 + static_cast<int32_t>(OtherEntrantNicks().size());
  want.factor = 1;
  want.text = QStringLiteral("报名成功");
  EXPECT_TRUE(SameFrame(replies[0], want.Encode()));
  EXPECT_FALSE(h.Logged("hand 1")) << "no deal during the sign-up window";
  EXPECT_TRUE(h.Of(75).empty());

  h.sched.Advance(9999);
  EXPECT_TRUE(h.Of(75).empty()) << "not before the announced start";
  h.sched.Advance(1);
  const std::vector<Frame> begun = h.Of(75);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_TRUE(SameFrame(
      begun[0],
      MatchState75{kRunId, kStart, 1, QStringLiteral("比赛开始了，祝您好运！")}.Encode()));
  EXPECT_TRUE(h.Logged("match: start id=101 signed up"));
  EXPECT_TRUE(h.sched.Pending() > 0);
  h.sched.Advance(200);
  EXPECT_TRUE(h.Logged("hand 1")) << "the first hand follows the start";

  // A sign-up while the run is under way is refused with the running start.
  const size_t before = h.sim.received.size();
  h.Ask(72, kRunId);
  const std::vector<Frame> late = h.Of(72, before);
  ASSERT_EQ(late.size(), 1u);
  const MatchSignUp72 refused = MatchSignUp72::Decode(Q(late[0]));
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.start, kStart);
  EXPECT_EQ(refused.text, QStringLiteral("比赛已经开始，请报名下一场。"));
}

// The ranking as pages of 79: ranks 1.. in order, six rows a page, scores not rising.
std::vector<MatchSort79::Row> Ranking(const std::vector<Frame>& pages, size_t& pageCount) {
  std::vector<MatchSort79::Row> rows;
  pageCount = pages.size();
  for (const Frame& f : pages) {
    const MatchSort79 p = MatchSort79::Decode(Q(f));
    EXPECT_EQ(p.id, kRunId);
    EXPECT_EQ(p.start, kStart);
    EXPECT_EQ(p.first, static_cast<int32_t>(rows.size()) + 1) << "pages follow each other";
    rows.insert(rows.end(), p.rows.begin(), p.rows.end());
  }
  return rows;
}

TEST(MatchRun, EachHandTellsThePlaceAndTheRankingAndTheEndAwardsThePlace) {
  // Every place wins, so the award frames follow whatever the hands gave.
  RunHarness h("1-16;1:5;g:3000;3:2");
  h.Login();
  h.Ask(72, kRunId);
  h.Finish();
  ASSERT_TRUE(h.Logged("match: end id=101"));

  // 77 after each of the two hands, each followed by the whole ranking.
  const std::vector<Frame> places = h.Of(77);
  ASSERT_EQ(places.size(), 2u);
  std::vector<size_t> at77;
  for (size_t k = 0; k < h.sim.received.size(); ++k)
    if (Id(h.sim.received[k]) == 77) at77.push_back(k);
  std::vector<Frame> lastPages;
  for (size_t k = at77.back() + 1; k < h.sim.received.size() && Id(h.sim.received[k]) == 79; ++k)
    lastPages.push_back(h.sim.received[k]);
  size_t pageCount = 0;
  const std::vector<MatchSort79::Row> rows = Ranking(lastPages, pageCount);
  ASSERT_EQ(rows.size(), 16u) << "the table's four and twelve entrants elsewhere";
  EXPECT_EQ(pageCount, 3u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.score > b.score; }));
  const auto own = std::find_if(rows.begin(), rows.end(),
                                [](const auto& r) { return r.nick == QStringLiteral("user"); });
  ASSERT_NE(own, rows.end());
  const int32_t place = static_cast<int32_t>(own - rows.begin()) + 1;
  const MatchPlace77 last = MatchPlace77::Decode(Q(places.back()));
  EXPECT_EQ(last.place, place);
  EXPECT_EQ(last.score, own->score);
  EXPECT_TRUE(
      SameFrame(places.back(), MatchPlace77{77, kRunId, kStart, place, own->score}.Encode()));
  for (const char* bot : {"阿龙", "小梅", "老周", "张三丰", "段誉"}) {
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
      return r.nick == QString::fromUtf8(bot);
    })) << bot;
  }

  // The end, in the order the client needs: the final place while the start is
  // still current, the end, the next run, the champion, then the award.
  std::vector<int> tail;
  size_t k78 = 0;
  for (size_t k = 0; k < h.sim.received.size(); ++k)
    if (Id(h.sim.received[k]) == 78) k78 = k;
  ASSERT_GT(k78, 0u);
  for (size_t k = k78; k < h.sim.received.size() && tail.size() < 8; ++k)
    tail.push_back(Id(h.sim.received[k]));
  EXPECT_EQ(tail, (std::vector<int>{78, 75, 83, 89, 86, 86, 91, 95}));
  const Frame* f = &h.sim.received[k78];
  EXPECT_TRUE(SameFrame(f[0], MatchPlace77{78, kRunId, kStart, place, own->score}.Encode()));
  EXPECT_TRUE(SameFrame(
      f[1], MatchState75{kRunId, kStart, 2, QStringLiteral("比赛结束了，请查看排名。")}.Encode()));
  const MatchNext83 next = MatchNext83::Decode(Q(f[2]));
  EXPECT_EQ(next.id, kRunId);
  EXPECT_GE(next.nextStart, kStart + 600);
  EXPECT_EQ(next.duration, kMatchDurationSeconds);
  EXPECT_TRUE(SameFrame(f[3], MatchChampion89{kRunId, kStart, rows.front().nick,
                                              QStringLiteral("翡翠×5+3000金币+物品3×2")}
                                  .Encode()));
  // Jade (goods 1) and two cigarettes (goods 3): the new counts owned.
  EXPECT_EQ(f[4][16] | f[4][17] << 8, kJadeGoods);
  EXPECT_EQ(f[4][18], 5);
  EXPECT_EQ(f[5][16] | f[5][17] << 8, kCigarette);
  EXPECT_EQ(f[5][18], 2);
  MatchCoins91 coins;
  coins.amount = 3000;
  coins.text = QStringLiteral("恭喜您获得比赛奖励%d金币！");
  EXPECT_TRUE(SameFrame(f[6], coins.Encode()));
  EXPECT_EQ(f[7][16], 7) << "prize news of kind 7";
  std::string news;
  for (int i = 19; f[7][i] != 0; ++i) news.push_back(static_cast<char>(f[7][i]));
  EXPECT_EQ(news, "0;3000;0;5");

  // Nothing of the run after its end: the third hand tells no place.
  EXPECT_EQ(h.Of(78).size(), 1u);
  EXPECT_EQ(h.OfRun(75).size(), 2u);
  EXPECT_TRUE(h.Logged("hand 3"));
  EXPECT_TRUE(h.Of(kMatchTableId).empty()) << "an ordinary room";
}

TEST(MatchRun, AMatchRoomTellsTheSeatsStandingsAndReseatsThemBeforeEachHandOfTheRun) {
  RunHarness h("1;g:1", /*room=*/true);
  h.Login();
  h.Ask(72, kRunId);
  h.Finish();
  std::vector<size_t> at47;
  for (size_t k = 0; k < h.sim.received.size(); ++k)
    if (Id(h.sim.received[k]) == kMatchTableId) at47.push_back(k);
  ASSERT_EQ(at47.size(), 2u) << "the run's two hands, not the hand after it";
  const std::vector<int> seating = {CMD_USER_NAME, CMD_USER_NAME, CMD_USER_NAME, CMD_USER_NAME,
                                    CMD_USER_INFO, CMD_USER_INFO, CMD_USER_INFO, CMD_USER_INFO,
                                    CMD_CONTINUE};  // then the hand starts
  for (size_t k : at47) {
    std::vector<int> after;
    for (size_t j = k + 1; j < h.sim.received.size() && after.size() < seating.size(); ++j)
      after.push_back(Id(h.sim.received[j]));
    EXPECT_EQ(after, seating);
  }
  // Before the first hand everyone has the base score, placed in the order of entry.
  MatchTable47 first;
  first.v = 16;
  const char* accounts[4] = {"user", "robot1", "robot2", "robot3"};
  for (int s = 0; s < 4; ++s)
    first.seats.push_back({QString::fromLatin1(accounts[s]), kMatchRunBaseScore, s + 1});
  EXPECT_TRUE(SameFrame(h.sim.received[at47[0]], first.Encode()));
  // Before the second: the standings of the ranking sent after the first hand.
  std::vector<Frame> pages;
  for (size_t k = at47[0]; k < at47[1]; ++k)
    if (Id(h.sim.received[k]) == 79) pages.push_back(h.sim.received[k]);
  size_t pageCount = 0;
  const auto rows = Ranking(pages, pageCount);
  ASSERT_EQ(rows.size(), 16u);
  const MatchTable47 second = MatchTable47::Decode(Q(h.sim.received[at47[1]]));
  ASSERT_EQ(second.seats.size(), 4u);
  const QString nicks[4] = {QStringLiteral("user"), QStringLiteral("阿龙"), QStringLiteral("小梅"),
                            QStringLiteral("老周")};
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(second.seats[s].name, QString::fromLatin1(accounts[s]));
    const int32_t place = second.seats[s].sort;
    ASSERT_TRUE(place >= 1 && place <= 16);
    EXPECT_EQ(rows[place - 1].nick, nicks[s]);
    EXPECT_EQ(rows[place - 1].score, second.seats[s].score);
  }
}

TEST(MatchRun, RankingRequestsAreAnsweredWithThePagesOnlyWhileTheRunIsUnderWay) {
  RunHarness h;
  h.Login();
  h.Ask(72, kRunId);
  size_t before = h.sim.received.size();
  h.Ask(79, kRunId);
  std::vector<Frame> pages = h.Of(79, before);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(MatchSort79::Decode(Q(pages[0])).rows.empty()) << "no ranking before the start";

  h.sched.Advance(20000);
  before = h.sim.received.size();
  h.Ask(79, kRunId);
  pages = h.Of(79, before);
  size_t pageCount = 0;
  const auto rows = Ranking(pages, pageCount);
  EXPECT_EQ(rows.size(), 16u);
  EXPECT_TRUE(std::all_of(rows.begin(), rows.end(),
                          [](const auto& r) { return r.score == kMatchRunBaseScore; }));
  EXPECT_EQ(rows.front().nick, QStringLiteral("user")) << "equal scores keep the order of entry";

  // Another match's request still gets the empty page.
  before = h.sim.received.size();
  h.Ask(79, 102);
  pages = h.Of(79, before);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(MatchSort79::Decode(Q(pages[0])).id, 102);
  EXPECT_TRUE(MatchSort79::Decode(Q(pages[0])).rows.empty());
}

// A start that finds the player not signed up is put off by another sign-up
// window: the match keeps its row with the new start (83), nothing begins and
// nothing is dealt. A sign-up then names the new start, and the run begins at it.
TEST(MatchRun, AStartWithoutTheSignUpIsPutOffUntilThePlayerSignsUp) {
  RunHarness h;
  h.Login();
  for (int32_t putOff : {kStart + 20, kStart + 40}) {
    SCOPED_TRACE(putOff);
    const size_t before = h.sim.received.size();
    h.sched.Advance(20000);
    const std::vector<Frame> next = h.OfRun(83, before);
    ASSERT_EQ(next.size(), 1u);
    MatchNext83 want;
    want.id = kRunId;
    want.nextStart = putOff;
    want.duration = kMatchDurationSeconds;
    EXPECT_TRUE(SameFrame(next[0], want.Encode()));
    EXPECT_TRUE(h.OfRun(75).empty()) << "a run without its player does not begin";
    EXPECT_FALSE(h.Logged("hand 1"));
  }
  EXPECT_TRUE(h.Logged("match: put off id=101"));

  h.sched.Advance(10000);
  h.Ask(72, kRunId);
  const std::vector<Frame> replies = h.Of(72);
  ASSERT_EQ(replies.size(), 1u);
  const MatchSignUp72 reply = MatchSignUp72::Decode(Q(replies[0]));
  EXPECT_EQ(reply.result, 1);
  EXPECT_EQ(reply.start, kStart + 40) << "the sign-up names the start put off to";

  h.sched.Advance(9999);
  EXPECT_TRUE(h.OfRun(75).empty());
  h.sched.Advance(1);
  const std::vector<Frame> begun = h.OfRun(75);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_TRUE(SameFrame(
      begun[0],
      MatchState75{kRunId, kStart + 40, 1, QStringLiteral("比赛开始了，祝您好运！")}.Encode()));
  EXPECT_TRUE(h.Logged("match: start id=101 signed up"));
  h.sched.Advance(200);
  EXPECT_TRUE(h.Logged("hand 1"));
}

// Beside the run the other matches keep running on the server's clock: their
// starts come and their next starts follow, without an automatic sign-up.
TEST(MatchRun, TheOtherMatchesKeepStartingBesideTheRun) {
  RunHarness h;
  h.Login();
  EXPECT_TRUE(h.Of(90).empty()) << "the player signs up for the run by hand";
  // Without the player the run waits, and the table with it.
  h.sched.Advance(kMatchStartLeadSeconds * 1000);
  std::vector<Frame> begun;
  for (const Frame& f : h.Of(75))
    if (MatchRequestId(f) == 102) begun.push_back(f);
  ASSERT_EQ(begun.size(), 1u);
  const MatchState75 state = MatchState75::Decode(Q(begun[0]));
  EXPECT_EQ(state.kind, 1);
  EXPECT_EQ(state.start, kBase + kMatchStartLeadSeconds);
  bool announced = false;
  for (const Frame& f : h.Of(83)) {
    const MatchNext83 next = MatchNext83::Decode(Q(f));
    if (next.id == 102)
      announced = next.nextStart ==
                  kBase + kMatchStartLeadSeconds + kMatchDurationSeconds + kMatchStartLeadSeconds;
  }
  EXPECT_TRUE(announced) << "the next start of the other match";
}

TEST(MatchRun, APlaceWithoutAPrizeGetsNoAward) {
  RunHarness h("17;g:100");  // a place nobody of sixteen reaches
  h.Login();
  h.Ask(72, kRunId);
  h.Finish();
  EXPECT_EQ(h.Of(78).size(), 1u);
  EXPECT_TRUE(h.Of(91).empty());
  EXPECT_TRUE(h.Of(86).empty());
  EXPECT_TRUE(h.Of(95).empty());
  EXPECT_FALSE(h.Logged("match: prize"));
  const MatchChampion89 champion = MatchChampion89::Decode(Q(h.Of(89).front()));
  EXPECT_TRUE(champion.prize.isEmpty()) << "no prize row for the first place";
}

TEST(MatchPrizes, ARowNamesPlacesAndWhatTheyWin) {
  struct Case {
    const char* pz;
    int rows;
    int place;
    bool wins;
    int32_t jade, coins;
    std::vector<std::pair<int, int32_t>> goods;
  };
  const Case cases[] = {
      {"1;1:50;g:5000|2;1:20;g:2000|3;3:5", 3, 1, true, 50, 5000, {}},
      {"1;1:50;g:5000|2;1:20;g:2000|3;3:5", 3, 3, true, 0, 0, {{3, 5}}},
      {"1;1:50;g:5000|2;1:20;g:2000|3;3:5", 3, 4, false, 0, 0, {}},
      {"1;g:5|4-10;7:2;8:1", 2, 7, true, 0, 0, {{7, 2}, {8, 1}}},
      {"4-10;g:1", 1, 10, true, 0, 1, {}},
      {"4-10;g:1", 1, 11, false, 0, 0, {}},
      {"1-2-3;g:1|;g:1|0;g:1|2;x:1|3;g:-1|5", 0, 1, false, 0, 0, {}},  // every row breaks
      {"2;g:0;1:3", 1, 2, true, 3, 0, {}},                             // a zero amount wins nothing
      {"", 0, 1, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pz) + " place " + std::to_string(c.place));
    const std::vector<MatchPrizeRow> rows = ParseMatchPrizes(c.pz);
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
    const MatchPrizeRow* row = PrizeForPlace(rows, c.place);
    ASSERT_EQ(row != nullptr, c.wins);
    if (!row) continue;
    EXPECT_EQ(row->jade, c.jade);
    EXPECT_EQ(row->coins, c.coins);
    EXPECT_EQ(row->goods, c.goods);
  }
  MatchPrizeRow row;
  row.jade = 50;
  row.coins = 5000;
  EXPECT_EQ(PrizeTextGbk(row), Gbk("翡翠×50+5000金币"));
}

TEST(MatchPrizes, AreReadFromTheMatchesOfTheConfiguration) {
  const std::string xml =
      "<match><item n=\"1\"><g1 id=\"1\" pz=\"9;g:9\"/></item>"
      "<matchinfo n=\"2\"><m10 pz=\"7;g:7\"/>"
      "<m1 id=\"101\" na=\"\xBF\xEC\" pz=\"1;1:50;g:5000|2-3;3:5\"/>"
      "<m2 id=\"102\" xpz=\"x\"/></matchinfo></match>";
  std::string pz;
  ASSERT_TRUE(ReadMatchAttribute(xml, 1, "pz", pz));
  EXPECT_EQ(pz, "1;1:50;g:5000|2-3;3:5");
  const std::vector<MatchPrizeRow> rows = ParseMatchPrizes(pz);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].first, 2);
  EXPECT_EQ(rows[1].last, 3);
  EXPECT_FALSE(ReadMatchAttribute(xml, 2, "pz", pz)) << "xpz is another attribute";
  EXPECT_FALSE(ReadMatchAttribute(xml, 3, "pz", pz)) << "no m3";
  EXPECT_FALSE(ReadMatchAttribute("<item><m1 pz=\"1;g:1\"/></item>", 1, "pz", pz))
      << "only the match section counts";
}

TEST(MatchRunFrames, NicknamesFillTheirBytesWithoutHalfACharacter) {
  // 15 two-byte characters and "ab": the 17th character would need bytes 33 and 34.
  std::string nick;
  for (int i = 0; i < 15; ++i) nick += Gbk("龙");
  nick += "ab" + Gbk("龙");
  std::vector<MatchEntrant> rows(7, MatchEntrant{nick, -1, 1});
  rows[1].nickGbk = "x";
  rows[1].score = -5;
  const Frame f = build::MatchSortRows(9, 10, 40000, rows);
  const MatchSort79 p = MatchSort79::Decode(Q(f));
  EXPECT_EQ(p.first, 40000);
  ASSERT_EQ(p.rows.size(), 6u) << "six rows a page";
  EXPECT_EQ(p.rows[0].nick, QString(15, QChar(u'龙')) + QStringLiteral("ab"));
  EXPECT_EQ(f[28 + 32], 1) << "the score follows the 32 name bytes";
  EXPECT_EQ(p.rows[1].score, -5);
  EXPECT_EQ(f[26] | f[27] << 8, 6);

  std::vector<MatchEntrant> tie = {{"a", 0, 5}, {"b", 1, 7}, {"c", 2, 5}, {"d", -1, 7}};
  const std::vector<MatchEntrant> ranked = RankEntrants(tie);
  std::string order;
  for (const MatchEntrant& e : ranked) order += e.nickGbk;
  EXPECT_EQ(order, "bdac");
}

}  // namespace
}  // namespace qts
