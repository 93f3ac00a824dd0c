// The match panels after the first and later layouts.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

// One expected top-left corner after the first layout, in the parent's coordinates as QWidget::pos
// gives it. `what` names the control in the failure trace.
struct Place {
  const char* what;
  QWidget* w;
  int x, y;
};

// Arrays are sampled at more than one row so the row step is checked across them. ImgMatch goes
// from 55 to 315 over four rows, LblMathName from 60 to 255 over three, and LblMathStart from 66
// to 196 over two, each 65 pixels a row.
std::vector<Place> Places(MatchControls& u, MainForm& f) {
  return {
      {"ImgCloseList(0)", u.ImgCloseList[0], 592, 8},
      {"ImgCloseList(1)", u.ImgCloseList[1], 592, 8},
      {"ImgMatchListName", u.ImgMatchListName, 5, 5},
      {"LblServerTime", u.LblServerTime, 128, 16},
      {"LblSortTime", u.LblSortTime, 344, 16},
      {"ImgMatch(0)", u.ImgMatch[0], 15, 55},
      {"ImgMatch(4)", u.ImgMatch[4], 15, 315},
      {"LblMathName(0)", u.LblMathName[0], 25, 60},
      {"LblMathName(3)", u.LblMathName[3], 25, 255},
      {"LblMathStart(0)", u.LblMathStart[0], 202, 66},
      {"LblMathStart(2)", u.LblMathStart[2], 202, 196},
      {"LblMathLeft(0)", u.LblMathLeft[0], 25, 85},
      {"LblMathLeft(4)", u.LblMathLeft[4], 25, 345},
      {"LblMathNum(1)", u.LblMathNum[1], 202, 150},
      {"LblShowName", u.LblShowName, 377, 22},
      {"LblShowTip(0)", u.LblShowTip[0], 377, 53},
      {"LblShowTip(3)", u.LblShowTip[3], 377, 107},
      {"LblShowLeftTime", u.LblShowLeftTime, 352, 326},
      {"ImgSign", u.ImgSign, 496, 360},
      {"ImgShowSign", u.ImgShowSign, 464, 16},
      {"ImgUppage(0)", u.ImgUppage[0], 177, 372},
      {"LblshowPage(0)", u.LblshowPage[0], 228, 376},
      {"ImgDownpage(0)", u.ImgDownpage[0], 280, 372},
      {"ImgUppage(1)", u.ImgUppage[1], 310, 256},
      {"LblshowPage(1)", u.LblshowPage[1], 280, 282},
      {"ImgDownpage(1)", u.ImgDownpage[1], 310, 310},
      {"ListSort", u.ListSort, 23, 68},
      {"LblSortInfo(0)", u.LblSortInfo[0], 486, 80},
      {"LblSortInfo(1)", u.LblSortInfo[1], 486, 130},
      {"LblSortInfo(2)", u.LblSortInfo[2], 486, 185},
      {"LblSortInfo(3)", u.LblSortInfo[3], 355, 365},
      {"LblSortInfo(4)", u.LblSortInfo[4], 356, 244},
      {"ImgRefresh", u.ImgRefresh, 560, 368},
      {"LblInfoLMatch(0)", u.LblInfoLMatch[0], 10, 5},
      {"LblInfoLMatch(3)", u.LblInfoLMatch[3], 96, 60},
      {"LblInfoLMatch(6)", u.LblInfoLMatch[6], 96, 141},
      {"ImgShowMatch", f.ImgShowMatch, 3, 230},
      {"ImgOpenMatchBtn", f.ImgOpenMatchBtn, 97, 230},
      {"moveWord1", u.moveWord1, 156, 97},
  };
}

TEST(MatchPanelLayout, FirstCallPlacesEveryControl) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  // The first call lays everything out and sets u.laidOut. Later calls only empty and reset, as
  // the third test shows.
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  EXPECT_TRUE(u.laidOut);
  for (const Place& p : Places(u, f)) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(p.w->pos(), QPoint(p.x, p.y));
  }
  // These sizes are fixed by the layout rather than by any text, and the banner font is 12 points
  // at full scale.
  EXPECT_EQ(u.LblMathName[2]->size(), QSize(175, 25));
  EXPECT_EQ(u.LblInfoLMatch[0]->size(), QSize(175, 25));
  EXPECT_EQ(u.LblShowName->size(), QSize(196, 24));
  EXPECT_EQ(u.LblShowLeftTime->size(), QSize(265, 29));
  EXPECT_EQ(u.ListSort->size(), QSize(300, 320));
  EXPECT_EQ(u.LMatchShow->size(), QSize(324, 166));
  EXPECT_EQ(u.moveWord1->size(), QSize(728, 25));
  EXPECT_EQ(u.moveWord1->font().pointSize(), 12);
  // Each detail value stands right after its caption, the note 20 pixels
  // under the fee line, the first prize line 9 under the note.
  for (long k = 0; k <= 3; ++k)
    EXPECT_EQ(u.LblShowInfo[k]->pos(),
              QPoint(u.LblShowTip[k]->x() + u.LblShowTip[k]->width(), u.LblShowTip[k]->y()));
  EXPECT_EQ(u.LblShowTip[2]->text(), QStringLiteral("比赛时长："));
  EXPECT_EQ(u.LblNote->y(), u.LblShowTip[3]->y() + u.LblShowTip[3]->height() + 20);
  EXPECT_EQ(u.LblPrizeInfo[0]->y(), u.LblNote->y() + 78 + 9);
  // The ranking button stands 5 pixels under the match button.
  EXPECT_EQ(f.ImgShowSort->pos(), QPoint(3, 230 + f.ImgShowMatch->height() + 5));
  // The match button shows the game name as its caption, in the colour value 0x32CCFF as the
  // control stores it.
  EXPECT_EQ(f.ImgShowMatch->iCaption(), QStringLiteral("Tesk"));
  EXPECT_EQ(f.ImgShowMatch->iColor(), 0x32CCFFu);
  // Rows 1..4 appear only when the list fills them.
  for (long j = 1; j <= 4; ++j) EXPECT_TRUE(u.LblMathName[j]->isHidden());
  EXPECT_FALSE(u.LblMathName[0]->isHidden());
  // After the first layout both panels and both entry buttons start hidden, and so does row 0's
  // picture, although row 0's name label is shown.
  for (QWidget* w : {f.Pic_matchDetail, f.Pic_sortDetail, static_cast<QWidget*>(f.ImgShowMatch),
                     static_cast<QWidget*>(f.ImgShowSort), static_cast<QWidget*>(u.ImgMatch[0])})
    EXPECT_TRUE(w->isHidden());
}

// A configuration announced by message 80 and already kept lays the panels
// out: the entry buttons and the title strip keep their own sizes, and the
// ranking button stands 5 pixels under the match button.
TEST(MatchPanelLayout, EntryButtonsKeepTheirSizesFromTheAnnouncedConfiguration) {
  MatchFixture t;
  const QByteArray xml =
      "<cfg><matchinfo n=\"1\"><m1 id=\"7\" na=\"a\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"4\" "
      "utl=\"4\" des=\"\" rl=\"\" pz=\"1;g:1\"/></matchinfo></cfg>";
  // The file goes into the app directory under the name that ends the URL, and the frame carries
  // the hex MD5 of the same bytes, so the configuration counts as already kept.
  QFile file(t.appDir.path() + QStringLiteral("/m.xml"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(xml);
  file.close();
  t.socket.Arrive(
      MatchFixture::Frame80("http://127.0.0.1:8080/m.xml",
                            QCryptographicHash::hash(xml, QCryptographicHash::Md5).toHex()));
  // Advancing the clock lets the queued handling of message 80 run before MatchConfigReady is
  // checked.
  t.clock.Advance(100);
  ASSERT_TRUE(t.match.MatchConfigReady);
  MainForm& f = *t.c().mainForm;
  // The layout keeps these controls' own sizes, so the ranking button's y follows the match
  // button's 41-pixel height: 230 + 41 + 5 = 276.
  EXPECT_EQ(f.ImgShowMatch->size(), QSize(33, 41));
  EXPECT_EQ(f.ImgShowSort->size(), QSize(25, 33));
  EXPECT_EQ(t.match.Ui().ImgMatchListName->size(), QSize(81, 89));
  EXPECT_EQ(f.ImgShowMatch->pos(), QPoint(3, 230));
  EXPECT_EQ(f.ImgShowSort->pos(), QPoint(3, 230 + 41 + 5));
}

TEST(MatchPanelLayout, EveryCallEmptiesThePanelsAndResetsThePagers) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  // Fill and move things as the list, the detail and the player would.
  f.Pic_matchDetail->show();
  f.Pic_matchDetail->move(40, 50);
  f.ImgOpenMatchBtn->show();
  u.LblMathName[3]->setText(QStringLiteral("x"));
  u.LblMathName[3]->setProperty("Tag", QStringLiteral("4"));
  u.LblShowName->setText(QStringLiteral("y"));
  // A second prize line is added so the check covers every line, not only the first. The count
  // must stay 2, so the relayout empties and hides lines but never drops them.
  u.LblPrizeInfo.push_back(new QLabel(f.Pic_matchDetail));
  for (QLabel* l : u.LblPrizeInfo) {
    l->setText(QStringLiteral("z"));
    l->show();
  }
  u.ImgUppage[0]->setEnabled(true);
  u.LblshowPage[0]->setText(QStringLiteral("2/3"));
  u.ImgRefresh->show();
  u.ImgRefresh->setEnabled(true);
  u.ListSort->addItem(QStringLiteral("row"));
  // These positions are read before the second call so the test can show that later calls move
  // neither the rows nor the note.
  const QPoint row4 = u.LblMathLeft[4]->pos();
  const QPoint note = u.LblNote->pos();

  t.match.initMatchUI();
  EXPECT_EQ(u.LblMathLeft[4]->pos(), row4);
  EXPECT_EQ(u.LblNote->pos(), note);
  // The panel keeps where the player moved it, and since it was open it stays open, only emptied.
  EXPECT_EQ(f.Pic_matchDetail->pos(), QPoint(40, 50));
  EXPECT_FALSE(f.Pic_matchDetail->isHidden()) << "an open panel stays open, emptied";
  EXPECT_TRUE(f.ImgOpenMatchBtn->isHidden());
  EXPECT_FALSE(f.ImgOpenMatchBtn->isEnabled());
  EXPECT_TRUE(u.LblMathName[3]->text().isEmpty());
  EXPECT_TRUE(u.LblMathName[3]->property("Tag").toString().isEmpty());
  EXPECT_TRUE(u.LblShowName->text().isEmpty());
  ASSERT_EQ(u.LblPrizeInfo.size(), 2u);
  for (QLabel* l : u.LblPrizeInfo) {
    EXPECT_TRUE(l->text().isEmpty());
    EXPECT_TRUE(l->isHidden());
  }
  EXPECT_EQ(u.ListSort->count(), 0);
  EXPECT_TRUE(u.ListSort->isHidden());

  struct Pager {
    PictureCtl* w;
    int picture;
    bool hidden;
  };
  // Both pagers go back to their resting pictures, disabled and with Tag 0. The list pager stays
  // visible while the ranking pager is hidden.
  for (const Pager& p : {Pager{u.ImgUppage[0], 537, false}, Pager{u.ImgDownpage[0], 540, false},
                         Pager{u.ImgUppage[1], 529, true}, Pager{u.ImgDownpage[1], 532, true}}) {
    SCOPED_TRACE(p.picture);
    EXPECT_EQ(p.w->ResId(), p.picture);
    EXPECT_FALSE(p.w->isEnabled());
    EXPECT_EQ(p.w->isHidden(), p.hidden);
    EXPECT_EQ(p.w->property("Tag").toString(), QStringLiteral("0"));
  }
  // Both page labels read 1/1 again, whatever page was shown before.
  EXPECT_EQ(u.LblshowPage[0]->text(), QStringLiteral("1/1"));
  EXPECT_EQ(u.LblshowPage[1]->text(), QStringLiteral("1/1"));
  EXPECT_TRUE(u.LblshowPage[1]->isHidden());
  EXPECT_EQ(u.ImgRefresh->ResId(), 554);
  // The refresh button is hidden and disabled, with picture 554 and Tag 2 rather than the 0 the
  // pagers get.
  EXPECT_EQ(u.ImgRefresh->property("Tag").toString(), QStringLiteral("2"));
  EXPECT_TRUE(u.ImgRefresh->isHidden());
  EXPECT_FALSE(u.ImgRefresh->isEnabled());
  // Every row picture goes back to 522, and the ranking panel's close button goes back to 514.
  for (long r = 0; r <= 4; ++r) EXPECT_EQ(u.ImgMatch[r]->ResId(), 522);
  EXPECT_EQ(u.ImgCloseList[1]->ResId(), 514);
}

TEST(MatchPanelLayout, SmallScreenMovesThreeLabelsDownAndShrinksTheBanner) {
  MatchFixture t;
  // An 800 by 600 screen against the 1024 by 768 base gives a scale of 0.78125 on both axes.
  t.c().session.ScaleX = 800.0f / 1024.0f;
  t.c().session.ScaleY = 600.0f / 768.0f;
  t.match.initMatchUI();
  MatchControls& u = t.match.Ui();
  MainForm& f = *t.c().mainForm;
  // The left-time labels keep an unscaled 65-pixel step but start at 87, so they sit lower than a
  // scaled layout would place them.
  const int lefts[] = {87, 152, 217, 282, 347};
  for (long j = 0; j <= 4; ++j) EXPECT_EQ(u.LblMathLeft[j]->y(), lefts[j]) << j;
  // On the small screen the note rises to 3 pixels under the top of the fee caption, and the first
  // prize line gains 2 more pixels of gap.
  EXPECT_EQ(u.LblNote->y(), u.LblShowTip[3]->y() + 3);
  EXPECT_EQ(u.LblPrizeInfo[0]->y(), u.LblNote->y() + 78 + 9 + 2);
  EXPECT_EQ(u.moveWord1->font().pointSize(), 10);
  // The banner drops to 10 points and its geometry scales with rounding: 156 × 0.78125 = 121.875
  // gives 122, 97 gives 76, 728 gives 569 and 25 gives 20.
  EXPECT_EQ(u.moveWord1->geometry(), QRect(122, 76, 569, 20));
  // 230 × 0.78125 = 179.7 rounds to 180 and the 5-pixel gap becomes 4. The open button's x,
  // however, is 96, not a scaled 97.
  EXPECT_EQ(f.ImgShowMatch->pos(), QPoint(2, 180));
  EXPECT_EQ(f.ImgOpenMatchBtn->pos(), QPoint(96, 180));
  EXPECT_EQ(f.ImgShowSort->y(), 180 + f.ImgShowMatch->height() + 4);
}

}  // namespace
}  // namespace qv::test
