// The player's sign-ups (74): records, the order of the current and next
// run, and the opening of the match entry once the configuration is read.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QListWidget>

#include "match/list_fixture.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

// U turns the UTF-8 literals, many of them Chinese, into QString.
QString U(const char* s) { return QString::fromUtf8(s); }

// The entry counts as open only when MatchListShown is set, the entry image and the open button
// are both visible and enabled, and the button shows picture 564 with Tag "0".
bool EntryOpen(ListFixture& t) {
  MainForm& f = t.form();
  return t.match.MatchListShown && !f.ImgShowMatch->isHidden() && f.ImgShowMatch->isEnabled() &&
         !f.ImgOpenMatchBtn->isHidden() && f.ImgOpenMatchBtn->isEnabled() &&
         f.ImgOpenMatchBtn->ResId() == 564 && ListFixture::Tag(f.ImgOpenMatchBtn) == U("0");
}

// The entry counts as hidden when both controls are hidden and MatchListShown is clear.
bool EntryHidden(ListFixture& t) {
  MainForm& f = t.form();
  return f.ImgShowMatch->isHidden() && f.ImgOpenMatchBtn->isHidden() && !t.match.MatchListShown;
}

// Before 74 arrives the entry stays hidden. Message 74 then does several things: state 0 gives
// CPstate 1 and CMstate 0, SignTick takes the clock time after the 5000 ms advance, the match is
// linked, and the list is drawn, with 36000 s shown as "10:00:00". Nothing is running, so the
// ranking button stays hidden.
TEST(MyMatches, OpenTheListAndTheMatchButtonOnceTheConfigurationIsRead) {
  ListFixture t;
  t.Configure(7, U("A"));
  t.Dispatch(MatchFixture::Frame82({{7, 36000, 600, 1}}));
  ASSERT_TRUE(EntryHidden(t));
  t.clock.Advance(5000);
  t.Dispatch(MatchFixture::Frame74({{7, 36000, 0}}));
  EXPECT_TRUE(t.match.MatchListReceived);
  EXPECT_TRUE(EntryOpen(t));
  const CurMatchRec& r = t.match.CurMatch[1];
  EXPECT_EQ(r.CPstate, 1);
  EXPECT_EQ(r.CMstate, 0);
  EXPECT_EQ(r.SignTick, t.clock.NowMs());
  EXPECT_EQ(r.MatchIndex, 1);
  EXPECT_EQ(t.u().LblMathName[0]->text(), U("TeskA"));
  EXPECT_EQ(t.u().LblMathStart[0]->text(), U("10:00:00"));
  EXPECT_TRUE(t.form().ImgShowSort->isHidden());
}

// A 74 with no entries still opens the entry, but no record is marked as signed up.
TEST(MyMatches, NoEntriesStillOpenTheList) {
  ListFixture t;
  t.Configure(7, U("A"));
  t.Dispatch(MatchFixture::Frame82({{7, 36000, 600, 1}}));
  t.Dispatch(MatchFixture::Frame74({}));
  EXPECT_TRUE(EntryOpen(t));
  EXPECT_EQ(t.match.CurMatch[1].CPstate, 0);
}

// The cases show how the configuration state decides what 74 does. Neither loading nor ready: the
// message is ignored. Ready but no digest: it is not counted, and the ranking button closes and
// MatchConfigReady is cleared. Downloading, or read but never parsed: the sign-up is recorded but
// the entry stays closed. Only a read, parsed configuration with a digest opens the entry.
TEST(MyMatches, TheConfigurationStateDecidesWhatHappens) {
  struct Case {
    const char* what;
    bool loading, ready, parsed, digest;
    bool received;  // the message counted
    bool recorded;  // the sign-up reached the record
    bool open;
    bool closed;  // the entry was closed
  };
  const Case cases[] = {
      {"nothing read or loading", false, false, true, true, false, false, false, false},
      {"no digest", false, true, true, false, false, false, false, true},
      {"downloading", true, false, true, true, true, true, false, false},
      {"downloading the first time", true, false, false, true, true, true, false, false},
      {"read but never parsed", false, true, false, true, true, true, false, false},
      {"read", false, true, true, true, true, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ListFixture t;
    t.Configure(7, U("A"));
    t.Current(7, U("10:00:00"));
    t.match.MatchConfigLoading = k.loading;
    t.match.MatchConfigReady = k.ready;
    t.match.MatchConfigParsed = k.parsed;
    if (!k.digest) t.match.Md5_Server.clear();
    t.form().ImgShowSort->show();
    t.Dispatch(MatchFixture::Frame74({{7, 36000, 0}}));
    EXPECT_EQ(t.match.MatchListReceived, k.received);
    EXPECT_EQ(t.match.CurMatch[1].CPstate == 1, k.recorded);
    EXPECT_EQ(EntryOpen(t), k.open);
    EXPECT_EQ(t.form().ImgShowSort->isHidden(), k.closed);
    if (k.closed) {
      EXPECT_FALSE(t.match.MatchConfigReady);
    }
  }
}

// State 2 in 74 sets CMstate 1 and shows the ranking button, enabled. ListSort's Tag names 7, the
// first running match.
TEST(MyMatches, ARunningMatchOpensTheRankingButton) {
  ListFixture t;
  t.Configure(7, U("A"));
  t.Configure(8, U("B"));
  t.Dispatch(MatchFixture::Frame82({{7, 36000, 600, 1}, {8, 36000, 600, 1}}));
  t.Dispatch(MatchFixture::Frame74({{7, 36000, 2}, {8, 36000, 2}}));
  EXPECT_EQ(t.match.CurMatch[1].CMstate, 1);
  EXPECT_EQ(t.match.CurMatch[2].CMstate, 1);
  MainForm& f = t.form();
  EXPECT_FALSE(f.ImgShowSort->isHidden());
  EXPECT_TRUE(f.ImgShowSort->isEnabled());
  // The first running match names the ranking; the button was open for the second.
  EXPECT_EQ(ListFixture::Tag(t.u().ListSort), U("7"));
}

// Frame82 gives the current run, where -1 means none, and the 74 entries give the player's runs.
// The earlier time becomes StratTime and the later becomes NextTime, taking the current run's 600
// s, shown as "10分". With no current run, the earliest entry is the current run. When several
// entries follow the current run, the last one read becomes NextTime, as in the 12:00, 11:00 case.
TEST(MyMatches, TheEarlierRunIsTheCurrentOne) {
  const int32_t h9 = 9 * 3600, h10 = 10 * 3600, h11 = 11 * 3600, h12 = 12 * 3600;
  struct Case {
    const char* what;
    int32_t current;  // below 0: none
    std::vector<int32_t> entries;
    const char* start;
    const char* next;
    int32_t nextDuration;
  };
  const Case cases[] = {
      {"no current run", -1, {h10}, "10:00:00", "", 0},
      {"no current run, later first", -1, {h11, h10}, "10:00:00", "11:00:00", 600},
      {"no current run, earlier first", -1, {h10, h11}, "10:00:00", "11:00:00", 600},
      {"the same run", h10, {h10}, "10:00:00", "", 0},
      {"a later run", h10, {h11}, "10:00:00", "11:00:00", 600},
      {"later runs: the last one wins", h10, {h12, h11}, "10:00:00", "11:00:00", 600},
      {"an earlier run", h10, {h9}, "09:00:00", "10:00:00", 600},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ListFixture t;
    t.Configure(7, U("A"));
    t.Dispatch(MatchFixture::Frame82({{7, k.current, 600, 1}}));
    std::vector<MatchFixture::Mine74> mine;
    for (int32_t start : k.entries) mine.push_back({7, start, 0});
    t.Dispatch(MatchFixture::Frame74(mine));
    const CurMatchRec& r = t.match.CurMatch[1];
    EXPECT_EQ(r.StratTime, U(k.start));
    EXPECT_EQ(r.NextTime, U(k.next));
    EXPECT_EQ(r.NextDuration, k.nextDuration);
    EXPECT_EQ(r.NextStrDuration, k.nextDuration ? U("10分") : QString());
  }
}

// With G_MatchType 2, start texts include month and day, and runs are ordered by their full time.
// The entry at 23:00 comes 7200 s before the run at 01:00 the next day, so it is the current run
// even though its time of day is larger.
TEST(MyMatches, DatedRunsAreOrderedByTheirDay) {
  ListFixture t;
  t.match.G_MatchType = 2;
  t.match.ServerTime = 1767225600;  // 2026-01-01
  t.Configure(7, U("A"));
  // 2026-02-01 01:00 against 2026-01-31 23:00.
  t.Dispatch(MatchFixture::Frame82({{7, 1769907600, 600, 1}}));
  t.Dispatch(MatchFixture::Frame74({{7, 1769900400, 0}}));
  EXPECT_EQ(t.match.CurMatch[1].StratTime, U("01-31 23:00:00"));
  EXPECT_EQ(t.match.CurMatch[1].NextTime, U("02-01 01:00:00"));
}

// The count says 40, but all 28 entries the frame holds are read. Entry 4 names match 99, which is
// not configured, so only match 4 stays unsigned, and the entry still opens.
TEST(MyMatches, EntriesOfUnknownMatchesAreSkippedAndAFullFrameIsRead) {
  ListFixture t;
  std::vector<MatchFixture::Mine74> mine;
  for (int id = 1; id <= 28; ++id) {
    t.Configure(id, QStringLiteral("M%1").arg(id));
    t.Current(id, U("10:00:00"));
    mine.push_back({id, 36000, 0});
  }
  mine[3].id = 99;
  t.Dispatch(MatchFixture::Frame74(mine, 40));
  for (int id = 1; id <= 28; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(t.match.CurMatch[static_cast<std::size_t>(id)].CPstate, id == 4 ? 0 : 1);
  }
  EXPECT_TRUE(EntryOpen(t));
}

// Match 9 in the current list has no configuration, so the list cannot be drawn: MatchConfigReady
// is cleared and the entry stays hidden.
TEST(MyMatches, AListThatCannotBeDrawnMarksTheConfigurationNotReady) {
  ListFixture t;
  t.Configure(7, U("A"));
  t.Dispatch(MatchFixture::Frame82({{9, 36000, 600, 1}}));  // not configured
  t.Dispatch(MatchFixture::Frame74({}));
  EXPECT_FALSE(t.match.MatchConfigReady);
  EXPECT_TRUE(EntryHidden(t));
}

// A digest for the served XML in 80 starts one download, which sets MatchConfigLoading. A 74 that
// arrives meanwhile records the sign-up but does not open the list. Once the reply brings matching
// XML, the download's end opens the entry and draws the list. The first row also goes into the
// detail, and sign picture 526 shows because the player is signed up.
TEST(MyMatches, DuringADownloadTheDownloadsEndOpensTheList) {
  MatchFixture t;
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg><matchinfo n=\"1\"><m1 id=\"7\" na=\"A\" "
      "rm=\"\" mtype=\"1\" ex=\"\" ut=\"8\" utl=\"4\" des=\"\" rl=\"\" pz=\"1;g:1\"/></matchinfo>"
      "</cfg>";
  const QByteArray md5 = QCryptographicHash::hash(xml, QCryptographicHash::Md5).toHex();
  t.match.G_MatchType = 1;
  t.Dispatch(MatchFixture::Frame80("http://127.0.0.1:8080/m_1.xml", md5));
  ASSERT_TRUE(t.match.MatchConfigLoading);
  t.Dispatch(MatchFixture::Frame82({{7, 36000, 600, 1}}));
  t.Dispatch(MatchFixture::Frame74({{7, 36000, 0}}));
  MainForm& f = *t.c().mainForm;
  EXPECT_EQ(t.match.CurMatch[1].CPstate, 1);
  EXPECT_FALSE(t.match.MatchListShown);
  EXPECT_TRUE(f.ImgOpenMatchBtn->isHidden());
  ASSERT_EQ(t.http.requests.size(), 1u);
  t.http.Reply(200, xml);
  EXPECT_TRUE(t.match.MatchListShown);
  EXPECT_FALSE(f.ImgShowMatch->isHidden());
  EXPECT_FALSE(f.ImgOpenMatchBtn->isHidden());
  EXPECT_EQ(f.ImgOpenMatchBtn->ResId(), 564);
  MatchControls& u = t.match.Ui();
  EXPECT_EQ(u.LblMathName[0]->text(), U("TeskA"));
  EXPECT_EQ(u.LblShowName->text(), U("TeskA"));  // the first row in the detail
  EXPECT_FALSE(u.ImgShowSign->isHidden());       // signed up
  EXPECT_EQ(u.ImgShowSign->ResId(), 526);
}

}  // namespace
}  // namespace qv::test
