// The detail of one run: texts, the sign-up button or stamp, the prize lines,
// the sign-up itself, the panel's drag and close buttons, and the redraw
// after the current matches change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "interaction/interaction.h"
#include "match/list_fixture.h"
#include "match/panel_tags.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Two matches shown in the list, the second one opened in the detail.
struct Detail : ListFixture {
  // Two matches, ids 1 and 2 with starts 10:00:01 and 10:00:02, are configured and drawn at page
  // 1, so entries 1 and 2 of CurMatchShow are linked before any test opens one.
  Detail() {
    Matches(2);
    int16_t page = 1;
    Draw(page);
  }
  void Open(int16_t idx) { match.ShowMatchDetail(idx); }
  // True only when the title's tag and text, the first info line and the note are all empty and
  // both the sign-up button and the stamp are hidden.
  bool Empty() {
    MatchControls& k = u();
    return Tag(k.LblShowName).isEmpty() && k.LblShowName->text().isEmpty() &&
           k.LblShowInfo[0]->text().isEmpty() && k.LblNote->text().isEmpty() &&
           k.ImgSign->isHidden() && k.ImgShowSign->isHidden();
  }
};

TEST(MatchDetail, ShowsTheRunsTextsAndRemembersTheEntry) {
  Detail t;
  t.match.CurMatchShow[2].DurationText = U("1小时");
  t.Open(2);
  MatchControls& u = t.u();
  // The title's tag keeps the opened entry index, which is the entry a later sign-up click works
  // from.
  EXPECT_EQ(ListFixture::Tag(u.LblShowName), U("2"));
  EXPECT_EQ(u.LblShowName->text(), U("TeskM2"));
  EXPECT_EQ(u.LblShowInfo[0]->text(), U("10:00:02"));
  // Built from the limits utl 4 and ut 8 that the fixture's Configure sets.
  EXPECT_EQ(u.LblShowInfo[1]->text(), U("4-8"));
  EXPECT_EQ(u.LblShowInfo[2]->text(), U("1小时"));
  EXPECT_EQ(u.LblShowInfo[3]->text(), U("100金币"));
  EXPECT_EQ(u.LblNote->text(), U("note M2"));
  for (long k = 0; k <= 3; ++k) {
    EXPECT_FALSE(u.LblShowTip[k]->isHidden());
    EXPECT_FALSE(u.LblShowInfo[k]->isHidden());
    // Self-sizing values fit what they now say.
    EXPECT_GE(u.LblShowInfo[k]->width(), u.LblShowInfo[k]->sizeHint().width());
  }
  EXPECT_FALSE(u.LblNote->isHidden());
  EXPECT_TRUE(u.LblShowLeftTime->isHidden());
}

TEST(MatchDetail, AnEntryThatCannotBeShownLeavesThePanelEmpty) {
  struct Case {
    const char* what;
    int16_t idx;
    int16_t matchIndex;  // -1: as linked
    bool last;
  };
  const Case cases[] = {{"idx 0", 0, -1, false},
                        {"idx below 0", -3, -1, false},
                        {"idx past the list", 3, -1, false},
                        {"unlinked", 2, 0, false},
                        {"past the configuration", 2, 3, false},
                        {"finished run", 2, -1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Detail t;
    // Entry 1 is opened first, so an empty panel afterwards proves that the bad entry cleared it
    // rather than that nothing was ever drawn.
    t.Open(1);
    ASSERT_FALSE(t.Empty());
    // A matchIndex of 0 removes the link, and 3 points past the matches this fixture configures.
    if (k.matchIndex >= 0) t.match.CurMatchShow[2].MatchIndex = k.matchIndex;
    t.match.CurMatchShow[2].CLastFlg = k.last;
    t.Open(k.idx);
    EXPECT_TRUE(t.Empty());
    // With no entry remembered a sign-up click sends nothing.
    t.Queued();
    t.match.ImgSign_Click();
    EXPECT_TRUE(t.SignUps().empty());
  }
}

TEST(MatchDetail, SignUpStateShowsTheButtonOrAStamp) {
  struct Case {
    uint8_t signedUp;
    uint8_t state;
    bool button;
    int stamp;  // 0: none
  };
  // CPstate 1 gives stamp 526 whatever the state; CPstate 0 shows the button only with state 0,
  // gives stamps 542 and 543 for states 1 and 2, and shows nothing for state 3; CPstate 2 shows
  // neither.
  const Case cases[] = {{1, 0, false, 526}, {1, 1, false, 526}, {1, 7, false, 526},
                        {0, 0, true, 0},    {0, 1, false, 542}, {0, 2, false, 543},
                        {0, 3, false, 0},   {2, 0, false, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "signed up " << int(k.signedUp) << " state " << int(k.state));
    Detail t;
    CurMatchRec& e = t.match.CurMatchShow[1];
    e.CPstate = k.signedUp;
    e.CMstate = k.state;
    // The button is disabled beforehand, so the check below proves that opening enables it again
    // in every case, even where it stays hidden.
    t.u().ImgSign->setEnabled(false);
    t.Open(1);
    MatchControls& u = t.u();
    EXPECT_EQ(!u.ImgSign->isHidden(), k.button);
    EXPECT_TRUE(u.ImgSign->isEnabled());
    if (k.button) {
      EXPECT_EQ(u.ImgSign->ResId(), 527);
      EXPECT_EQ(ListFixture::Tag(u.ImgSign), U("0"));
    }
    EXPECT_EQ(!u.ImgShowSign->isHidden(), k.stamp != 0);
    if (k.stamp != 0) {
      EXPECT_EQ(u.ImgShowSign->ResId(), k.stamp);
    }
  }
}

// The stamp stands at the title: whatever the title's length, every pixel of
// the title's text still shows the title's colour with the stamp shown, and a
// short title leaves the stamp's own ink clear as well.
TEST(MatchDetail, TheStampLeavesTheTitleWhole) {
  struct Case {
    const char* name;
    uint8_t signedUp, state;
    bool short_;
  };
  const Case cases[] = {{"M2", 1, 0, true},
                        {"快乐十分钟", 1, 0, false},
                        {"快乐十分钟积分大奖赛", 1, 1, false},
                        {"M2", 0, 1, true},
                        {"快乐十分钟积分大奖赛", 0, 2, false}};
  auto yellow = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80; };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << k.name << " signed up " << int(k.signedUp) << " state " << int(k.state));
    Detail t;
    CurMatchRec& e = t.match.CurMatchShow[2];
    // The title comes from the configured record the entry links to, so the name is set there.
    t.match.AllMatch[static_cast<std::size_t>(e.MatchIndex)].MName = U(k.name);
    e.CPstate = k.signedUp;
    e.CMstate = k.state;
    t.Open(2);
    MatchControls& u = t.u();
    ASSERT_FALSE(u.ImgShowSign->isHidden());
    QWidget* panel = t.form().Pic_matchDetail;
    panel->show();
    ASSERT_FALSE(u.ImgShowSign->Picture().isNull());
    // The panel is grabbed with and without the stamp, and any pixel that differs between the two
    // belongs to the stamp's ink.
    const QImage with = panel->grab().toImage();
    u.ImgShowSign->hide();
    const QImage without = panel->grab().toImage();
    const QRect title = u.LblShowName->geometry();
    int text = 0, covered = 0;
    QRect textBox, stampInk;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        // A pixel counts as title text when it lies inside the title label and is yellow in the
        // image without the stamp.
        const bool ink = title.contains(x, y) && yellow(without.pixel(x, y));
        if (ink) {
          ++text;
          textBox |= QRect(x, y, 1, 1);
          if (!yellow(with.pixel(x, y))) ++covered;  // smoothed edges may blend, not fade
        }
        if (with.pixel(x, y) != without.pixel(x, y)) stampInk |= QRect(x, y, 1, 1);
      }
    // Guards against a title that never rendered, which would let the zero-covered check pass
    // without testing anything.
    ASSERT_GT(text, 40) << "the title is drawn";
    ASSERT_FALSE(stampInk.isEmpty()) << "the stamp is drawn";
    EXPECT_EQ(covered, 0) << "title pixels the stamp changes, of " << text;
    if (k.short_) {
      // Only short titles must keep their text box apart from the stamp's ink; longer ones only
      // need to stay uncovered.
      EXPECT_FALSE(stampInk.intersects(textBox))
          << "stamp at " << stampInk.x() << ".." << stampInk.right() << ", title text at "
          << textBox.x() << ".." << textBox.right();
    }
  }
}

TEST(MatchDetail, PrizeLinesGrowBelowTheFirstAndStay) {
  Detail t;
  MatchControls& u = t.u();
  // The fourth row's place is a single space, and that blank place ends the lines.
  t.match.CurMatchShow[1].PrizeList =
      Prizes({{"第1名", "a", ""}, {"第2名", "b", ""}, {"第3名", "c", ""}, {" ", "d", ""}});
  t.Open(1);
  ASSERT_EQ(u.LblPrizeInfo.size(), 3u);  // stops at the blank place
  const char* lines[] = {"第1名: a", "第2名: b", "第3名: c"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    QLabel& l = *u.LblPrizeInfo[i];
    EXPECT_EQ(l.text(), U(lines[i]));
    EXPECT_FALSE(l.isHidden());
    EXPECT_EQ(l.parentWidget(), t.form().Pic_matchDetail);
    EXPECT_EQ(l.font(), u.LblPrizeInfo[0]->font());
    if (i > 0) {
      const QLabel& above = *u.LblPrizeInfo[i - 1];
      EXPECT_EQ(l.x(), u.LblPrizeInfo[0]->x());
      // Each line sits at the first line's x and 2 pixels below the bottom of the line above.
      EXPECT_EQ(l.y(), above.y() + above.height() + 2);
    }
  }
  // A run with fewer rows leaves the surplus lines, emptied.
  t.match.CurMatchShow[2].PrizeList = Prizes({{"第1名", "z", ""}});
  t.Open(2);
  // Labels are never removed: the run with one row keeps all three lines and empties the two it no
  // longer needs.
  ASSERT_EQ(u.LblPrizeInfo.size(), 3u);
  EXPECT_EQ(u.LblPrizeInfo[0]->text(), U("第1名: z"));
  EXPECT_TRUE(u.LblPrizeInfo[1]->text().isEmpty());
  EXPECT_TRUE(u.LblPrizeInfo[2]->text().isEmpty());
}

// A run can list far more prizes than the panel, which never scrolls, can
// show: the press on the match button fills the panel down to its bottom
// with the first rows, in order, and makes no line past it; a redraw keeps
// the same lines.
TEST(MatchDetail, ALongPrizeListFillsThePanelWithItsFirstRowsAndNoMore) {
  Detail t;
  PrizeTable many;
  // 3000 rows, far more than the 400-pixel panel can hold, with row k reading place k+1 and 1000−k
  // gold.
  many.Resize(3000);
  for (long k = 0; k < many.Rows(); ++k) {
    many.at(0, k) = QStringLiteral("第%1名").arg(k + 1);
    many.at(1, k) = QStringLiteral("%1金币").arg(1000 - k);
  }
  // The rows are set on CurMatch and copied into the displayed list by splitMatchInfo.
  t.match.CurMatch[1].PrizeList = many;
  t.match.splitMatchInfo();
  t.form().show();
  QApplication::setActiveWindow(&t.form());
  t.form().ImgShowMatch->show();
  t.form().ImgShowMatch->setEnabled(true);
  QTest::mouseClick(t.form().ImgShowMatch, Qt::LeftButton, {}, QPoint(5, 5));
  t.clock.Advance(300);
  QWidget& panel = *t.form().Pic_matchDetail;
  ASSERT_EQ(panel.geometry().size(), QSize(620, 400));
  ASSERT_EQ(TagInt(t.u().LblShowName), 1);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first detail" : "redraw");
    const std::vector<QLabel*>& lines = t.u().LblPrizeInfo;
    ASSERT_GE(lines.size(), 2u);
    // The number of lines made stays far below the 3000 rows.
    ASSERT_LT(lines.size(), 40u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      // Line i shows row i, so i = 0 reads 第1名: 1000金币 and i = 1 reads 第2名: 999金币.
      EXPECT_EQ(lines[i]->text(), QStringLiteral("第%1名: %2金币").arg(i + 1).arg(1000 - i));
      EXPECT_FALSE(lines[i]->isHidden());
      EXPECT_LT(lines[i]->y(), panel.height()) << "every line made shows";
    }
    const QLabel& last = *lines.back();
    // The last line's bottom plus the 2-pixel gap reaches the panel's height, so there is no room
    // for another line.
    EXPECT_GE(last.y() + last.height() + 2, panel.height()) << "the panel is filled";
    // Reopening the same entry for the second pass must produce the same lines.
    t.Open(1);
  }
}

TEST(MatchDetail, ARunWithoutPrizeRowsListsTheConfiguredTable) {
  Detail t;
  // The configured table's middle row is fully empty, yet unlike a run's own list it does not end
  // the lines.
  t.match.AllMatch[1].prizeTab = Prizes({{"第1名", "x", ""}, {"", "", ""}, {"第3名", "y", ""}});
  // The run's only row has a blank place, so its own list gives no line and the configured table
  // is listed instead.
  t.match.CurMatchShow[1].PrizeList = Prizes({{"  ", "ignored", ""}});
  t.Open(1);
  MatchControls& u = t.u();
  ASSERT_EQ(u.LblPrizeInfo.size(), 3u);  // no stop at the empty configured row
  EXPECT_EQ(u.LblPrizeInfo[0]->text(), U("第1名: x"));
  // The empty row still gets a line, holding only the separator.
  EXPECT_EQ(u.LblPrizeInfo[1]->text(), U(": "));
  EXPECT_EQ(u.LblPrizeInfo[2]->text(), U("第3名: y"));
}

TEST(MatchDetail, SignUpSendsOneRequestForTheShownEntry) {
  Detail t;
  t.match.CurMatchShow[2].CId = 4242;
  t.Open(2);
  t.Queued();
  t.match.ImgSign_Click();
  const std::vector<Frame> sent = t.SignUps();
  ASSERT_EQ(sent.size(), 1u);
  // The request carries the shown entry's CId at frame bytes 16 to 19, which CIdOf reads
  // little-endian.
  EXPECT_EQ(ListFixture::CIdOf(sent[0]), 4242);
  MatchControls& u = t.u();
  // After sending, the button is disabled, with resource 544 and tag 2.
  EXPECT_FALSE(u.ImgSign->isEnabled());
  EXPECT_EQ(u.ImgSign->ResId(), 544);
  EXPECT_EQ(ListFixture::Tag(u.ImgSign), U("2"));
}

TEST(MatchDetail, RealClicksOnTheButtonSendOneRequest) {
  Detail t;
  MainForm& f = t.form();
  f.Pic_matchDetail->setGeometry(202, 184, 620, 400);
  f.Pic_matchDetail->show();
  f.show();
  QApplication::setActiveWindow(&f);
  // Opens the detail through list row 0, the entry with CId 1.
  t.match.LblMathStart_Click(0);
  PictureCtl* sign = t.u().ImgSign;
  ASSERT_FALSE(sign->isHidden());
  t.Queued();
  QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(5, 5));
  // The second click meets the button the first click disabled, so only one request goes out.
  QTest::mouseClick(sign, Qt::LeftButton, {}, QPoint(5, 5));
  const std::vector<Frame> sent = t.SignUps();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ListFixture::CIdOf(sent[0]), 1);
}

TEST(MatchDetail, AStaleEntrySendsNothing) {
  struct Case {
    const char* what;
    void (*change)(Detail&);
  };
  // Each change leaves the remembered entry index pointing at something other than what was
  // opened: a missing slot, another id, another start or a finished run.
  const Case cases[] = {
      {"the list rebuilt smaller",
       [](Detail& t) {
         t.match.CurMatch.resize(2);
         t.match.CurMatchNum = 1;
         t.match.splitMatchInfo();
       }},
      {"another match now at that entry",
       [](Detail& t) {
         std::swap(t.match.CurMatch[1], t.match.CurMatch[2]);
         t.match.splitMatchInfo();
       }},
      {"the entry's start moved",
       [](Detail& t) {
         t.match.CurMatch[2].StratTime = U("11:00:00");
         t.match.splitMatchInfo();
       }},
      {"the entry became a finished run",
       [](Detail& t) { t.match.CurMatchShow[2].CLastFlg = true; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Detail t;
    t.Open(2);
    k.change(t);
    t.Queued();
    t.match.ImgSign_Click();
    EXPECT_TRUE(t.SignUps().empty());
    // Nothing was sent, so the button is left enabled.
    EXPECT_TRUE(t.u().ImgSign->isEnabled());
  }
}

TEST(MatchDetail, HoverLooksComeBackOverThePanel) {
  ListFixture t;
  t.Matches(6);  // two pages: the pager is usable
  ASSERT_TRUE(t.Draw());
  t.match.ShowMatchDetail(1);
  MatchControls& u = t.u();
  // The sign-up button, a match row and a close button are given their hover looks before the
  // panel move resets them.
  t.match.ImgSign_MouseMove();
  EXPECT_EQ(u.ImgSign->ResId(), 528);
  t.match.ImgMatch_MouseMove(3);
  t.match.ImgCloseList_MouseMove(0);
  EXPECT_EQ(u.ImgCloseList[0]->ResId(), 515);
  // Tags of 1 mark the pager buttons as hovered, and the disabled down button must keep its tag.
  u.ImgUppage[0]->setProperty("Tag", U("1"));
  u.ImgDownpage[0]->setProperty("Tag", U("1"));
  u.ImgDownpage[0]->setEnabled(false);
  // A move over the panel background puts each enabled hover control back to its resting resource
  // with tag 0.
  t.match.Pic_matchDetail_MouseMove(0, 1, 1);
  EXPECT_EQ(u.ImgSign->ResId(), 527);
  EXPECT_EQ(ListFixture::Tag(u.ImgSign), U("0"));
  EXPECT_EQ(u.ImgMatch[3]->ResId(), 522);
  EXPECT_EQ(ListFixture::Tag(u.ImgMatch[3]), U("0"));
  EXPECT_EQ(u.ImgCloseList[0]->ResId(), 514);
  EXPECT_EQ(ListFixture::Tag(u.ImgUppage[0]), U("0"));
  EXPECT_EQ(ListFixture::Tag(u.ImgDownpage[0]), U("1"));  // disabled: left alone
  // A request sent keeps the greyed button.
  t.match.ImgSign_Click();
  t.match.Pic_matchDetail_MouseMove(0, 1, 1);
  // Once a request has been sent, the reset keeps resource 544 on the button instead of the
  // resting 527.
  EXPECT_EQ(u.ImgSign->ResId(), 544);
}

TEST(MatchDetail, TheLeftButtonDragsThePanel) {
  struct Step {
    enum Kind { Down, Move, Up } kind;
    int button;
    int x, y;
    QPoint at;  // the panel afterwards
  };
  // Pressed at (10,10), a move to (14,13) leaves the panel at (100,100), a move to (20,12) shifts
  // it by (10,2), a move with button 3 is ignored, and the release at (12,11) shifts it a further
  // (2,1); moves after the release do nothing.
  const Step left[] = {{Step::Down, 1, 10, 10, {100, 100}}, {Step::Move, 1, 14, 13, {100, 100}},
                       {Step::Move, 1, 20, 12, {110, 102}}, {Step::Move, 3, 40, 40, {110, 102}},
                       {Step::Up, 1, 12, 11, {112, 103}},   {Step::Move, 1, 40, 40, {112, 103}}};
  // Button 2 never drags, and a button-1 move with no press of its own does not start a drag.
  const Step right[] = {{Step::Down, 2, 10, 10, {100, 100}},
                        {Step::Move, 2, 30, 30, {100, 100}},
                        {Step::Move, 1, 30, 30, {100, 100}}};
  for (const auto& steps : {std::vector<Step>(std::begin(left), std::end(left)),
                            std::vector<Step>(std::begin(right), std::end(right))}) {
    Detail t;
    QWidget& panel = *t.form().Pic_matchDetail;
    panel.move(100, 100);
    int n = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(++n);
      if (s.kind == Step::Down) t.match.Pic_matchDetail_MouseDown(s.button, s.x, s.y);
      if (s.kind == Step::Move) t.match.Pic_matchDetail_MouseMove(s.button, s.x, s.y);
      if (s.kind == Step::Up) t.match.Pic_matchDetail_MouseUp(s.button, s.x, s.y);
      EXPECT_EQ(panel.pos(), s.at);
    }
  }
}

TEST(MatchDetail, CloseButtonsHideTheirOwnPanel) {
  Detail t;
  MainForm& f = t.form();
  f.Pic_matchDetail->show();
  f.Pic_sortDetail->show();
  // Index 1 closes the ranking panel and leaves the match panel open, while index 0 closes the
  // match panel.
  t.match.ImgCloseList_Click(1);
  EXPECT_FALSE(f.Pic_matchDetail->isHidden());
  EXPECT_TRUE(f.Pic_sortDetail->isHidden());
  t.match.ImgCloseList_Click(0);
  EXPECT_TRUE(f.Pic_matchDetail->isHidden());
  t.match.ImgCloseList_MouseMove(1);
  EXPECT_EQ(t.u().ImgCloseList[1]->ResId(), 515);
  EXPECT_EQ(ListFixture::Tag(t.u().ImgCloseList[1]), U("1"));
}

TEST(MatchDetail, RefreshRedrawsTheShownRunOnlyForItsMatch) {
  Detail t;
  MainForm& f = t.form();
  MatchControls& u = t.u();

  // Hidden panel: only the displayed list is rebuilt.
  t.Open(2);
  t.match.CurMatch[2].CPstate = 1;
  // With the panel hidden, the refresh copies the new CPstate from CurMatch into CurMatchShow but
  // does not redraw, so the sign-up button still shows.
  t.match.RefreshMatchDetail(2);
  EXPECT_EQ(t.match.CurMatchShow[2].CPstate, 1);
  EXPECT_FALSE(u.ImgSign->isHidden());

  f.Pic_matchDetail->show();
  // With the panel shown, the same refresh redraws, and the now signed-up entry shows stamp 526
  // instead of the button.
  t.match.RefreshMatchDetail(2);
  EXPECT_EQ(u.LblShowName->text(), U("TeskM2"));
  EXPECT_TRUE(u.ImgSign->isHidden());
  EXPECT_FALSE(u.ImgShowSign->isHidden());
  EXPECT_EQ(u.ImgShowSign->ResId(), 526);

  t.match.RefreshMatchDetail(1);  // another match: the detail stays empty
  EXPECT_TRUE(u.ImgShowSign->isHidden());
  EXPECT_TRUE(u.LblShowName->text().isEmpty());

  t.Open(2);
  // The shown run is gone: the first row of the page is shown.
  t.match.CurMatch[2].StratTime = U("12:00:00");
  // Entry 2's start has changed, so the opened run no longer matches, and the refresh falls back
  // to the first row of the page, entry 1.
  t.match.RefreshMatchDetail(2);
  EXPECT_EQ(u.LblShowName->text(), U("TeskM1"));
  EXPECT_EQ(ListFixture::Tag(u.LblShowName), U("1"));
}

}  // namespace
}  // namespace qv::test
