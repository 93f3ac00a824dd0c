// The jade-exchange catalogue: its pages, the pager, the buttons' pages and
// pictures, the table's toggle and dragging by the background only.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>

#include "shop/bet_fixture.h"
#include "shop/exchange_form.h"

namespace qv::test {
namespace {

// Window reaches the exchange form through the shop. Tests that expect ExchangeLoaded to be false
// check it before any call to Window.
class Exchange : public ::testing::Test, public BetTable {
 protected:
  ExchangeForm& Window() { return shop.Exchange(); }
  QString Counter() { return Window().page->text(); }
  // The pictures and names the eight slots show.
  std::vector<int> Pictures() {
    std::vector<int> out;
    // Slots are indexed from 1 to 8, and index 0 is never read.
    for (int k = 1; k <= 8; ++k) out.push_back(Window().exchangelist[k]->ResId());
    return out;
  }
  QPoint Centred(const QWidget& w) const {
    // This is where the form is expected on opening: centred on the table form f using integer
    // halves. For example, f at x 100 with width 800 and a form of width 400 gives x 100 + (800 -
    // 400) / 2 = 300.
    return {f.x() + (f.width() - w.width()) / 2, f.y() + (f.height() - w.height()) / 2};
  }
  static void Press(QWidget* w, QPoint at = QPoint(5, 5)) {
    // QTest takes the point in the widget's own coordinates, 5,5 from its top-left by default.
    QTest::mousePress(w, Qt::LeftButton, {}, at);
  }
  static void Release(QWidget* w, QPoint at = QPoint(5, 5)) {
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  }
  // Each call flips the form between shown and hidden, as the reopening test checks. The table
  // button is shown first so that it can take the click.
  void Toggle() {
    f.ImgJadeExch->show();
    Click(f.ImgJadeExch);
    Sent();
  }
};

// Twenty entries over three pages, one case per page, where first is the zero-based index of the
// page's first entry. A filled slot's picture id is 888 plus its entry index: slot 3 on page 2 is
// entry 8 + 3 - 1 = 10, id 898. Empty slots have id 0, no picture and empty captions.
TEST_F(Exchange, PagesShowEightEntriesAndTheLastPageFour) {
  Toggle();
  ExchangeForm& w = Window();
  struct Case {
    int first, count;
    QString counter;
  } cases[] = {{0, 8, "1/3"}, {8, 8, "2/3"}, {16, 4, "3/3"}};
  for (const Case& k : cases) {
    EXPECT_EQ(Counter(), k.counter);
    for (int slot = 1; slot <= 8; ++slot) {
      const bool filled = slot <= k.count;
      const int e = k.first + slot - 1;
      EXPECT_EQ(w.exchangelist[slot]->ResId(), filled ? 888 + e : 0) << e;
      EXPECT_EQ(w.exchangelist[slot]->Picture().isNull(), !filled) << e;
      EXPECT_EQ(w.title1[slot]->text().isEmpty(), !filled) << e;
      EXPECT_EQ(w.title2[slot]->text().isEmpty(), !filled) << e;
      EXPECT_FALSE(w.imglist[slot]->isHidden());  // the frames stay
    }
    // After the third page this press runs past the end; the arrows test shows the form stays on
    // page 3.
    Click(w.pageUp);
    Sent();
  }
  // The loop leaves the form on page 3, where slot 1 is entry 16 and slot 4 is entry 19, the last
  // one.
  EXPECT_EQ(w.title1[1]->text(), QStringLiteral("九阳1.5L电水壶"));
  EXPECT_EQ(w.title2[4]->text(), QStringLiteral("翡翠138000个"));
}

// Every name stays within its cell and the gap to the next: none runs into
// its neighbour's, the longest (哈尔斯不锈钢保温杯) included.
TEST_F(Exchange, NamesStayClearOfTheirNeighbours) {
  Toggle();
  ExchangeForm& w = Window();
  bool sawLongest = false;
  for (int page = 1; page <= 3; ++page) {
    for (int slot = 1; slot <= 8; ++slot) {
      QLabel& name = *w.title1[slot];
      if (name.text().isEmpty()) continue;
      sawLongest = sawLongest || name.text() == QStringLiteral("哈尔斯不锈钢保温杯");
      // This is the drawn width of the text in the label's font, which must fit within the label's
      // own width.
      const int ink = QFontMetrics(name.font()).horizontalAdvance(name.text());
      EXPECT_LE(ink, name.width()) << name.text().toStdString();
      // Slots 4 and 8 end a row of four, so they have no right-hand neighbour.
      if (slot % 4 == 0) continue;
      const QLabel& next = *w.title1[slot + 1];
      if (next.text().isEmpty()) continue;
      // QRect::right is the last pixel inside, so this requires only that the two rectangles share
      // no pixel.
      EXPECT_LT(name.geometry().right(), next.geometry().left()) << name.text().toStdString();
    }
    Click(w.pageUp);
    Sent();
  }
  EXPECT_TRUE(sawLongest);
}

// No Toggle is needed: the captions are filled without the form being shown. title2 joins both
// detail lines with a newline.
TEST_F(Exchange, EntryOneShowsItsNameAndTwoDetailLines) {
  ExchangeForm& w = Window();
  EXPECT_EQ(w.title1[2]->text(), QStringLiteral("手机话费-10元"));
  EXPECT_EQ(w.title2[2]->text().split(QLatin1Char('\n')),
            (QStringList{QStringLiteral("翡翠200个"), QStringLiteral("1张手机充值卡10元")}));
  EXPECT_EQ(w.title2[1]->text(), QStringLiteral("翡翠20000个"));
  // The second line lies below the name, both centred under the cell.
  EXPECT_GT(w.title2[2]->y(), w.title1[2]->y());
  const int centre = w.imglist[2]->geometry().center().x();
  // One pixel of slack allows for halving odd widths.
  EXPECT_LE(std::abs(w.title1[2]->geometry().center().x() - centre), 1);
  EXPECT_LE(std::abs(w.title2[2]->geometry().center().x() - centre), 1);
}

// pageDown on page 1 and pageUp past page 3 leave curPage unchanged. The later steps call the
// click handlers directly instead of sending mouse events.
TEST_F(Exchange, TheCounterReadsOneOfThreeAndTheArrowsStopAtTheEnds) {
  EXPECT_FALSE(shop.ExchangeLoaded());
  Toggle();
  ASSERT_TRUE(Window().isVisible());
  EXPECT_EQ(Counter(), QStringLiteral("1/3"));
  ExchangeForm& w = Window();
  Click(w.pageDown);
  Sent();
  EXPECT_EQ(w.curPage, 1);
  EXPECT_EQ(Counter(), QStringLiteral("1/3"));
  w.pageUp_Click();
  w.pageUp_Click();
  w.pageUp_Click();
  EXPECT_EQ(w.curPage, 3);
  EXPECT_EQ(Counter(), QStringLiteral("3/3"));
  w.pageDown_Click();
  EXPECT_EQ(Counter(), QStringLiteral("2/3"));
}

TEST_F(Exchange, ReopeningKeepsThePageAndCentresTheWindowAgain) {
  Toggle();
  ExchangeForm& w = Window();
  EXPECT_EQ(w.pos(), Centred(w));
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  w.pageUp_Click();
  // The move checks that reopening recentres the form instead of restoring it, while curPage
  // survives both the toggle and the close.
  w.move(w.pos() + QPoint(40, -25));
  Toggle();  // a second click while open hides it
  EXPECT_TRUE(w.isHidden());
  Toggle();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), Centred(w));
  EXPECT_EQ(Counter(), QStringLiteral("2/3"));
  Click(w.Label_close);
  Sent();
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(w.curPage, 2);
}

TEST_F(Exchange, TheExchangeButtonOpensTheExchangePage) {
  Toggle();
  ExchangeForm& w = Window();
  // The page opens on press, not on release, and the button's picture id changes on press and
  // reverts on release.
  EXPECT_EQ(w.exchange->ResId(), 830);
  Press(w.exchange);
  Sent();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], QUrl(QStringLiteral("https://www.qorvane.example/duihuan")));
  EXPECT_EQ(w.exchange->ResId(), 831);
  Release(w.exchange);
  Sent();
  EXPECT_EQ(w.exchange->ResId(), 830);
}

TEST_F(Exchange, TheMemberButtonOpensTheSignedPageOnlyForANamedAccount) {
  Toggle();
  ExchangeForm& w = Window();
  EXPECT_EQ(w.img_buyvip->ResId(), 421);
  // A missing name and a name of only spaces both count as no account: nothing opens and the
  // picture does not change on press.
  for (const QString& name : {QString(), QStringLiteral("  ")}) {
    g().custom[0].name = name;
    Press(w.img_buyvip);
    Sent();
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(w.img_buyvip->ResId(), 421);
    Release(w.img_buyvip);
    Sent();
    EXPECT_EQ(w.img_buyvip->ResId(), 421);
  }
  g().custom[0].name = QStringLiteral("alice");
  // With a name and a session password set, the page opened is exactly the one MemberPageUrl
  // builds.
  c().session.Prop_UserPwd = QStringLiteral("pw");
  Press(w.img_buyvip);
  Sent();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], shop.MemberPageUrl());
  EXPECT_EQ(w.img_buyvip->ResId(), 422);
  Release(w.img_buyvip);
  Sent();
  EXPECT_EQ(w.img_buyvip->ResId(), 421);
}

TEST_F(Exchange, OnlyTheBackgroundDragsTheWindow) {
  Toggle();
  ExchangeForm& w = Window();
  // Presses on a picture, a caption, a frame, a button and the close hotspot.
  QWidget* controls[] = {w.exchangelist[1], w.title1[1],  w.imglist[5], w.pageUp,
                         w.exchange,        w.img_buyvip, w.Label_close};
  for (QWidget* control : controls) {
    const QPoint start = w.pos();
    // Points are mapped into the form's coordinates and sent to the form itself, so the form
    // decides whether the point starts a drag.
    const QPoint at = control->mapTo(&w, QPoint(3, 3));
    Press(&w, at);
    QTest::mouseMove(&w, at + QPoint(30, 20));
    Release(&w, at + QPoint(30, 20));
    Sent();
    EXPECT_FALSE(w.Moving());
    EXPECT_EQ(w.pos(), start) << control->metaObject()->className();
    if (!w.isVisible()) Toggle();  // the close hotspot hid it
  }
  const QPoint start = w.pos();
  const QPoint at(20, 250);  // the background, left of the grid
  // A null childAt proves the point lies on no child.
  ASSERT_EQ(w.childAt(at), nullptr);
  Press(&w, at);
  Sent();
  EXPECT_TRUE(w.Moving());
  // The window follows the pointer's screen position through its move route.
  QCursor::setPos(w.mapToGlobal(at) + QPoint(30, 20));
  QTest::mouseMove(&w, at + QPoint(30, 20));
  Sent();
  // The form moves by the same 30,20 offset as the pointer.
  EXPECT_EQ(w.pos(), start + QPoint(30, 20));
  Release(&w, at);
  Sent();
  EXPECT_FALSE(w.Moving());
}

TEST_F(Exchange, TheTableButtonHoversAndHidingBeforeTheWindowExistsMakesNone) {
  // Hiding before the form exists must not create it. Hovering the table button then only swaps
  // the button's picture and sets its Tag to "1".
  shop.HideExchange();
  EXPECT_FALSE(shop.ExchangeLoaded());
  f.ImgJadeExch->show();
  Move(f.ImgJadeExch);
  Sent();
  EXPECT_EQ(f.ImgJadeExch->ResId(), 561);
  EXPECT_EQ(Tag(f.ImgJadeExch), QStringLiteral("1"));
  EXPECT_FALSE(shop.ExchangeLoaded());
  Toggle();
  shop.HideExchange();
  EXPECT_TRUE(Window().isHidden());
}

}  // namespace
}  // namespace qv::test
