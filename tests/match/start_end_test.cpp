// A run begins or ends (75), for a player signed up or not.
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "match/message_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

// Seconds into the day: 8 × 3600 + 3 × 60 + 20 = 29000, which is why kStart is the text this start
// is shown as.
constexpr int32_t kAt = 29000;  // 08:03:20
const QString kStart = QStringLiteral("08:03:20");
// Start of the following run. The fixture writes it into NextTime only when withNext is set, and a
// matching end then moves it into StratTime.
const QString kNext = QStringLiteral("09:00:00");

// Builds the kind-75 message for a match id and start. The text is the server's own notice, which
// the handler shows after any line it writes itself.
MatchState75 State(int32_t id, int32_t start, uint8_t kind, const QString& text = {}) {
  MatchState75 m;
  m.id = id;
  m.start = start;
  m.kind = kind;
  m.text = text;
  return m;
}

// Sets up match 7 starting at kAt and fills the fields a message may clear, keep or move, each
// with a value unlike its reset value, so a test can tell which happened. The tests read the
// record back as match.CurMatch.at(1).
struct StartEnd : MessageTable {
  CurMatchRec& rec;
  StartEnd(bool signedUp, bool withNext) : rec(Run(7, kAt)) {
    rec.CPstate = signedUp ? 1 : 0;
    rec.SignNum = 12;
    rec.SignTick = 99;
    rec.LStratTime = QStringLiteral("07:00:00");
    rec.LFirstName = QStringLiteral("老王");
    rec.CLastFlg = true;
    rec.SortRows.resize(4);
    rec.PrizeList.Resize(2);
    rec.PrizeList.at(0, 1) = QStringLiteral("第1名");
    rec.PrizeList.at(1, 1) = QStringLiteral("100金币");
    // With a next run known, a ranked end moves this start, duration and duration text into the
    // current fields and then empties these.
    if (withNext) {
      rec.NextTime = kNext;
      rec.NextDuration = 1200;
      rec.NextStrDuration = QStringLiteral("20分");
    }
  }
  MainForm& f() { return *c().mainForm; }
  // The ranking entry counts as offered only when it is both visible and enabled.
  bool SortEntryShown() { return !f().ImgShowSort->isHidden() && f().ImgShowSort->isEnabled(); }
};

TEST(StartEndTest, KindsForSignedUpAndOtherPlayers) {
  struct Case {
    const char* name;
    uint8_t kind;
    bool signedUp;
    bool withNext;
    const char* stratAfter;
    const char* sortTime;
    uint8_t cpState;
    uint8_t cmState;
    int16_t getCmd;
    bool sortEntry;
    const char* line;  // before the server's own text
  };
  // Kind 1 begins, 2 ends with a ranking and 3 ends without one, while kind 9 only sets CMstate
  // and getCmd75_3 to 9. A beginning records the start and offers the ranking only to a signed-up
  // player. Both ends clear CPstate, and of these kinds only 1 and 2 write a line of their own.
  const Case cases[] = {
      {"begun, signed up", 1, true, false, "08:03:20", "", 1, 1, 1, true, "08:03:20比赛开始了！"},
      {"begun, not signed up", 1, false, false, "", "", 0, 1, 0, false, "08:03:20比赛开始了！"},
      {"ranked end, signed up", 2, true, true, "09:00:00", "08:03:20", 0, 0, 2, true,
       "08:03:20比赛结束了！"},
      {"ranked end, no next", 2, false, false, "", "08:03:20", 0, 0, 2, true,
       "08:03:20比赛结束了！"},
      {"end, next moves up", 3, true, true, "09:00:00", "", 0, 0, 3, false, ""},
      // The ended run stays listed and reads as over.
      {"end, no next", 3, true, false, "08:03:20", "", 0, 2, 3, false, ""},
      {"end, no next, not signed up", 3, false, false, "08:03:20", "", 0, 2, 3, false, ""},
      {"other kind", 9, true, true, "08:03:20", "", 1, 9, 9, false, ""},
  };
  // A fresh fixture per case, so no state left by an earlier message carries over.
  for (const Case& c : cases) {
    StartEnd t(c.signedUp, c.withNext);
    // Since(mark) then returns only the text written while this one message is handled.
    const int mark = t.Mark();
    t.Send(State(7, kAt, c.kind, QStringLiteral("通知")));
    const CurMatchRec& r = t.match.CurMatch.at(1);
    EXPECT_EQ(r.StratTime, QString::fromUtf8(c.stratAfter)) << c.name;
    EXPECT_EQ(r.SortTime, QString::fromUtf8(c.sortTime)) << c.name;
    EXPECT_EQ(r.CPstate, c.cpState) << c.name;
    EXPECT_EQ(r.CMstate, c.cmState) << c.name;
    EXPECT_EQ(t.match.getCmd75_3, c.getCmd) << c.name;
    EXPECT_EQ(t.SortEntryShown(), c.sortEntry) << c.name;
    EXPECT_EQ(t.Since(mark), QString::fromUtf8(c.line) + QStringLiteral("通知")) << c.name;
    // Whenever the ranking entry is offered, the ranking list is tagged with the match id, 7.
    if (c.sortEntry) {
      EXPECT_EQ(t.match.Ui().ListSort->property("Tag").toString(), QStringLiteral("7")) << c.name;
    }
  }
}

TEST(StartEndTest, ABeginningClearsTheLastRunAndTheRanking) {
  StartEnd t(true, false);
  t.Send(State(7, kAt, 1));
  CurMatchRec& r = t.match.CurMatch.at(1);
  EXPECT_FALSE(r.CLastFlg);
  EXPECT_TRUE(r.LStratTime.isEmpty());
  EXPECT_TRUE(r.LFirstName.isEmpty());
  // The ranking is cut back to one row and the last run's prizes to one empty row, not to nothing.
  EXPECT_EQ(r.SortRows.size(), 1u);
  EXPECT_EQ(r.LPrizeList.Rows(), 1);
  EXPECT_TRUE(r.LPrizeList.at(0, 0).isEmpty());
  // A beginning leaves the sign-up tick at 99, whereas a ranked end zeroes it.
  EXPECT_EQ(r.SignTick, 99);
}

TEST(StartEndTest, ARankedEndKeepsThePrizesOfTheEndedRun) {
  StartEnd t(true, true);
  t.Send(State(7, kAt, 2));
  const CurMatchRec& r = t.match.CurMatch.at(1);
  // The two prize rows set up in PrizeList are copied into LPrizeList, so the prizes of the ended
  // run stay readable.
  ASSERT_EQ(r.LPrizeList.Rows(), 2);
  EXPECT_EQ(r.LPrizeList.col[0][1], QStringLiteral("第1名"));
  EXPECT_EQ(r.LPrizeList.col[1][1], QStringLiteral("100金币"));
  EXPECT_EQ(r.SignNum, 0);
  // The next duration, 1200, and its text "20分" move into the current fields, after which the
  // next-run fields are emptied.
  EXPECT_EQ(r.Duration, 1200);
  EXPECT_EQ(r.DurationText, QStringLiteral("20分"));
  EXPECT_TRUE(r.NextTime.isEmpty());
  EXPECT_TRUE(r.NextStrDuration.isEmpty());
  EXPECT_EQ(r.NextDuration, 0);
  EXPECT_EQ(r.SignTick, 0);
}

TEST(StartEndTest, AnEndWithoutRankingEmptiesItAndClosesThePanel) {
  StartEnd t(true, false);
  // Both are shown first, so that finding them hidden afterwards is the handler's doing.
  t.f().ImgShowSort->show();
  t.f().Pic_sortDetail->show();
  t.Send(State(7, kAt, 3));
  EXPECT_EQ(t.match.CurMatch.at(1).SortRows.size(), 1u);
  EXPECT_EQ(t.match.CurMatch.at(1).SignNum, 0);
  EXPECT_TRUE(t.f().ImgShowSort->isHidden());
  EXPECT_TRUE(t.f().Pic_sortDetail->isHidden());
}

TEST(StartEndTest, AnOpenRankingPanelIsResetAndClosedAtTheBeginning) {
  StartEnd t(true, false);
  MatchControls& u = t.match.Ui();
  t.f().Pic_sortDetail->show();
  // The refresh button, the stamp and the paint list are moved away from their reset values. The
  // beginning must put each back and show the start time in LblSortTime.
  u.ImgRefresh->setProperty("Tag", QStringLiteral("2"));
  u.ImgRefresh->hide();
  u.sortPaint.push_back({QStringLiteral("1"), 25, 96, 0xE5FF});
  t.match.RefreshStamp = 5000;
  t.Send(State(7, kAt, 1));
  EXPECT_TRUE(t.f().Pic_sortDetail->isHidden());
  EXPECT_EQ(u.ImgRefresh->property("Tag").toString(), QStringLiteral("0"));
  EXPECT_EQ(u.ImgRefresh->ResId(), 552);
  EXPECT_FALSE(u.ImgRefresh->isHidden());
  EXPECT_TRUE(u.ImgRefresh->isEnabled());
  EXPECT_EQ(t.match.RefreshStamp, 0);
  EXPECT_TRUE(u.sortPaint.empty());
  EXPECT_EQ(u.LblSortTime->text(), kStart);
  EXPECT_FALSE(u.LblSortTime->isHidden());
}

TEST(StartEndTest, AnEndHidesTheRemainingTimeOfTheOpenRankingPanel) {
  StartEnd t(true, false);
  MatchControls& u = t.match.Ui();
  t.f().ImgShowSort->show();
  t.f().Pic_sortDetail->show();
  u.LblSortInfo[3]->show();
  u.ImgRefresh->show();
  u.ImgRefresh->setEnabled(true);
  t.match.RefreshStamp = 5000;
  // A ranked end stops the refresh: the remaining-time label and the refresh button are hidden,
  // the button is disabled and the stamp drops to 0.
  t.Send(State(7, kAt, 2));
  EXPECT_TRUE(u.LblSortInfo[3]->isHidden());
  EXPECT_TRUE(u.ImgRefresh->isHidden());
  EXPECT_FALSE(u.ImgRefresh->isEnabled());
  EXPECT_EQ(t.match.RefreshStamp, 0);
  EXPECT_FALSE(t.f().Pic_sortDetail->isHidden()) << "a ranked end leaves the panel open";
}

// Only the match's current start is acted on; the text is shown in any case.
TEST(StartEndTest, OtherMatchesAndStartsOnlyShowTheText) {
  struct Case {
    const char* name;
    int32_t id;
    int32_t start;
  };
  // Match 8 is unknown, and kAt + 1 is one second off the recorded start. Neither may touch the
  // record.
  const Case cases[] = {{"unknown match", 8, kAt}, {"another start", 7, kAt + 1}};
  for (const Case& c : cases) {
    StartEnd t(true, true);
    const int mark = t.Mark();
    t.Send(State(c.id, c.start, 2, QStringLiteral("通知")));
    const CurMatchRec& r = t.match.CurMatch.at(1);
    EXPECT_EQ(r.StratTime, kStart) << c.name;
    EXPECT_EQ(r.NextTime, kNext) << c.name;
    EXPECT_EQ(r.CPstate, 1) << c.name;
    // No step is recorded, and the start, the next start and the sign-up stay as set up.
    EXPECT_EQ(t.match.getCmd75_3, 0) << c.name;
    EXPECT_TRUE(t.f().ImgShowSort->isHidden()) << c.name;
    EXPECT_EQ(t.Since(mark), QStringLiteral("通知")) << c.name;
  }
}

TEST(StartEndTest, ASecondRankedEndFindsNothingToEnd) {
  StartEnd t(true, false);
  t.Send(State(7, kAt, 2));
  // Zeroed, so that a 0 after the second send shows it took no step. SortTime still holds the
  // first end's value.
  t.match.getCmd75_3 = 0;
  const int mark = t.Mark();
  t.Send(State(7, kAt, 2, QStringLiteral("再次")));
  EXPECT_EQ(t.match.CurMatch.at(1).SortTime, kStart);
  EXPECT_EQ(t.match.getCmd75_3, 0);
  EXPECT_EQ(t.Since(mark), QStringLiteral("再次"));
}

TEST(StartEndTest, IgnoredWithoutAConfiguration) {
  StartEnd t(true, false);
  // With the configuration neither ready nor loading, the message is dropped whole, its text
  // included.
  t.match.MatchConfigReady = false;
  t.match.MatchConfigLoading = false;
  const int mark = t.Mark();
  t.Send(State(7, kAt, 1, QStringLiteral("通知")));
  EXPECT_EQ(t.match.CurMatch.at(1).CMstate, 0);
  EXPECT_EQ(t.Since(mark), QString());
  t.match.MatchConfigLoading = true;  // a download under way is enough
  t.Send(State(7, kAt, 1, QStringLiteral("通知")));
  EXPECT_EQ(t.match.CurMatch.at(1).CMstate, 1);
}

}  // namespace
}  // namespace qv::test
