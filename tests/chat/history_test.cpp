// The history window, system messages and the word filter.
#include <QLabel>
#include <QTest>

#include "chat/chat_fixture.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

// ChatTable::History() has to be written in full inside these tests, because the fixture's own
// name hides the member function.
struct History : ChatTable, ::testing::Test {};

TEST_F(History, ABlankMessageAddsNothing) {
  chat.AddSysMsg(QStringLiteral("   "));
  EXPECT_TRUE(ChatTable::History().isEmpty());
  // A message of blanks alone leaves both system-message places empty, as well as the history.
  EXPECT_EQ(Sysmsg(), (QStringList{QString(), QString()}));
}

TEST_F(History, ALongMessageWrapsAt44ColumnsAndTheDisplayTakes45Characters) {
  const QString text = QString(30, QLatin1Char('a')) + QString(30, QChar(u'中'));
  // Each history line starts with one blank. The wrap counts columns, with each 中 taking two,
  // while the short display counts characters: 30 letters and 15 of the 中 make 45.
  chat.AddSysMsg(text);
  // 30 + 7 double-width (44 columns), then 22 of them (44), then 1.
  EXPECT_EQ(ChatTable::History(), (QStringList{QStringLiteral(" ") + text.left(37),
                                               QStringLiteral(" ") + text.mid(37, 22),
                                               QStringLiteral(" ") + text.mid(59)}));
  EXPECT_EQ(Sysmsg()[0], text.left(45));
}

TEST_F(History, ALineWrittenStraightIntoTheNewerPlaceMovesUp) {
  // Sysmsg[0] holds the older line and Sysmsg[1] the newer one. A new message moves whatever is in
  // [1] up to [0], even a line put there directly.
  f.Sysmsg[1]->addItem(QStringLiteral("direct"));
  chat.AddSysMsg(QStringLiteral("A"));
  EXPECT_EQ(Sysmsg(), (QStringList{QStringLiteral("direct"), QStringLiteral("A")}));
}

TEST_F(History, AltThenCInTheListHidesTheWindowAnotherKeyBetweenDoesNot) {
  TalkForm& talk = chat.Talk();
  EXPECT_FALSE(chat.TalkVisible());  // created hidden
  chat.ShowTalkWindow(10, 10);
  ASSERT_TRUE(chat.TalkVisible());
  QTest::keyClick(talk.Text1, Qt::Key_Alt);
  // Any other key between Alt and C breaks the pair. The window hides only when the two keys come
  // one right after the other, in either order.
  QTest::keyClick(talk.Text1, Qt::Key_X);
  QTest::keyClick(talk.Text1, Qt::Key_C);
  EXPECT_TRUE(chat.TalkVisible());
  QTest::keyClick(talk.Text1, Qt::Key_C);
  QTest::keyClick(talk.Text1, Qt::Key_Alt);
  EXPECT_FALSE(chat.TalkVisible());
}

TEST_F(History, TheCloseStripAndTheChatLabelHideItHidingKeepsTheLines) {
  chat.AddSysMsg(QStringLiteral("kept"));
  fx.c().AtBoundary([&] { chat.Lbchat_Click(); });
  EXPECT_TRUE(chat.TalkVisible());
  QTest::mouseClick(chat.Talk().Label1, Qt::LeftButton);
  EXPECT_FALSE(chat.TalkVisible());
  // Lbchat toggles the window, so two calls leave it hidden again. Hiding keeps the lines in the
  // list.
  fx.c().AtBoundary([&] { chat.Lbchat_Click(); });
  fx.c().AtBoundary([&] { chat.Lbchat_Click(); });
  EXPECT_FALSE(chat.TalkVisible());
  EXPECT_EQ(ChatTable::History(), QStringList{QStringLiteral(" kept")});
}

TEST(HistoryWindow, TheChatLabelPlacesItOverTheTableOrByTheWindowOnASmallScreen) {
  const struct {
    QSize screen;
    bool small;
  } cases[] = {{{1280, 1024}, false}, {{800, 600}, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.small);
    ClientFixture fx;
    fx.screen.size = k.screen;
    fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
    fx.c().Start(QStringLiteral("alice$pw$h$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
    // 800x600 is taken as a small screen, seen through ScaleY going below 1.
    ASSERT_EQ(fx.s().ScaleY < 1.0, k.small);
    MainForm& f = *fx.c().mainForm;
    f.show();
    f.move(30, 20);
    QTest::mouseClick(f.Lbchat, Qt::LeftButton);
    const QWidget& talk = fx.c().chat.Talk();
    ASSERT_TRUE(talk.isVisible());
    const QWidget& pic = *f.Pic1;
    // On a small screen the place is worked out from the main window's size. Otherwise it uses the
    // size of Pic1, the table picture. Both are offset from Pic1's position on the screen.
    if (k.small) {
      EXPECT_EQ(talk.pos(), QPoint(qRound(f.x() + pic.x() + 0.22 * f.width()),
                                   qRound(f.y() + pic.y() + 0.595 * f.height())));
    } else {
      EXPECT_EQ(talk.pos(), QPoint(qRound(f.x() + pic.x() + 0.3 * pic.width()),
                                   qRound(f.y() + pic.y() + 0.66 * pic.height())));
    }
    QTest::mouseClick(f.Lbchat, Qt::LeftButton);
    EXPECT_FALSE(talk.isVisible());
  }
}

// Each listed word is cut once in a single pass, and the cases show the consequences. Text formed
// by a cut is not searched again: fufuckck keeps fuck. An earlier word formed by a later cut also
// stays: shfuckit keeps shit. Matching is case-sensitive.
TEST(WordFilter, RemovesEachListedWordInOnePass) {
  const struct {
    const char16_t *in, *out;
  } cases[] = {
      {u"你他妈的真慢", u"你真慢"}, {u"婊子养的", u""},            // the longer word goes whole
      {u"法轮功色情shitfuck", u""}, {u"Shit FUCK", u"Shit FUCK"},  // case-sensitive
      {u"shitty", u"ty"},           {u"fufuckck", u"fuck"},        // formed by the removal: stays
      {u"shfuckit", u"shit"},  // an earlier word formed by a later one stays
      {u"打牌", u"打牌"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(FilterChat(QString::fromUtf16(k.in)), QString::fromUtf16(k.out))
        << QString::fromUtf16(k.in).toStdString();
}

}  // namespace
}  // namespace qv::test
