// The match list: displayed entries, pages of five rows with the match card,
// the pager, the prize table of a current match and the row handlers.
#include <gtest/gtest.h>

#include "match/list_fixture.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

// U turns the UTF-8 literals, many of them Chinese, into QString.
QString U(const char* s) { return QString::fromUtf8(s); }

// splitMatchInfo builds the display list in this order. Match 1 gives one ordinary row. Match 2
// has both a current run and a finished one (CLastFlg), so it gives its ordinary row and then a
// finished-run row whose start is LStratTime. Match 3 has only a finished run, so only that row
// appears. Match 4 has neither and is left out.
TEST(MatchList, SplitGivesOrdinaryRowsAndFinishedRunsInListOrder) {
  ListFixture t;
  t.Current(1, U("10:00:00"));
  CurMatchRec& two = t.Current(2, U("11:00:00"));
  two.CLastFlg = true;
  two.LStratTime = U("09:00:00");
  two.CPstate = 1;
  two.CMstate = 1;
  two.SignNum = 9;
  CurMatchRec& three = t.Current(3, QString());  // no current run, a finished one
  three.CLastFlg = true;
  three.LStratTime = U("08:00:00");
  CurMatchRec& four = t.Current(4, QString());  // nothing to show
  four.LStratTime = U("07:00:00");
  t.match.splitMatchInfo();

  struct Row {
    int32_t id;
    bool last;
    const char* start;
    int signNum;
  };
  const Row want[] = {{1, false, "10:00:00", 0},
                      {2, false, "11:00:00", 9},
                      {2, true, "09:00:00", 0},
                      {3, true, "08:00:00", 0}};
  // CurMatchShow is used from index 1, so four rows need five slots and slot 0 stays unused.
  ASSERT_EQ(t.match.CurMatchShowNum, 4);
  ASSERT_EQ(t.match.CurMatchShow.size(), 5u);
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    const CurMatchRec& e = t.match.CurMatchShow[static_cast<std::size_t>(j)];
    EXPECT_EQ(e.CId, want[j - 1].id);
    EXPECT_EQ(e.CLastFlg, want[j - 1].last);
    EXPECT_EQ(e.StratTime, U(want[j - 1].start));
    EXPECT_EQ(e.SignNum, want[j - 1].signNum);
  }
  // On the finished-run row of match 2, the sign-up and match states (and SignNum, checked above)
  // are reset to 0, although its record holds 1, 1 and 9.
  EXPECT_EQ(t.match.CurMatchShow[3].CPstate, 0);
  EXPECT_EQ(t.match.CurMatchShow[3].CMstate, 0);
  EXPECT_TRUE(t.match.CurMatch[2].CLastFlg);  // copies, the records keep their flags
}

// Draw first links each current record to its configuration: MatchIndex becomes the match's
// position in AllMatch, 1 to 3 here. Draw also builds the prize tables. CurMatchName takes the
// name of the last linked match, "晚场", which the entry image (with the "Tesk" prefix) and the list
// title then show.
TEST(MatchList, FirstDrawLinksTheMatchesAndLaysTheCardOverAFinishedRun) {
  ListFixture t;
  t.Configure(11, U("早场"), Prizes({{"第1名", "x", ""}, {"第2-3名", "y", ""}}));
  t.Configure(12, U("午场"));
  t.Configure(13, U("晚场"));
  t.Current(11, U("10:00:00"));
  CurMatchRec& two = t.Current(12, U("11:00:00"));
  two.CLastFlg = true;
  two.LStratTime = U("09:00:00");
  two.SortTime = U("09:00:00");
  two.Place = 2;
  two.LFirstName = U("阿明");
  two.LFirstPri = U("100金币");
  t.Current(13, U("12:00:00"));

  ASSERT_TRUE(t.Draw());
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(t.match.CurMatch[static_cast<std::size_t>(i)].MatchIndex, i);
  // Match 11 gets its two configured prize rows in both tables.
  EXPECT_EQ(t.match.CurMatch[1].LPrizeList.Rows(), 2);
  EXPECT_EQ(t.match.CurMatch[1].PrizeList.Rows(), 2);  // the prize table was built
  EXPECT_EQ(t.match.CurMatchName, U("晚场"));
  EXPECT_EQ(t.form().ImgShowMatch->iCaption(), U("Tesk晚场"));
  EXPECT_EQ(t.u().ImgMatchListName->iCaption(), U("晚场"));
  ASSERT_EQ(t.match.CurMatchShowNum, 4);

  MatchControls& u = t.u();
  EXPECT_EQ(u.LblMathName[0]->text(), U("Tesk早场"));
  // The name label's Tag holds the match id, while the start label's Tag holds the row's 1-based
  // place in the display list, so slot 1 reads "2".
  EXPECT_EQ(ListFixture::Tag(u.LblMathName[0]), U("11"));
  EXPECT_EQ(u.LblMathStart[0]->text(), U("10:00:00"));
  EXPECT_EQ(ListFixture::Tag(u.LblMathStart[1]), U("2"));
  // The matches to come first, then the finished run: its own labels stay
  // empty and the card lies on its row, below every match's row.
  EXPECT_EQ(u.LblMathName[2]->text(), U("Tesk晚场"));
  // Slot 3 holds the finished run of match 12. Its own name and start labels and its Tag stay
  // empty, because LMatchShow, the card, is moved to that row's position instead.
  EXPECT_TRUE(u.LblMathName[3]->text().isEmpty());
  EXPECT_TRUE(ListFixture::Tag(u.LblMathStart[3]).isEmpty());
  EXPECT_FALSE(u.LMatchShow->isHidden());
  EXPECT_EQ(u.LMatchShow->pos(), u.ImgMatch[3]->pos());
  // The last run's prize table starts empty: its prizes come with the ranking.
  const char* card[] = {"Tesk午场", "09:00:00", "已结束", "第2名", "无", "阿明", "100金币"};
  // The seven card lines show, in order: the name, the finished run's start, "已结束", the place
  // built from Place 2, "无" (no prize matches), the champion's name and the champion's prize.
  for (long k = 0; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(u.LblInfoLMatch[k]->text(), U(card[k]));
    EXPECT_FALSE(u.LblInfoLMatch[k]->isHidden());
  }
  // The card's start line carries the finished run's display number, 4, as its Tag.
  EXPECT_EQ(ListFixture::Tag(u.LblInfoLMatch[1]), U("4"));
  // Four of the five row images show. With a single page, the pager and the "1/1" counter are
  // hidden, and Pic_matchDetail's Tag holds the drawn page.
  for (long j = 0; j <= 3; ++j) EXPECT_FALSE(u.ImgMatch[j]->isHidden());
  EXPECT_TRUE(u.ImgMatch[4]->isHidden());
  EXPECT_TRUE(u.ImgUppage[0]->isHidden());
  EXPECT_TRUE(u.LblshowPage[0]->isHidden());
  EXPECT_EQ(u.LblshowPage[0]->text(), U("1/1"));
  EXPECT_EQ(ListFixture::Tag(t.form().Pic_matchDetail), U("1"));
}

// Match 99 has no configuration, so linking stops at it. Record 1 keeps MatchIndex 1, record 2
// stays at 0, and Draw returns false without rebuilding CurMatchShowNum or touching any label.
TEST(MatchList, AnUnknownMatchStopsTheLinkAndLeavesThePanelAlone) {
  ListFixture t;
  t.Configure(1, U("A"));
  t.Current(1, U("10:00:00"));
  t.Current(99, U("11:00:00"));
  t.match.CurMatchShowNum = 0;
  t.u().LblMathName[0]->setText(U("earlier"));
  EXPECT_FALSE(t.Draw());
  EXPECT_EQ(t.match.CurMatch[1].MatchIndex, 1);
  EXPECT_EQ(t.match.CurMatch[2].MatchIndex, 0);
  EXPECT_EQ(t.match.CurMatchShowNum, 0);  // not rebuilt
  EXPECT_EQ(t.u().LblMathName[0]->text(), U("earlier"));
  // The first record is linked, so later draws skip the link and draw.
  t.match.splitMatchInfo();
  // Match 99 still has no name, so its row shows only the prefix "Tesk".
  EXPECT_TRUE(t.Draw());
  EXPECT_EQ(t.u().LblMathName[1]->text(), U("Tesk"));
}

// With no current records, Draw returns false and leaves every label as it was.
TEST(MatchList, NoCurrentMatchesChangesNothing) {
  ListFixture t;
  t.Configure(1, U("A"));
  t.u().LblMathName[0]->setText(U("earlier"));
  EXPECT_FALSE(t.Draw());
  EXPECT_EQ(t.u().LblMathName[0]->text(), U("earlier"));
}

// The only record has neither a start nor a finished run, so there is nothing to show. Draw
// returns false, but it still clears the page Tag and the row labels.
TEST(MatchList, NothingToShowEmptiesThePanel) {
  ListFixture t;
  t.Configure(1, U("A"));
  t.Current(1, QString());
  t.form().Pic_matchDetail->setProperty("Tag", U("2"));
  t.u().LblMathName[0]->setText(U("earlier"));
  EXPECT_FALSE(t.Draw());
  EXPECT_TRUE(ListFixture::Tag(t.form().Pic_matchDetail).isEmpty());
  EXPECT_TRUE(t.u().LblMathName[0]->text().isEmpty());
}

// Pages hold five rows, and Draw corrects the asked page in place: a page past the last becomes
// the last, and 0 or below becomes 1. For example, 11 entries make 3 pages; page 3 holds only
// entry (3 - 1) × 5 + 1 = 11, so one row shows. With one page, the pager is hidden, the down
// button is disabled, and the pictures are 537 and 540 instead of 535 and 538.
TEST(MatchList, PagesOfFiveAreCorrectedIntoRange) {
  struct Case {
    int entries;
    int16_t asked;
    int16_t drawn;
    const char* counter;
    bool pager;
    int rowsShown;
  };
  const Case cases[] = {
      {11, 3, 3, "3/3", true, 1}, {11, 4, 3, "3/3", true, 1},  {11, 9, 3, "3/3", true, 1},
      {11, 0, 1, "1/3", true, 5}, {11, -2, 1, "1/3", true, 5}, {10, 2, 2, "2/2", true, 5},
      {10, 3, 2, "2/2", true, 5}, {5, 1, 1, "1/1", false, 5},  {1, 7, 1, "1/1", false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.entries << " entries, page " << k.asked);
    ListFixture t;
    t.Matches(k.entries);
    int16_t page = k.asked;
    // page is passed so Draw can write the corrected page back into it.
    ASSERT_TRUE(t.Draw(page));
    EXPECT_EQ(page, k.drawn);
    MatchControls& u = t.u();
    EXPECT_EQ(u.LblshowPage[0]->text(), U(k.counter));
    EXPECT_EQ(ListFixture::Tag(t.form().Pic_matchDetail), QString::number(k.drawn));
    EXPECT_EQ(!u.ImgUppage[0]->isHidden(), k.pager);
    EXPECT_EQ(u.ImgDownpage[0]->isEnabled(), k.pager);
    EXPECT_EQ(!u.LblshowPage[0]->isHidden(), k.pager);
    EXPECT_EQ(u.ImgUppage[0]->ResId(), k.pager ? 535 : 537);
    EXPECT_EQ(u.ImgDownpage[0]->ResId(), k.pager ? 538 : 540);
    int shown = 0;
    for (long j = 0; j <= 4; ++j) shown += u.ImgMatch[j]->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, k.rowsShown);
    // The first row on the page is entry (drawn - 1) × 5 + 1; its start Tag holds that number and
    // its name ends with it.
    const int first = (k.drawn - 1) * 5 + 1;
    EXPECT_EQ(ListFixture::Tag(u.LblMathStart[0]), QString::number(first));
    EXPECT_EQ(u.LblMathName[0]->text(), QStringLiteral("TeskM%1").arg(first));
  }
}

// The countdown and the sign-up count appear only when seconds are left and the state is 0 (time
// to start) or 1 (time to end). For example, 65 s reads "1分5秒" and 3600 s reads "1小时". With 0 s
// left, or in state 2, both labels stay empty.
TEST(MatchList, RowsShowTheCountdownOnlyBeforeTheStartAndWhileRunning) {
  struct Case {
    int32_t left;
    uint8_t state;
    const char* leftText;
    const char* numText;
  };
  const Case cases[] = {
      {0, 0, "", ""},
      {65, 0, "距离开赛时间：1分5秒", "3人已报名"},
      {3600, 1, "距离结束时间：1小时", "3人已报名"},
      {65, 2, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.left << " s, state " << int(k.state));
    ListFixture t;
    t.Configure(1, U("A"));
    CurMatchRec& r = t.Current(1, U("10:00:00"));
    r.LeftTime = k.left;
    r.CMstate = k.state;
    r.SignNum = 3;
    ASSERT_TRUE(t.Draw());
    EXPECT_EQ(t.u().LblMathName[0]->text(), U("TeskA"));
    EXPECT_EQ(t.u().LblMathStart[0]->text(), U("10:00:00"));
    EXPECT_EQ(t.u().LblMathLeft[0]->text(), U(k.leftText));
    EXPECT_EQ(t.u().LblMathNum[0]->text(), U(k.numText));
  }
}

TEST(MatchList, TheCardFindsThePrizeOfThePlayersPlace) {
  const PrizeTable prizes = Prizes({{"第1名", "一等", ""},
                                    {"第2", "short", ""},
                                    {"第4-6-8名", "three", ""},
                                    {"第3名", "", ""},
                                    {"第4-10名", "四到十", ""}});
  struct Case {
    int16_t place;
    const char* sortTime;
    const char* line1;
    const char* line3;
    const char* line4;
  };
  const Case cases[] = {
      {1, "09:00:00", "09:00:00", "第1名", "一等"},
      {4, "09:00:00", "09:00:00", "第4名", "四到十"},
      {10, "09:00:00", "09:00:00", "第10名", "四到十"},
      {3, "09:00:00", "09:00:00", "第3名", "无"},  // the row's prize is empty
      {11, "09:00:00", "09:00:00", "第11名", "无"},
      {2, "09:00:00", "09:00:00", "第2名", "无"},  // "第2" is too short to match
      {1, "", "09:00:00", "未参赛", "未参赛"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "place " << k.place << " ranking " << k.sortTime);
    ListFixture t;
    t.Configure(1, U("A"));
    CurMatchRec& r = t.Current(1, QString());
    r.CLastFlg = true;
    r.LStratTime = U("09:00:00");
    r.SortTime = U(k.sortTime);
    r.Place = k.place;
    // The first Draw links the record. The prizes set next are read only after splitMatchInfo
    // copies them into the display list for the second Draw.
    ASSERT_TRUE(t.Draw());
    t.match.CurMatch[1].LPrizeList = prizes;  // the last run's prizes arrive later
    t.match.splitMatchInfo();
    ASSERT_TRUE(t.Draw());
    EXPECT_EQ(t.u().LblInfoLMatch[1]->text(), U(k.line1));
    EXPECT_EQ(t.u().LblInfoLMatch[2]->text(), U("已结束"));
    EXPECT_EQ(t.u().LblInfoLMatch[3]->text(), U(k.line3));
    EXPECT_EQ(t.u().LblInfoLMatch[4]->text(), U(k.line4));
  }
}

// Both finished runs fall on one page, but there is only one card. It ends up over ImgMatch[1] and
// shows M2 and its champion, so the later run's row wins. Row 0 stays visible with empty labels.
TEST(MatchList, TwoFinishedRunsOnAPageShareTheOneCard) {
  ListFixture t;
  for (int id = 1; id <= 2; ++id) {
    t.Configure(id, QStringLiteral("M%1").arg(id));
    CurMatchRec& r = t.Current(id, QString());
    r.CLastFlg = true;
    r.LStratTime = U("09:00:00");
    r.LFirstName = QStringLiteral("champion %1").arg(id);
  }
  ASSERT_TRUE(t.Draw());
  EXPECT_EQ(t.u().LMatchShow->pos(), t.u().ImgMatch[1]->pos());
  EXPECT_EQ(t.u().LblInfoLMatch[0]->text(), U("TeskM2"));
  EXPECT_EQ(t.u().LblInfoLMatch[5]->text(), U("champion 2"));
  EXPECT_FALSE(t.u().ImgMatch[0]->isHidden());
  EXPECT_TRUE(t.u().LblMathName[0]->text().isEmpty());
}

// GetMatchPrizeText copies the configured prize text and turns each "翡翠奖励×n" into "k个翡翠", where k
// = n × factor. A factor of 0 falls back to the record's PrizeRate of 3. For example, 2.5 × 3 =
// 7.5 gives 7, 50 × 2 = 100, and 5 × -2 = -10. An amount of 0, or an empty one, leaves the text as
// it is. Column 2 is copied unchanged.
TEST(MatchList, JadePrizesAreCountedWithTheFactor) {
  struct Case {
    int32_t factor;
    const char* amount;
    const char* prize;
  };
  const Case cases[] = {
      {0, "2.5", "7个翡翠"},   // the match's own rate 3; 7.5 truncated
      {2, "50", "100个翡翠"},  // a factor given wins
      {0, "0", "翡翠奖励×0"},  // no jade: the text stays
      {0, "", "翡翠奖励×"},   {-2, "5", "-10个翡翠"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.factor << " x " << k.amount);
    ListFixture t;
    const QString prize = U("金币+翡翠奖励×") + U(k.amount) + U(";翡翠奖励×") + U(k.amount);
    t.Configure(5, U("A"), Prizes({{"第1名", "", ""}}));
    // The configured match sits at AllMatch[1]; columns 1 and 2 of its single prize row are
    // overwritten here.
    t.match.AllMatch[1].prizeTab.at(1, 0) = prize;
    t.match.AllMatch[1].prizeTab.at(2, 0) = U(k.amount);
    CurMatchRec& r = t.Current(5, U("10:00:00"));
    r.PrizeRate = 3;
    r.MatchIndex = 1;
    // An empty start text is accepted here; otherwise the start must equal the record's StratTime.
    ASSERT_TRUE(t.match.GetMatchPrizeText(5, k.factor, QString()));
    const PrizeTable& got = t.match.CurMatch[1].PrizeList;
    ASSERT_EQ(got.Rows(), 1);
    EXPECT_EQ(got.col[1][0], U("金币+") + U(k.prize) + u';' + U(k.prize));
    EXPECT_EQ(got.col[2][0], U(k.amount));
    EXPECT_EQ(t.match.AllMatch[1].prizeTab.col[1][0], prize);  // the configuration stays
  }
}

// GetMatchPrizeText returns false and leaves the two-row PrizeList alone in any of these cases:
// the record is unlinked, the start is another run's, the id is 0 or unknown, or MatchIndex points
// past the configuration. Only a linked record whose start matches gets the configured single row.
TEST(MatchList, PrizeTableIsNotBuiltForAnotherRunOrAnUnlinkedMatch) {
  ListFixture t;
  t.Configure(5, U("A"), Prizes({{"第1名", "p", "1"}}));
  CurMatchRec& r = t.Current(5, U("10:00:00"));
  r.PrizeList = Prizes({{"kept", "", ""}, {"kept", "", ""}});
  EXPECT_FALSE(t.match.GetMatchPrizeText(5, 0, QString()));  // not linked yet
  t.match.CurMatch[1].MatchIndex = 1;
  EXPECT_FALSE(t.match.GetMatchPrizeText(5, 0, U("11:00:00")));
  EXPECT_FALSE(t.match.GetMatchPrizeText(0, 0, QString()));
  EXPECT_FALSE(t.match.GetMatchPrizeText(6, 0, QString()));
  t.match.CurMatch[1].MatchIndex = 2;  // beyond the configuration
  EXPECT_FALSE(t.match.GetMatchPrizeText(5, 0, QString()));
  EXPECT_EQ(t.match.CurMatch[1].PrizeList.Rows(), 2);
  t.match.CurMatch[1].MatchIndex = 1;
  EXPECT_TRUE(t.match.GetMatchPrizeText(5, 0, U("10:00:00")));
  EXPECT_EQ(t.match.CurMatch[1].PrizeList.Rows(), 1);
}

// LblMathStart_Click takes a 0-based slot on the page: slot 0 is M1, slot 1 is M2, and slot 2 is
// M2's finished run. Clicking the finished run or the empty slot 4 leaves the detail untouched,
// while slot 1 fills LblShowName with M2.
TEST(MatchList, AClickOnARowOpensItsMatchOnlyWhenItCanBeShown) {
  ListFixture t;
  t.Matches(2);
  CurMatchRec& last = t.match.CurMatch[2];
  last.CLastFlg = true;
  last.LStratTime = U("09:00:00");
  ASSERT_TRUE(t.Draw());  // rows: M1, M2, M2's finished run
  MatchControls& u = t.u();
  t.match.LblMathStart_Click(2);  // the finished run
  EXPECT_TRUE(ListFixture::Tag(u.LblShowName).isEmpty());
  t.match.LblMathStart_Click(4);  // an empty row
  EXPECT_TRUE(ListFixture::Tag(u.LblShowName).isEmpty());
  t.match.LblMathStart_Click(1);
  EXPECT_EQ(ListFixture::Tag(u.LblShowName), U("2"));
  EXPECT_EQ(u.LblShowName->text(), U("TeskM2"));
  // A row whose match lost its link does nothing.
  t.match.CurMatchShow[1].MatchIndex = 0;
  t.match.LblMathStart_Click(0);
  EXPECT_EQ(ListFixture::Tag(u.LblShowName), U("2"));
}

// The first mouse move loads picture 523 and sets the row's Tag to "1". While that Tag stays "1",
// further moves load no picture, which the cleared picture shows. A redraw restores 522 and sets
// the Tag to "0".
TEST(MatchList, HoverLightsARowOnce) {
  ListFixture t;
  t.Matches(1);
  ASSERT_TRUE(t.Draw());
  PictureCtl* row = t.u().ImgMatch[0];
  EXPECT_EQ(row->ResId(), 522);
  t.match.ImgMatch_MouseMove(0);
  EXPECT_EQ(row->ResId(), 523);
  EXPECT_EQ(ListFixture::Tag(row), U("1"));
  row->SetPicture(QPixmap(), 0);
  t.match.ImgMatch_MouseMove(0);
  EXPECT_EQ(row->ResId(), 0);  // already lit: no new picture
  ASSERT_TRUE(t.Draw());
  EXPECT_EQ(row->ResId(), 522);
  EXPECT_EQ(ListFixture::Tag(row), U("0"));
}

// After new text, a self-sizing label is at least as wide as its size hint.
TEST(MatchList, SelfSizingLabelsFitTheirNewText) {
  ListFixture t;
  t.Configure(1, U("A"));
  t.Current(1, U("12-31 23:59:59 and a long start text"));
  ASSERT_TRUE(t.Draw());
  QLabel& start = *t.u().LblMathStart[0];
  EXPECT_GE(start.width(), start.sizeHint().width());
}

}  // namespace
}  // namespace qv::test
