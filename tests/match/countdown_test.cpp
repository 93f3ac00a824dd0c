// The countdown step: the server clock, the automatic sign-up, the countdown
// seconds, the match strip, the ranking panel's time left, the list page and
// the time request, all on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/countdown_fixture.h"

namespace qv::test {
namespace {

// Each of the four cases removes one thing the step needs after the time message has set the
// clock: the list shown, a server time, the tick it arrived at, or the table. With any one
// missing, five seconds of stepping leave the clock and its label untouched.
TEST(Countdown, NothingRunsUntilListClockAndTableAreThere) {
  for (int off = 0; off < 4; ++off) {
    SCOPED_TRACE(off);
    CountdownFixture t;
    // The time message comes first so that it cannot refill the fields the case clears afterwards.
    t.TimeIs(kT0);
    if (off == 0) t.match.MatchListShown = false;
    if (off == 1) t.match.ServerTime = 0;
    if (off == 2) t.match.ServerTimeTick = 0;
    if (off == 3) t.g().TableEnabled = false;
    const int32_t before = t.match.ServerTime;
    t.Step(5000);
    EXPECT_EQ(t.match.ServerTime, before);
    EXPECT_TRUE(t.ui().LblServerTime->text().isEmpty());
  }
}

TEST(Countdown, ClockMovesInWholeSecondsOncePerSecond) {
  CountdownFixture t;
  t.TimeIs(kT0);
  // The first step after the time message shows the clock without moving it and records
  // ClockStepTick, the tick that later steps measure from.
  t.Step(50);  // right after the time message
  EXPECT_EQ(t.match.ServerTime, kT0);
  EXPECT_EQ(t.ui().LblServerTime->text(), QStringLiteral("2023-11-14 10:00:00"));
  EXPECT_EQ(t.match.ClockStepTick, t.clock.NowMs());
  // 999 ms since the first step is not yet a whole second.
  t.Step(999);
  EXPECT_EQ(t.match.ServerTime, kT0);
  // At 1000 ms one second is added: kT0 + 1.
  t.Step(1);
  EXPECT_EQ(t.match.ServerTime, kT0 + 1);
  // A late tick keeps whole seconds only: the half second is lost.
  t.Step(2500);
  // 2500 ms adds two whole seconds, so 1 + 2 gives kT0 + 3.
  EXPECT_EQ(t.match.ServerTime, kT0 + 3);
  EXPECT_EQ(t.ui().LblServerTime->text(), QStringLiteral("2023-11-14 10:00:03"));
  // One more second after the late tick adds exactly one second.
  t.Step(1000);
  EXPECT_EQ(t.match.ServerTime, kT0 + 4);
}

// Starting one second below INT32_MAX, five seconds of stepping stop at INT32_MAX. The label shows
// it as the last second a signed 32-bit Unix time can hold.
TEST(Countdown, ServerClockNeverWrapsPastItsLargestValue) {
  CountdownFixture t;
  t.TimeIs(INT32_MAX - 1);
  t.Step(50);
  t.Step(5000);
  EXPECT_EQ(t.match.ServerTime, INT32_MAX);
  EXPECT_EQ(t.ui().LblServerTime->text(), QStringLiteral("2038-01-19 03:14:07"));
}

// With a 60 s lead, run 11 starts 61 s away, so it is one second early. Run 12 starts now, which
// is too late. Runs 13 and 14 are inside the lead but are passed over because CPstate or CMstate
// is not zero.
TEST(Countdown, AutomaticSignUpOnceWithinTheLead) {
  CountdownFixture t;
  t.match.AutoSignLead = 60;
  t.SetRuns({t.Run(11, kT0 + 61, 600, 0, 0), t.Run(12, kT0, 600, 0, 0),
             t.Run(13, kT0 + 30, 600, 1, 0), t.Run(14, kT0 + 30, 600, 0, 1)});
  t.TimeIs(kT0);
  t.Step(50);  // 61 s before the first start: too early; 0 s: too late
  EXPECT_TRUE(t.Drain().empty());
  // 60 s before run 11, exactly one sign-up frame goes out. Byte 3 holds the command and bytes 16
  // to 19 hold the little-endian CId.
  t.Step(1000);  // 60 s before
  std::vector<Frame> sent = t.Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][3], CMD_MATCH_SIGNUP);
  EXPECT_EQ(CountdownFixture::CIdOf(sent[0]), 11);
  // Index 1 is run 11, because SetRuns puts an empty record in slot 0.
  EXPECT_EQ(t.match.CurMatch[1].SignTick, t.clock.NowMs());
  // Seventy more seconds send nothing: run 11 is not signed up twice, and the other runs never
  // qualify.
  for (int k = 0; k < 70; ++k) t.Step(1000);
  EXPECT_TRUE(t.Drain().empty());
}

// AutoSignLead keeps the fixture's value here, and a run 30 s away is still never signed up.
TEST(Countdown, NoAutomaticSignUpWithoutALead) {
  CountdownFixture t;
  t.SetRuns({t.Run(11, kT0 + 30, 600, 0, 0)});
  t.TimeIs(kT0);
  for (int k = 0; k < 40; ++k) t.Step(1000);
  EXPECT_TRUE(t.Drain().empty());
}

// The duration is 600 throughout. State 0 counts down to the start. State 1 counts what is left of
// the run: 30 s in gives 570. State 2 gives the gap between the elapsed time and the duration in
// either direction, so 700 s in gives 100. A state that disagrees with the clock shows 3.
TEST(Countdown, ListedRunsCountDownByState) {
  struct Row {
    int32_t startOffset;  // start relative to the server clock
    uint8_t state;
    int32_t left;
  };
  const Row rows[] = {
      {65, 0, 65},  {0, 0, 0},  {-10, 0, 3},    {-30, 1, 570},
      {-700, 1, 3}, {30, 1, 3}, {-700, 2, 100}, {-30, 2, 570},
  };
  CountdownFixture t;
  std::vector<CurMatchRec> runs;
  // The row's state goes into CMstate, and CPstate stays 0.
  for (const Row& r : rows) runs.push_back(t.Run(1, kT0 + r.startOffset, 600, 0, r.state));
  // A run flagged CLastFlg, and a run without a start text, keep the LeftTime they already had.
  CurMatchRec last = t.Run(9, kT0 - 30, 600, 0, 1);
  last.CLastFlg = true;
  last.LeftTime = 77;
  runs.push_back(last);
  CurMatchRec none = t.Run(10, kT0, 600, 0, 0);
  none.StratTime.clear();
  none.LeftTime = 78;
  runs.push_back(none);
  t.SetRuns(runs);
  t.TimeIs(kT0);
  t.Step(50);
  // Row k is at k + 1 because of the empty slot 0.
  for (std::size_t k = 0; k < std::size(rows); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t.match.CurMatchShow[k + 1].LeftTime, rows[k].left);
  }
  EXPECT_EQ(t.match.CurMatchShow[std::size(rows) + 1].LeftTime, 77);
  EXPECT_EQ(t.match.CurMatchShow[std::size(rows) + 2].LeftTime, 78);
}

TEST(Countdown, SignedUpRunFillsTheMatchStrip) {
  CountdownFixture t;
  // The run started 100 s ago and lasts 3700 s, so 3600 s are left, which the strip shows as
  // 01:00:00.
  CurMatchRec running = t.Run(1, kT0 - 100, 3700, 1, 1);
  running.SignNum = 42;
  t.SetRuns({running});
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_EQ(t.f().lbl_matchinfo[0]->text(), QStringLiteral("01:00:00"));
  EXPECT_EQ(t.f().lbl_matchinfo[1]->text(), QStringLiteral("42"));
  EXPECT_TRUE(t.f().lbl_matchtime->isHidden());
  // Formatting for the strip leaves the count itself alone.
  EXPECT_EQ(t.match.CurMatchShow[1].LeftTime, 3600);

  // For runs that have not started, the step clears the strip's time text and shows lbl_matchtime.
  // The sign-up count appears only for state 0.
  for (uint8_t state : {uint8_t{0}, uint8_t{2}}) {
    SCOPED_TRACE(state);
    CurMatchRec r = t.Run(1, kT0 + 100, 600, 1, state);
    r.SignNum = 42;
    t.SetRuns({r});
    // Preset text shows that the step clears the label.
    t.f().lbl_matchinfo[0]->setText(QStringLiteral("x"));
    t.Step(1000);
    EXPECT_FALSE(t.f().lbl_matchtime->isHidden());
    EXPECT_TRUE(t.f().lbl_matchinfo[0]->text().isEmpty());
    EXPECT_EQ(t.f().lbl_matchinfo[1]->text(), state == 0 ? QStringLiteral("42") : QString());
  }
}

// The ListSort Tag "5" selects the run with CId 5, which is shown in the ranking panel.
TEST(Countdown, RankingPanelShowsTimeLeftAndAsksNothing) {
  CountdownFixture t;
  t.SetRuns({t.Run(5, kT0 - 600, 600, 1, 1)});
  t.ui().ListSort->setProperty("Tag", QStringLiteral("5"));
  t.f().Pic_sortDetail->show();
  t.f().Pic_matchDetail->show();
  t.f().Pic_matchDetail->setProperty("Tag", QStringLiteral("1"));
  // The label is hidden first, so it is the step that reveals it.
  QLabel& info = *t.ui().LblSortInfo[3];
  info.hide();
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_EQ(info.text(), QStringLiteral("还有1秒"));
  EXPECT_FALSE(info.isHidden());
  EXPECT_EQ(t.match.CurMatch[1].LeftTime, 1);
  t.Step(1000);  // past its end
  EXPECT_TRUE(info.text().isEmpty());
  EXPECT_TRUE(info.isHidden());
  // Two hundred seconds with this panel open send no frame and never set TimeReqTick.
  for (int k = 0; k < 200; ++k) t.Step(1000);
  EXPECT_TRUE(t.Drain().empty());
  EXPECT_EQ(t.match.TimeReqTick, 0);
}

// The run is finished, with no start text, a SortTime and CLastFlg set, so the label that showed
// text is cleared and hidden.
TEST(Countdown, RankingOfAFinishedRunHidesTheTimeLeft) {
  CountdownFixture t;
  CurMatchRec r = t.Run(5, kT0, 600, 0, 0);
  r.StratTime.clear();
  r.SortTime = QStringLiteral("09:00:00");
  r.CLastFlg = true;
  t.SetRuns({r});
  t.ui().ListSort->setProperty("Tag", QStringLiteral("5"));
  t.f().Pic_sortDetail->show();
  QLabel& info = *t.ui().LblSortInfo[3];
  info.setText(QStringLiteral("还有9秒"));
  info.show();
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_TRUE(info.isHidden());
  EXPECT_TRUE(info.text().isEmpty());
}

// Page 1 of the detail is shown, with all five row images visible, so that steps write into the
// row labels.
struct ListPage : CountdownFixture {
  ListPage() {
    f().Pic_matchDetail->show();
    f().Pic_matchDetail->setProperty("Tag", QStringLiteral("1"));
    for (long k = 0; k <= 4; ++k) ui().ImgMatch[k]->show();
  }
  QString Left(long k) { return ui().LblMathLeft[k]->text(); }
  QString Num(long k) { return ui().LblMathNum[k]->text(); }
};

// The rows get the SignNum of 3 that Run sets. Zero minutes and seconds are still written when the
// start is 65 s away. A finished run and a run without a start text both read ended. State 4
// leaves the row blank.
TEST(Countdown, ListPageRowsShowTheirCountdowns) {
  ListPage t;
  CurMatchRec finished = t.Run(3, kT0 - 30, 600, 0, 1);
  finished.CLastFlg = true;
  CurMatchRec noStart = t.Run(4, kT0, 600, 0, 0);
  noStart.StratTime.clear();
  t.SetRuns({t.Run(1, kT0 + 65, 600, 0, 0), t.Run(2, kT0 - 30, 3600, 1, 1), finished, noStart,
             t.Run(5, kT0 + 65, 600, 0, 4)});
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_EQ(t.Left(0), QStringLiteral("距离开赛时间：1分5秒"));
  EXPECT_EQ(t.Num(0), QStringLiteral("3人已报名"));
  EXPECT_EQ(t.Left(1), QStringLiteral("距离结束时间：59分30秒"));
  EXPECT_EQ(t.Num(1), QStringLiteral("3人已报名"));
  EXPECT_EQ(t.Left(2), QStringLiteral("已结束"));
  EXPECT_TRUE(t.Num(2).isEmpty());
  EXPECT_EQ(t.Left(3), QStringLiteral("已结束"));
  EXPECT_TRUE(t.Left(4).isEmpty());
  EXPECT_TRUE(t.Num(4).isEmpty());
  t.Step(1000);
  EXPECT_EQ(t.Left(0), QStringLiteral("距离开赛时间：1分4秒"));
}

// A run that ended with no next start keeps its start text; it reads as
// ended, not as starting in a few seconds.
TEST(Countdown, RunEndedWithoutNextStartReadsEnded) {
  // State 2 at 700 s into a 600 s run would count 100 s. This row reads ended instead, and the 800
  // s lead still triggers no sign-up.
  ListPage t;
  CurMatchRec ended = t.Run(1, kT0 - 700, 600, 0, 2);
  ended.SignNum = 0;
  t.SetRuns({ended});
  t.match.AutoSignLead = 800;
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_EQ(t.Left(0), QStringLiteral("已结束"));
  EXPECT_TRUE(t.Num(0).isEmpty());
  EXPECT_TRUE(t.Drain().empty());
}

// Five rows per page, so page 2 holds runs 6 and 7. A start 360 s away shows as 6分 with no
// seconds. Row 2 has no run and keeps its old text.
TEST(Countdown, PagesBeyondTheFirstShowTheirOwnRows) {
  ListPage t;
  std::vector<CurMatchRec> runs;
  for (int i = 1; i <= 7; ++i) runs.push_back(t.Run(i, kT0 + 60 * i, 600, 0, 0));
  t.SetRuns(runs);
  t.f().Pic_matchDetail->setProperty("Tag", QStringLiteral("2"));
  t.ui().LblMathLeft[2]->setText(QStringLiteral("old"));
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_EQ(t.Left(0), QStringLiteral("距离开赛时间：6分"));
  EXPECT_EQ(t.Left(1), QStringLiteral("距离开赛时间：7分"));
  EXPECT_EQ(t.Left(2), QStringLiteral("old"));
  // A page past the list, and a page Tag below 1, touch no row.
  for (const char* tag : {"3", "0", ""}) {
    // Pages 3, 0 and an empty Tag leave row 0 as it was.
    t.f().Pic_matchDetail->setProperty("Tag", QString::fromUtf8(tag));
    t.ui().LblMathLeft[0]->setText(QStringLiteral("old"));
    t.Step(1000);
    EXPECT_EQ(t.Left(0), QStringLiteral("old")) << tag;
  }
}

// A hidden row image makes its row read ended, even though this run starts in 65 s.
TEST(Countdown, HiddenRowReadsEnded) {
  ListPage t;
  t.SetRuns({t.Run(1, kT0 + 65, 600, 0, 0)});
  t.ui().ImgMatch[0]->hide();
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_EQ(t.Left(0), QStringLiteral("已结束"));
}

TEST(Countdown, DetailOfTheRunningMatchShowsTimeLeft) {
  ListPage t;
  ASSERT_TRUE(t.LoadConfig(QStringLiteral(
      "<cfg><matchinfo n=\"1\"><m1 id=\"7\" na=\"赛\" rm=\"r\" mtype=\"1\" ex=\"g:100\" ut=\"64\" "
      "utl=\"4\" des=\"n\" rl=\"rules\" pz=\"1;g:1000\"/></matchinfo></cfg>")));
  // The run's CId matches id 7 of the loaded config, and LblShowInfo[0] holds its start text.
  CurMatchRec r = t.Run(7, kT0 - 30, 3600, 1, 1);
  r.MatchIndex = 1;
  t.SetRuns({r});
  QLabel& rest = *t.ui().LblShowLeftTime;
  rest.hide();
  // The font is shrunk to 9 points first, to show that the step sets 18 points and white text.
  QFont small = rest.font();
  small.setPointSizeF(9);
  rest.setFont(small);
  t.ui().LblShowName->setText(QStringLiteral("Tesk赛"));
  t.ui().LblShowInfo[0]->setText(r.StratTime);
  t.TimeIs(kT0);
  t.Step(50);
  EXPECT_FALSE(rest.isHidden());
  EXPECT_EQ(rest.text(), QStringLiteral("剩余时间：59分30秒"));
  EXPECT_EQ(rest.font().pointSizeF(), 18);
  EXPECT_EQ(rest.palette().color(QPalette::WindowText), QColor(Qt::white));
  // Another run shown in the detail keeps its own text.
  t.ui().LblShowInfo[0]->setText(QStringLiteral("08:00:00"));
  rest.setText(QStringLiteral("other"));
  t.Step(1000);
  EXPECT_EQ(rest.text(), QStringLiteral("other"));
}

// The time request goes out after more than 180 s since the time message. Exactly 180 s sends
// nothing, and 181 s sends it and records TimeReqTick.
TEST(Countdown, ServerTimeAskedEveryThreeMinutesWhileTheListIsOpen) {
  ListPage t;
  t.SetRuns({t.Run(1, kT0 + 6000, 600, 0, 0)});
  t.TimeIs(kT0);
  t.Step();
  for (int k = 0; k < 180; ++k) t.Step(1000);
  EXPECT_TRUE(t.Drain().empty());  // 180 s are not yet more than 180 s
  t.Step(1000);
  std::vector<Frame> sent = t.Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][3], CMD_MATCH_TIME);
  EXPECT_EQ(t.match.TimeReqTick, t.clock.NowMs());
  // Unanswered, it is not asked again.
  for (int k = 0; k < 400; ++k) t.Step(1000);
  EXPECT_TRUE(t.Drain().empty());
  // The answer restarts the three minutes.
  t.TimeIs(kT0 + 600);
  for (int k = 0; k < 182; ++k) t.Step(1000);
  EXPECT_EQ(t.Drain().size(), 1u);
}

// Without the list page shown, 400 s send nothing.
TEST(Countdown, NoTimeRequestWithTheListClosed) {
  CountdownFixture t;
  t.SetRuns({t.Run(1, kT0 + 6000, 600, 0, 0)});
  t.TimeIs(kT0);
  for (int k = 0; k < 400; ++k) t.Step(1000);
  EXPECT_TRUE(t.Drain().empty());
}

TEST(Countdown, RefreshButtonReturnsAfterFifteenAndAHalfSeconds) {
  CountdownFixture t;
  PictureCtl& refresh = *t.ui().ImgRefresh;
  t.f().Pic_sortDetail->show();
  refresh.show();
  refresh.setEnabled(false);
  refresh.setProperty("Tag", QStringLiteral("2"));
  t.TimeIs(kT0);
  t.Step(50);
  // The button is disabled with Tag "2". The stamp marks when the refresh began.
  t.match.RefreshStamp = t.clock.NowMs();
  // At 15499 ms the stamp and the button are unchanged. By 16499 ms the stamp is cleared, and the
  // button is enabled with Tag "0" and resource 552.
  t.Step(15499);
  EXPECT_FALSE(refresh.isEnabled());
  EXPECT_EQ(t.match.RefreshStamp, t.clock.NowMs() - 15499);
  t.Step(1000);
  EXPECT_EQ(t.match.RefreshStamp, 0);
  EXPECT_TRUE(refresh.isEnabled());
  EXPECT_EQ(refresh.property("Tag").toString(), QStringLiteral("0"));
  EXPECT_EQ(refresh.ResId(), 552);
}

// With the sorting panel closed, the stamp clears at exactly 15500 ms, but the button stays
// disabled.
TEST(Countdown, RefreshStampClearsEvenWithThePanelClosed) {
  CountdownFixture t;
  PictureCtl& refresh = *t.ui().ImgRefresh;
  refresh.setEnabled(false);
  t.TimeIs(kT0);
  t.Step(50);
  t.match.RefreshStamp = t.clock.NowMs();
  t.Step(15500);
  EXPECT_EQ(t.match.RefreshStamp, 0);
  EXPECT_FALSE(refresh.isEnabled());
}

// The main loop's tick drives the step: the clock label follows the fake
// clock and the time request reaches the server.
TEST(Countdown, MainLoopTickRunsTheStep) {
  ListPage t;
  t.SetRuns({t.Run(1, kT0 + 6000, 600, 0, 0)});
  // With TimerBong on, advancing the fake clock runs the steps by itself.
  t.s().TimerBong->SetEnabled(true);
  t.TimeIs(kT0);
  t.clock.Advance(10050);
  EXPECT_EQ(t.match.ServerTime, kT0 + 10);
  EXPECT_EQ(t.ui().LblServerTime->text(), QStringLiteral("2023-11-14 10:00:10"));
  auto timeRequests = [&t] {
    const std::vector<int> ids = t.SentIds();
    return std::count(ids.begin(), ids.end(), CMD_MATCH_TIME);
  };
  // 10.05 + 169 s gives 179.05 s since the time message, so there is no request yet. Six seconds
  // more pass 180 s and one request goes out.
  t.clock.Advance(169000);  // 179.05 s after the time message
  EXPECT_EQ(timeRequests(), 0);
  t.clock.Advance(6000);
  EXPECT_EQ(timeRequests(), 1);
}

// A page that starts beyond the list ends the step before the time request;
// the same list on a page that holds rows asks for the time.
TEST(Countdown, APagePastTheListAsksNoTimeOnTheMainLoopsTick) {
  // Seven runs fill pages 1 and 2. Pages 3 and 9 start past the list, so the step ends before the
  // time request. Pages 1 and 2 ask once in 200 s, and TimeReqTick is set only then.
  struct Case {
    const char* page;
    long requests;
  } cases[] = {{"3", 0}, {"9", 0}, {"2", 1}, {"1", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.page);
    ListPage t;
    std::vector<CurMatchRec> runs;
    for (int i = 1; i <= 7; ++i) runs.push_back(t.Run(i, kT0 + 6000 + 60 * i, 600, 0, 0));
    t.SetRuns(runs);
    t.f().Pic_matchDetail->setProperty("Tag", QString::fromLatin1(k.page));
    t.s().TimerBong->SetEnabled(true);
    t.TimeIs(kT0);
    t.clock.Advance(200000);
    const std::vector<int> ids = t.SentIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), CMD_MATCH_TIME), k.requests);
    EXPECT_EQ(t.match.TimeReqTick != 0, k.requests > 0);
  }
}

}  // namespace
}  // namespace qv::test
