// Matches at the local table: the frames announcing a configuration and the
// current matches, the answers to sign-up, time and ranking requests, the
// configuration's match ids, and the small HTTP server that serves the file.
#include "match.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <tuple>

#include "config_http.h"
#include "fake_scheduler.h"
#include "sim_client.h"
#include "table.h"

namespace qts {
namespace {

using namespace qv;
using test::FakeScheduler;
using test::SimClient;

// Reads four bytes from `at` as a little-endian unsigned value. The top byte is cast before its
// shift, so a byte of 0x80 or more goes into bit 31 of a uint32_t and not into a signed int.
uint32_t LE32(const Frame& f, int at) {
  return static_cast<uint32_t>(f[at] | f[at + 1] << 8 | f[at + 2] << 16) |
         static_cast<uint32_t>(f[at + 3]) << 24;
}
// Reads two bytes from `at` as a little-endian value, for example bytes 0x40 0x9C give 40000.
int LE16(const Frame& f, int at) { return f[at] | f[at + 1] << 8; }
// The frame id sits big-endian in bytes 2 and 3, unlike the little-endian payload fields; bytes
// 0x00 0x50 give 80.
int Id(const Frame& f) { return f[2] << 8 | f[3]; }
// Collects bytes from `from` up to the first 0 or up to byte `last` inclusive, without the 0.
// Bounding the digest read at 47 matters because the 32 digest bytes carry no terminator before
// the address at 48.
std::string TextFrom(const Frame& f, int from, int last = 255) {
  std::string s;
  for (int i = from; i <= last && f[i] != 0; ++i) s.push_back(static_cast<char>(f[i]));
  return s;
}

// 32 hex characters, exactly the width of the digest field at bytes 16 to 47.
const std::string kMd5 = "0123456789abcdef0123456789abcdef";
// The server time in seconds that the harness reports while the fake scheduler is at 0. Every
// expected timestamp below is an offset from it.
constexpr int64_t kBase = 1765700000;

TEST(MatchFrames, ConfigCarriesDigestAddressAndTheValuesRightAfterIt) {
  const std::string url = "http://127.0.0.1:8080/m.xml";
  // Each value is distinct, so a field written to the wrong byte shows. The four different bytes
  // of 0x01020304 also catch a byte-order swap.
  const Frame f = build::MatchConfig(kMd5, url, 7, 2, 3, 0x01020304);
  EXPECT_EQ(Id(f), 80);
  EXPECT_EQ(TextFrom(f, 16, 47), kMd5);
  EXPECT_EQ(TextFrom(f, 48), url);
  // p is the index of the address's terminating 0. This url is 27 bytes, so p = 75, the three
  // small values sit at 76 to 78, and the 32-bit value sits at 79 to 82.
  const int p = 48 + static_cast<int>(url.size());
  EXPECT_EQ(f[p], 0) << "the address ends in a 0 byte";
  EXPECT_EQ(f[p + 1], 7);
  EXPECT_EQ(f[p + 2], 2);
  EXPECT_EQ(f[p + 3], 3);
  EXPECT_EQ(LE32(f, p + 4), 0x01020304u);
  // The longest address the frame holds still leaves its 0 and the values in the frame.
  const Frame full = build::MatchConfig(kMd5, std::string(kMatchUrlMax + 20, 'a'), 1, 1, 1, 9);
  // The cut address fills bytes 48 to 255, so the same layout puts p at 256 and the 32-bit value
  // at 260.
  EXPECT_EQ(TextFrom(full, 48).size(), kMatchUrlMax);
  EXPECT_EQ(full[256], 0);
  EXPECT_EQ(LE32(full, 260), 9u);
}

TEST(MatchFrames, ListTimeMineSignUpAndSortPageAreLaidOutFieldByField) {
  // Twenty runs, more than one list frame holds, so the count must be capped.
  std::vector<MatchRun> runs(20);
  for (size_t k = 0; k < runs.size(); ++k) {
    runs[k].id = static_cast<int32_t>(100 + k);
    // A start of -1 must come out as all ones in the 32-bit field.
    runs[k].start = -1;
    runs[k].duration = 600;
    runs[k].prizeRate = static_cast<int16_t>(k);
  }
  const Frame list = build::MatchList(runs);
  EXPECT_EQ(Id(list), 82);
  // Byte 16 is the entry count. It is capped at kMatchListMax even though 20 runs were given.
  ASSERT_EQ(list[16], kMatchListMax) << "at most what the frame holds";
  for (int k = 0; k < kMatchListMax; ++k) {
    SCOPED_TRACE(k);
    // Each entry is 14 bytes from byte 17: id, start and duration as 32-bit values, then a 16-bit
    // prize rate. Entry 1 therefore starts at byte 31.
    EXPECT_EQ(LE32(list, 17 + 14 * k), 100u + k);
    EXPECT_EQ(LE32(list, 21 + 14 * k), 0xFFFFFFFFu);
    EXPECT_EQ(LE32(list, 25 + 14 * k), 600u);
    EXPECT_EQ(LE16(list, 29 + 14 * k), k);
  }
  // With 14-byte entries from byte 17, this allows at most 17 entries: 17 + 14 × 17 = 255, while
  // 18 entries would reach 269.
  EXPECT_LE(17 + 14 * kMatchListMax, 260) << "the sequence bytes stay clear";

  // The largest positive int32 must round-trip unchanged.
  const Frame time = build::MatchTime(0x7FFFFFFF);
  EXPECT_EQ(Id(time), 81);
  EXPECT_EQ(LE32(time, 16), 0x7FFFFFFFu);
  // Built with no arguments, this frame leaves its count byte at 16 as 0, which the login test
  // takes as no sign-ups.
  const Frame mine = build::MatchMine();
  EXPECT_EQ(Id(mine), 74);
  EXPECT_EQ(mine[16], 0);

  // The sign-up answer lays out a 32-bit id, a 32-bit start, a result byte, a 16-bit field, a
  // 32-bit field, and then text from byte 31.
  const Frame sign = build::MatchSignUp(101, 5000, 1, 40000, 3, "\xB1\xA8\xC3\xFB");
  EXPECT_EQ(Id(sign), 72);
  EXPECT_EQ(LE32(sign, 16), 101u);
  EXPECT_EQ(LE32(sign, 20), 5000u);
  EXPECT_EQ(sign[24], 1);
  // 40000 is above the int16 range, so reading it back whole shows the field is stored as 16
  // unsigned bits.
  EXPECT_EQ(LE16(sign, 25), 40000);
  EXPECT_EQ(LE32(sign, 27), 3u);
  EXPECT_EQ(TextFrom(sign, 31), "\xB1\xA8\xC3\xFB");

  // The ranking answer carries the id, the start and a 16-bit page at 24, with byte 26 left 0.
  const Frame page = build::MatchSortPage(102, 6000, 1);
  EXPECT_EQ(Id(page), 79);
  EXPECT_EQ(LE32(page, 16), 102u);
  EXPECT_EQ(LE32(page, 20), 6000u);
  EXPECT_EQ(LE16(page, 24), 1);
  EXPECT_EQ(page[26], 0);
}

TEST(MatchConfigIds, AreReadFromTheMatchSectionOrRefused) {
  struct Case {
    const char* xml;
    bool ok;
    std::vector<int32_t> ids;
  };
  // The first case shows three rules: ids are returned in the order of the m-index, not the
  // document order; spaces around an id are accepted; and a '>' inside an attribute value does not
  // end the tag. The refused cases show that n must be positive, that each of m1 to mn needs an id
  // that fits in int32, and that a file without a matchinfo section is refused.
  const Case cases[] = {
      {"<r><matchinfo n=\"2\"><m2 na=\"\xB1\xA8>\" id=\"7\"/><m1 id=\" 5 \"/></matchinfo></r>",
       true,
       {5, 7}},
      // m10 is not m1; the first m1 counts.
      {"<r><matchinfo n=\"1\"><m10 id=\"9\"/><m1 id=\"3\"/><m1 id=\"4\"/></matchinfo></r>",
       true,
       {3}},
      {"<r><matchinfo n=\"2\"><m1 id=\"5\"/></matchinfo></r>", false, {}},
      {"<r><matchinfo n=\"-1\"></matchinfo></r>", false, {}},
      {"<r><matchinfo n=\"0\"></matchinfo></r>", false, {}},
      {"<r><matchinfo n=\"1\"><m1 na=\"x\"/></matchinfo></r>", false, {}},
      {"<r><matchinfo n=\"1\"><m1 id=\"99999999999\"/></matchinfo></r>", false, {}},
      {"<r><item n=\"1\"><g1 id=\"1\"/></item></r>", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // The vector starts as {42}, so a success must replace its contents rather than append to
    // them. After a failure the contents are not checked.
    std::vector<int32_t> ids{42};
    EXPECT_EQ(ReadMatchIds(c.xml, ids), c.ok);
    if (c.ok) {
      EXPECT_EQ(ids, c.ids);
    }
  }
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

// Wires a table with a match configuration to the fake scheduler. Sent frames are only recorded in
// sim.received, and nothing answers them, so the table hears only what a test sends it directly.
struct MatchHarness {
  FakeScheduler sched;
  SimClient sim;
  std::vector<std::string> logs;
  std::unique_ptr<Table> table;

  explicit MatchHarness(bool enabled) {
    TableOptions o;
    o.startDelayMs = 86400000;  // no hand starts in these tests
    o.match.enabled = enabled;
    // The address is only compared as text. Nothing in these tests connects to it.
    o.match.url = "http://127.0.0.1:1/match_demo.xml";
    o.match.md5Hex = kMd5;
    // The table announces two runs, 101 then 102, in this order.
    o.match.ids = {101, 102};
    o.match.roombase = 300;
    // Server time is kBase plus the whole seconds of the fake clock, so after 1500 ms it reads
    // kBase + 1.
    o.match.now = [this] { return kBase + sched.Now() / 1000; };
    o.log = [this](const std::string& line) { logs.push_back(line); };
    table = std::make_unique<Table>(
        o, sched, Table::Output{[this](const Frame& f) { sim.received.push_back(f); }, []() {}});
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Frame& f : sim.received) ids.push_back(Id(f));
    return ids;
  }
  // Sends a request with the given id and the match id as a little-endian 32-bit value at byte 16.
  // It returns the last frame sent during the call, or an empty Frame if the call sent nothing.
  // Earlier frames from the same call are not returned.
  Frame Ask(int id, int32_t cid) {
    Frame f = NewFrame(id);
    PutLE(f, 16, 4, static_cast<uint32_t>(cid));
    const size_t before = sim.received.size();
    table->OnClientFrame(f);
    return sim.received.size() == before ? Frame{} : sim.received.back();
  }
  // Compares whole log lines exactly.
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
};

TEST(TableMatches, LoginAnnouncesConfigListTimeAndNoSignUps) {
  MatchHarness h(true);
  h.table->OnClientFrame(h.sim.Login());
  std::vector<int> ids = h.Ids();
  // The frames after the first 80 must follow in an unbroken run.
  const auto at = std::find(ids.begin(), ids.end(), 80);
  ASSERT_NE(at, ids.end());
  ASSERT_GE(ids.end() - at, 4);
  EXPECT_EQ(std::vector<int>(at, at + 4), (std::vector<int>{80, 82, 81, 74}));
  // The login reply must come before the configuration.
  EXPECT_LT(std::find(ids.begin(), ids.end(), CMD_LOGIN), at) << "after the login reply";
  const Frame& config = h.sim.received[at - ids.begin()];
  EXPECT_EQ(TextFrom(config, 16, 47), kMd5);
  EXPECT_EQ(TextFrom(config, 48), "http://127.0.0.1:1/match_demo.xml");
  const Frame& list = h.sim.received[at - ids.begin() + 1];
  ASSERT_EQ(list[16], 2);
  EXPECT_EQ(LE32(list, 17), 101u);
  // At fake time 0, the first run starts kMatchStartLeadSeconds after kBase and lasts
  // kMatchDurationSeconds, with prize rate 1.
  EXPECT_EQ(LE32(list, 21), 1765700000u + kMatchStartLeadSeconds);
  EXPECT_EQ(LE32(list, 25), static_cast<uint32_t>(kMatchDurationSeconds));
  EXPECT_EQ(LE16(list, 29), 1);
  EXPECT_EQ(LE32(list, 17 + 14), 102u);
  EXPECT_EQ(LE32(list, 21 + 14), 1765700000u + kMatchStartLeadSeconds + kMatchStartStepSeconds)
      << "the next match starts a little later";
  // The third frame (81) carries the current server time, which is still kBase.
  EXPECT_EQ(LE32(h.sim.received[at - ids.begin() + 2], 16), 1765700000u);
  ASSERT_GE(ids.end() - at, 5);
  // The fifth frame carries the auto sign-up lead time as a 32-bit value at byte 16.
  EXPECT_EQ(at[4], kMatchAutoSignId);
  EXPECT_EQ(LE32(h.sim.received[at - ids.begin() + 4], 16),
            static_cast<uint32_t>(kMatchAutoSignLeadSeconds));
}

TEST(TableMatches, RunsKeepStartingAndEndingOnTheServersClock) {
  MatchHarness h(true);
  h.table->OnClientFrame(h.sim.Login());
  // A run lasts the duration, and the next start comes the lead time after it ends. Each match
  // therefore repeats every `cycle` seconds, so 101 starts again at s1 + cycle.
  const uint32_t s1 = kBase + kMatchStartLeadSeconds;
  const uint32_t s2 = s1 + kMatchStartStepSeconds;
  const uint32_t cycle = kMatchDurationSeconds + kMatchStartLeadSeconds;
  // (server time, match, kind, start, with a text) of every 75, and (time,
  // match, next start) of every 83, as they come.
  std::vector<std::tuple<uint32_t, uint32_t, int, uint32_t, bool>> states;
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> nexts;
  size_t seen = h.sim.received.size();
  // Scans only frames past `seen` and stamps each with the server time when it is collected.
  // Because `until` collects after every one-second step, the stamp is the second in which the
  // frame was sent. In a 75 frame the id is at 16, the start at 20, the kind at 24 and the text
  // flag at 25.
  auto collect = [&] {
    for (; seen < h.sim.received.size(); ++seen) {
      const Frame& f = h.sim.received[seen];
      const uint32_t now = static_cast<uint32_t>(kBase + h.sched.Now() / 1000);
      if (Id(f) == 75) states.emplace_back(now, LE32(f, 16), f[24], LE32(f, 20), f[25] != 0);
      if (Id(f) == 83) {
        nexts.emplace_back(now, LE32(f, 16), LE32(f, 20));
        EXPECT_EQ(LE32(f, 24), static_cast<uint32_t>(kMatchDurationSeconds));
      }
    }
  };
  // The clock goes on a second at a time up to the server time t.
  auto until = [&](uint32_t t) {
    // Steps in whole seconds and stops as soon as the clock reaches t, so the clock ends exactly
    // at t.
    while (kBase + h.sched.Now() / 1000 < t) {
      h.sched.Advance(1000);
      collect();
    }
  };
  // Stops one second before the first start.
  until(s1 - 1);
  EXPECT_TRUE(states.empty() && nexts.empty()) << "nothing before the first start";
  // The player signs up for the second match only.
  const Frame signedUp = h.Ask(72, 102);
  EXPECT_EQ(LE32(signedUp, 20), s2);
  EXPECT_EQ(signedUp[24], 1);
  // Skips the frames the request produced, so the sign-up answer is not collected as a state.
  seen = h.sim.received.size();
  until(s2 + 30);
  // The ranking of a run under way names that run.
  EXPECT_EQ(LE32(h.Ask(79, 102), 20), s2);
  seen = h.sim.received.size();
  until(s2 + 2 * cycle + 1);
  using State = std::tuple<uint32_t, uint32_t, int, uint32_t, bool>;
  // Every start sends kind 1. Only the run the player signed up for carries the text flag and
  // later gets a kind 3 end. After that end the sign-up is spent, so 102's later starts carry no
  // text.
  const std::vector<State> wantStates = {
      {s1, 101, 1, s1, false},
      {s2, 102, 1, s2, true},
      {s2 + kMatchDurationSeconds, 102, 3, s2, true},  // only the run the player played ends here
      {s1 + cycle, 101, 1, s1 + cycle, false},
      {s2 + cycle, 102, 1, s2 + cycle, false},  // not signed up again
      {s1 + 2 * cycle, 101, 1, s1 + 2 * cycle, false},
      {s2 + 2 * cycle, 102, 1, s2 + 2 * cycle, false},
  };
  EXPECT_EQ(states, wantStates);
  using Next = std::tuple<uint32_t, uint32_t, uint32_t>;
  // Each start also announces the next start of the same match, one cycle later.
  const std::vector<Next> wantNexts = {
      {s1, 101, s1 + cycle},
      {s2, 102, s2 + cycle},
      {s1 + cycle, 101, s1 + 2 * cycle},
      {s2 + cycle, 102, s2 + 2 * cycle},
      {s1 + 2 * cycle, 101, s1 + 3 * cycle},
      {s2 + 2 * cycle, 102, s2 + 3 * cycle},
  };
  EXPECT_EQ(nexts, wantNexts);
  // A sign-up now names the start announced last.
  EXPECT_EQ(LE32(h.Ask(72, 101), 20), s1 + 3 * cycle);
}

TEST(TableMatches, SignUpTimeAndRankingRequestsAreAnswered) {
  MatchHarness h(true);
  // Before the login a request is refused, not answered.
  EXPECT_EQ(h.Ask(72, 101), Frame{});
  h.table->OnClientFrame(h.sim.Login());

  const Frame ok = h.Ask(72, 101);
  EXPECT_EQ(Id(ok), 72);
  EXPECT_EQ(LE32(ok, 16), 101u);
  EXPECT_EQ(LE32(ok, 20), 1765700000u + kMatchStartLeadSeconds);
  EXPECT_EQ(ok[24], 1);
  EXPECT_EQ(LE16(ok, 25), 1);
  EXPECT_EQ(TextFrom(ok, 31), "\xB1\xA8\xC3\xFB\xB3\xC9\xB9\xA6");  // 报名成功
  // The table logs every sign-up request, including one for an unknown id.
  EXPECT_TRUE(h.Logged("match: sign-up id=101"));

  const Frame unknown = h.Ask(72, 555);
  // An unknown id still gets an answer, with result 0.
  EXPECT_EQ(unknown[24], 0) << "no such match: refused";
  EXPECT_TRUE(h.Logged("match: sign-up id=555"));

  // The time request ignores the id field. The fake clock has not moved, so the answer is kBase.
  EXPECT_EQ(LE32(h.Ask(81, 0), 16), 1765700000u);
  const Frame page = h.Ask(79, 102);
  EXPECT_EQ(Id(page), 79);
  EXPECT_EQ(LE32(page, 16), 102u);
  EXPECT_EQ(LE16(page, 24), 1);
  EXPECT_EQ(page[26], 0);
  // Exactly one refusal is logged, from the request sent before the login; the answered requests
  // add none.
  EXPECT_EQ(std::count_if(h.logs.begin(), h.logs.end(),
                          [](const std::string& l) { return l.rfind("refused", 0) == 0; }),
            1);
}

// With matches disabled, the login sends none of the match frames. Requests go unanswered, and
// unlike the request before login in the previous test, no refusal is logged.
TEST(TableMatches, WithoutAConfigurationNothingIsAnnouncedOrAnswered) {
  MatchHarness h(false);
  h.table->OnClientFrame(h.sim.Login());
  const std::vector<int> ids = h.Ids();
  for (int id : {80, 81, 82, 74}) EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
  for (int id : {72, 79, 81}) EXPECT_EQ(h.Ask(id, 101), Frame{}) << id;
  EXPECT_TRUE(std::none_of(h.logs.begin(), h.logs.end(),
                           [](const std::string& l) { return l.rfind("refused", 0) == 0; }));
}

// Creates a QCoreApplication once if none exists, because the sockets and event loops below need
// one. argc and argv are static because the application keeps referring to them.
void EnsureApp() {
  static int argc = 1;
  static char name[] = "test_tableserver";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}

// One request on a fresh connection; the whole reply as the server closes it.
QByteArray Fetch(quint16 port, const QByteArray& request) {
  // readyRead appends each chunk as it arrives, and disconnected records that the server has
  // closed the connection.
  QTcpSocket sock;
  QByteArray got;
  bool closed = false;
  QObject::connect(&sock, &QTcpSocket::readyRead, [&]() { got += sock.readAll(); });
  QObject::connect(&sock, &QTcpSocket::disconnected, [&]() { closed = true; });
  sock.connectToHost("127.0.0.1", port);
  // Returns this text when the connection fails, so the status-line check fails instead of the
  // test hanging.
  if (!sock.waitForConnected(5000)) return "no connection";
  sock.write(request);
  QElapsedTimer t;
  t.start();
  // Runs 5 ms event loops so the socket's signals are delivered, until the server closes or 5
  // seconds pass.
  while (!closed && t.elapsed() < 5000) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // Takes any bytes that arrived together with the close.
  got += sock.readAll();
  return got;
}

TEST(ConfigHttp, ServesTheFileUnderItsPathAndLogsEveryRequest) {
  EnsureApp();
  std::vector<std::string> lines;
  const QByteArray body = "<r>\xB1\xA8</r>";
  struct Case {
    int status;
    QByteArray request;
    QByteArray statusLine;
    bool withBody;
    std::string logged;
  };
  // The requested path must match exactly, and an encoded "..%2F" is not decoded. Only GET is
  // served. A configured status of 500 replaces 200 even for the right path, and that reply
  // carries no body.
  const Case cases[] = {
      {200, "GET /m.xml HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.0 200 OK", true,
       "http: GET /m.xml -> 200"},
      {200, "GET /chat.ini HTTP/1.1\r\n\r\n", "HTTP/1.0 404 Not Found", false,
       "http: GET /chat.ini -> 404"},
      {200, "GET /..%2Fm.xml HTTP/1.1\r\n\r\n", "HTTP/1.0 404 Not Found", false,
       "http: GET /..%2Fm.xml -> 404"},
      {200, "POST /m.xml HTTP/1.1\r\n\r\n", "HTTP/1.0 400 Bad Request", false,
       "http: POST /m.xml -> 400"},
      {500, "GET /m.xml HTTP/1.1\r\n\r\n", "HTTP/1.0 500 Internal Server Error", false,
       "http: GET /m.xml -> 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    lines.clear();
    // Each case uses a fresh server, so Requests() counts only this request.
    ConfigHttpServer server(
        {"/m.xml", body, c.status, [&](const std::string& l) { lines.push_back(l); }});
    ASSERT_TRUE(server.Listen());
    const QByteArray reply = Fetch(server.Port(), c.request);
    // The reply is always HTTP/1.0, whatever version the request used.
    EXPECT_TRUE(reply.startsWith(c.statusLine + "\r\n")) << reply.toStdString();
    // The payload is everything after the blank line. Content-Length must match it even in error
    // replies, whose payload is not the file.
    const QByteArray payload = reply.mid(reply.indexOf("\r\n\r\n") + 4);
    EXPECT_EQ(payload == body, c.withBody);
    EXPECT_TRUE(reply.contains("Content-Length: " + QByteArray::number(payload.size())));
    // Each request writes exactly one log line.
    EXPECT_EQ(lines, std::vector<std::string>{c.logged});
    EXPECT_EQ(server.Requests(), 1);
  }
}

}  // namespace
}  // namespace qts
