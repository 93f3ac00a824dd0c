// The server's clock (81) and the current matches (82).
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "match/match_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

// The fixture starts with a digest, an address, a ready configuration and match type 1, so a frame
// 82 dispatched without further setup is kept as the current list.
struct CurrentMatches : MatchFixture {
  CurrentMatches() {
    match.Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
    match.MatchUrl = QStringLiteral("http://h/m.xml");
    match.MatchConfigReady = true;
    match.G_MatchType = 1;
  }
  // Puts the match entry in its opened state, with the three entry controls shown and enabled and
  // the list flagged as shown, so a test can watch the closing undo each part.
  void ShowEntry() {
    MainForm& f = *c().mainForm;
    for (QWidget* w : {static_cast<QWidget*>(f.ImgShowMatch), static_cast<QWidget*>(f.ImgShowSort),
                       static_cast<QWidget*>(f.ImgOpenMatchBtn)}) {
      w->setVisible(true);
      w->setEnabled(true);
    }
    match.MatchListShown = true;
  }
  // True only when all three entry controls are hidden and disabled and the ready, shown and
  // loading flags are all cleared.
  bool EntryClosed() {
    MainForm& f = *c().mainForm;
    for (QWidget* w : {static_cast<QWidget*>(f.ImgShowMatch), static_cast<QWidget*>(f.ImgShowSort),
                       static_cast<QWidget*>(f.ImgOpenMatchBtn)})
      if (!w->isHidden() || w->isEnabled()) return false;
    return !match.MatchConfigReady && !match.MatchListShown && !match.MatchConfigLoading;
  }
};

TEST(CurrentMatchesTest, EntriesBecomeFreshRecords) {
  CurrentMatches t;
  // Each run is {id, start seconds, duration seconds, prize rate}, and a start of -1 gives no
  // start text.
  t.Dispatch(MatchFixture::Frame82({{7, 29000, 3661, 2}, {9, -1, 86400, 0}}));
  ASSERT_EQ(t.match.CurMatchNum, 2);
  // CurMatch is indexed from 1, so two entries make three slots and slot 0 is left unused.
  ASSERT_EQ(t.match.CurMatch.size(), 3u);
  const CurMatchRec& a = t.match.CurMatch[1];
  EXPECT_EQ(a.CId, 7);
  // 29000 seconds is 8×3600 + 3×60 + 20, which gives 08:03:20; the duration 3661 splits into 1
  // hour, 1 minute and 1 second.
  EXPECT_EQ(a.StratTime, QStringLiteral("08:03:20"));
  EXPECT_EQ(a.DurationText, QStringLiteral("1小时1分1秒"));
  EXPECT_EQ(a.PrizeRate, 2);
  EXPECT_EQ(a.SortRows.size(), 1u);
  EXPECT_EQ(a.PrizeList.Rows(), 1);
  EXPECT_EQ(a.LPrizeList.Rows(), 1);
  const CurMatchRec& b = t.match.CurMatch[2];
  EXPECT_EQ(b.CId, 9);
  EXPECT_TRUE(b.StratTime.isEmpty());
  EXPECT_EQ(b.Duration, 86400);
  // 86400 seconds is one whole day with no hours or minutes left, and the text shows the day and
  // the zero seconds.
  EXPECT_EQ(b.DurationText, QStringLiteral("1天0秒"));
  EXPECT_EQ(t.match.FindCurMatchIndex(9), 2);
  // An id that is not in the list yields 0, the unused slot.
  EXPECT_EQ(t.match.FindCurMatchIndex(8), 0);
}

TEST(CurrentMatchesTest, StartsAreDatedOutsideTheHallRoom) {
  CurrentMatches t;
  // Match type 2 puts a month-day prefix before the time of day in the start text.
  t.match.G_MatchType = 2;
  t.Dispatch(MatchFixture::Frame82({{7, 29000, 60, 0}}));
  EXPECT_EQ(t.match.CurMatch.at(1).StratTime, QStringLiteral("01-01 08:03:20"));
}

TEST(CurrentMatchesTest, ANewListDropsEverythingTheOldOneHeld) {
  CurrentMatches t;
  t.Dispatch(MatchFixture::Frame82({{7, 29000, 60, 0}, {8, 29000, 60, 0}}));
  // Per-entry state is set by hand on the old entry 1, and the next frame must not carry it over
  // even though id 7 comes back.
  t.match.CurMatch[1].CPstate = 1;
  t.match.CurMatch[1].SignNum = 5;
  t.match.CurMatch[1].MatchIndex = 1;
  t.Dispatch(MatchFixture::Frame82({{7, 30000, 60, 0}}));
  ASSERT_EQ(t.match.CurMatchNum, 1);
  EXPECT_EQ(t.match.CurMatch.size(), 2u);
  EXPECT_EQ(t.match.CurMatch[1].CPstate, 0);
  EXPECT_EQ(t.match.CurMatch[1].SignNum, 0);
  EXPECT_EQ(t.match.CurMatch[1].MatchIndex, 0);
}

// A count past the eighteen entries the frame holds reads the eighteen.
TEST(CurrentMatchesTest, CountAboveEighteenKeepsTheEntriesInTheFrame) {
  CurrentMatches t;
  std::vector<MatchFixture::Run82> runs;
  for (int k = 0; k < 18; ++k) runs.push_back({100 + k, 29000, 60, 1});
  // The count byte claims 255 entries while only eighteen are packed; the frame is still read up
  // to the eighteen, and the connection is not ended.
  t.Dispatch(MatchFixture::Frame82(runs, 255));
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  ASSERT_EQ(t.match.CurMatchNum, 18);
  EXPECT_EQ(t.match.CurMatch.size(), 19u);
  // The last packed run, id 100 + 17, lands in slot 18.
  EXPECT_EQ(t.match.CurMatch[18].CId, 117);
}

TEST(CurrentMatchesTest, ListWithoutMatchesOrConfigurationClosesTheEntry) {
  struct Case {
    const char* what;
    bool ready, loading;
    QString md5, url;
    int count;
  };
  const QString md5 = QStringLiteral("00");
  const QString url = QStringLiteral("http://h/m.xml");
  // Each case leaves out one thing the list needs, and in every case the entry closes and the
  // count drops to 0.
  const Case cases[] = {
      {"no matches", true, false, md5, url, 0},
      {"no digest", true, false, QString(), url, 1},
      {"no address", true, false, md5, QString(), 1},
      {"nothing loaded", false, false, md5, url, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CurrentMatches t;
    t.ShowEntry();
    t.match.MatchConfigReady = k.ready;
    t.match.MatchConfigLoading = k.loading;
    t.match.Md5_Server = k.md5;
    t.match.MatchUrl = k.url;
    // The trailing argument sets the frame's count, so a count of 0 sends a list that names no
    // match.
    t.Dispatch(MatchFixture::Frame82({{7, 29000, 60, 0}}, k.count));
    EXPECT_TRUE(t.EntryClosed());
    EXPECT_EQ(t.match.CurMatchNum, 0);
  }
  // A configuration that is still loading keeps the list and leaves the loading flag set, unlike
  // the case above with nothing loaded.
  CurrentMatches loading;
  loading.match.MatchConfigReady = false;
  loading.match.MatchConfigLoading = true;
  loading.Dispatch(MatchFixture::Frame82({{7, 29000, 60, 0}}));
  EXPECT_EQ(loading.match.CurMatchNum, 1);
  EXPECT_TRUE(loading.match.MatchConfigLoading);
}

TEST(CurrentMatchesTest, ServerTimeIsTakenOnlyWithAConfiguration) {
  struct Case {
    bool ready, loading, taken;
  };
  for (const Case& k :
       {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << k.ready << k.loading);
    CurrentMatches t;
    t.match.MatchConfigReady = k.ready;
    t.match.MatchConfigLoading = k.loading;
    // This pending request tick is cleared only when the server's time is taken.
    t.match.TimeReqTick = 5;
    t.clock.Advance(1234);
    QByteArray f = ServerFrame(CMD_MATCH_TIME);
    // The server's seconds sit little-endian at byte 16 of the frame.
    MatchFixture::PutLE(f, 16, 1700000000u);
    t.Dispatch(f);
    EXPECT_EQ(t.match.ServerTime, k.taken ? 1700000000 : 0);
    EXPECT_EQ(t.match.ServerTimeTick, k.taken ? t.clock.NowMs() : 0);
    // This holds in every case: when the time is taken both ticks equal the clock's current time,
    // and otherwise both stay 0.
    EXPECT_EQ(t.match.ClockStepTick, t.match.ServerTimeTick);
    EXPECT_EQ(t.match.TimeReqTick, k.taken ? 0 : 5);
  }
}

}  // namespace
}  // namespace qv::test
