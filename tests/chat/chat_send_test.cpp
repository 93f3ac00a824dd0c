// Typed chat: Enter and the send button, the gate, whispers and spectators.
#include <QApplication>
#include <QTest>

#include "chat/chat_fixture.h"
#include "interaction/interaction.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

const QString kWhisper = QStringLiteral("你对小明说: ");

struct ChatSend : ChatTable, ::testing::Test {
  void Whisper() {
    g.ChatPrefix = kWhisper;
    g.ChatToSeat = 1;  // bob's seat bit
  }
  void Button() {
    fx.c().AtBoundary([&] { fx.c().interaction.AnNiu_Click(0); });
  }
};

TEST_F(ChatSend, EnterSendsThePublicLineAndEmptiesTheBox) {
  TypeAndEnter(QStringLiteral("hello"));
  const auto sent = SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, QStringLiteral("自己说道: hello"));
  EXPECT_EQ(sent[0].head.seat, 4);
  EXPECT_EQ(sent[0].head.Value[0], 0);
  EXPECT_EQ(sent[0].head.Value[1], 0);
  EXPECT_TRUE(box.text().isEmpty());
  // Nothing shows until the server sends the line back.
  EXPECT_TRUE(History().isEmpty());
}

TEST_F(ChatSend, TheGateLetsOneTypedLineThroughPer800Ms) {
  TypeAndEnter(QStringLiteral("one"));
  fx.clock.Advance(700);
  TypeAndEnter(QStringLiteral("two"));
  EXPECT_EQ(History(), QStringList{QStringLiteral("（发送消息太快！）")});
  EXPECT_TRUE(box.text().isEmpty());
  fx.clock.Advance(100);  // 800 ms after the first Enter
  TypeAndEnter(QStringLiteral("three"));
  const auto sent = SentChats();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text, QStringLiteral("自己说道: one"));
  EXPECT_EQ(sent[1].text, QStringLiteral("自己说道: three"));
}

TEST_F(ChatSend, AnEmptyEnterClosesTheGateAndAClosedGateWithAnEmptyBoxSaysNothing) {
  TypeAndEnter(QString());
  Key(13);
  EXPECT_TRUE(History().isEmpty());
  TypeAndEnter(QStringLiteral("hi"));
  EXPECT_EQ(History().size(), 1);
  EXPECT_TRUE(SentChats().empty());
}

TEST_F(ChatSend, BlanksAloneAreNotSent) {
  TypeAndEnter(QStringLiteral("   "));
  EXPECT_EQ(box.text(), QStringLiteral("   "));  // the box keeps what it held
  fx.clock.Advance(800);
  Button();
  EXPECT_EQ(box.text(), QStringLiteral("   "));
  EXPECT_TRUE(SentChats().empty());
}

TEST_F(ChatSend, AWhisperGoesToItsSeatAndTheNextLineIsPublicAgain) {
  Whisper();
  TypeAndEnter(kWhisper + QStringLiteral("hi"));
  fx.clock.Advance(800);
  TypeAndEnter(QStringLiteral("all"));
  const auto sent = SentChats();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].text, QStringLiteral("自己对小明说: hi"));
  EXPECT_EQ(sent[0].head.Value[1], 1);
  EXPECT_EQ(sent[1].text, QStringLiteral("自己说道: all"));
  EXPECT_EQ(sent[1].head.Value[1], 0);
  EXPECT_TRUE(g.ChatPrefix.isEmpty());
}

// Text typed in front of the prefix stays; only the prefix itself is cut.
TEST_F(ChatSend, APrefixNotAtTheStartIsCutWhereItStandsByEnterAndByTheButton) {
  for (bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "send button");
    Whisper();
    box.setText(QStringLiteral("ab") + kWhisper + QStringLiteral("hi"));
    enter ? Key(13) : Button();
    fx.clock.Advance(800);
    const auto sent = SentChats();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("自己对小明说: abhi"));
    EXPECT_EQ(sent[0].head.Value[1], 1);
  }
}

TEST(WhisperPrefix, IsCutOnlyWhereItStands) {
  const struct {
    const char16_t *text, *cut;
  } cases[] = {
      {u"你对小明说: hi", u"hi"},
      {u"ab你对小明说: hi", u"abhi"},
      {u"说: hi there", u"说: hi there"},  // no prefix: nothing cut
      {u"", u""},
  };
  for (const auto& k : cases)
    EXPECT_EQ(CutWhisperPrefix(QString::fromUtf16(k.text), kWhisper), QString::fromUtf16(k.cut))
        << QString::fromUtf16(k.text).toStdString();
  EXPECT_EQ(CutWhisperPrefix(QStringLiteral("hi"), QString()), QStringLiteral("hi"));
}

TEST_F(ChatSend, ASpectatorsEnterSendsNothingButItsSendButtonDoes) {
  g.isWatching = true;
  TypeAndEnter(QStringLiteral("watching"));
  EXPECT_TRUE(SentChats().empty());
  EXPECT_EQ(box.text(), QStringLiteral("watching"));
  EXPECT_TRUE(g.ChatAllowed);
  Button();
  const auto sent = SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, QStringLiteral("自己说道: watching"));
}

TEST_F(ChatSend, BeforeTheTableIsEnabledKeysOnlyType) {
  g.TableEnabled = false;
  TypeAndEnter(QStringLiteral("early"));
  EXPECT_TRUE(SentChats().empty());
  EXPECT_TRUE(g.ChatAllowed);
  EXPECT_EQ(box.text(), QStringLiteral("early"));
}

TEST_F(ChatSend, BackspaceIntoThePrefixCancelsTheWhisperAndKeepsTheText) {
  Whisper();
  box.setText(kWhisper + QStringLiteral("hi"));
  box.setCursorPosition(static_cast<int>(kWhisper.size()));  // just after the prefix's blank
  Key(8);
  box.backspace();
  EXPECT_EQ(box.text(), QStringLiteral("hi"));
  EXPECT_EQ(box.cursorPosition(), 2);
  EXPECT_TRUE(g.ChatPrefix.isEmpty());
  EXPECT_EQ(g.ChatToSeat, 0);
  // A Backspace in the typed text after it is an ordinary one.
  Whisper();
  box.setText(kWhisper + QStringLiteral("hi"));
  Key(8);
  box.backspace();
  EXPECT_EQ(box.text(), kWhisper + QStringLiteral("h"));
  EXPECT_EQ(g.ChatToSeat, 1);
}

// Real clicks and keys on the chat box after a click on a seat's picture: the
// caret and the selection never go inside the whisper prefix, so what is typed
// goes out as the whisper; Backspace at the prefix's end ends the whisper.
TEST_F(ChatSend, TypingNeverBreaksTheWhisperPrefixApart) {
  f.show();
  QApplication::setActiveWindow(&f);
  QTest::mouseClick(f.Tou[1], Qt::LeftButton);
  const QString prefix = g.ChatPrefix;
  ASSERT_EQ(prefix, QStringLiteral("你对") + g.Detail[1].username + QStringLiteral("说: "));
  ASSERT_EQ(box.text(), prefix);
  ASSERT_TRUE(box.hasFocus());
  const int end = static_cast<int>(prefix.size());
  const QPoint first(4, box.height() / 2);  // on the prefix's first character

  QTest::mouseClick(&box, Qt::LeftButton, {}, first);
  EXPECT_EQ(box.cursorPosition(), end);
  QTest::keyClicks(&box, "hi");
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClick(&box, Qt::Key_Left);
  QTest::keyClicks(&box, "o");
  EXPECT_EQ(box.text(), prefix + QStringLiteral("ohi"));
  // Selections reaching into the prefix keep only their part after it.
  QTest::keyClick(&box, Qt::Key_End);
  QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(box.selectedText(), QStringLiteral("ohi"));
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box.selectedText(), QStringLiteral("ohi"));
  QTest::mouseDClick(&box, Qt::LeftButton, {}, first);
  EXPECT_GE(box.cursorPosition(), end);
  EXPECT_FALSE(box.hasSelectedText() && box.selectionStart() < end);
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, "hi");
  EXPECT_EQ(box.text(), prefix + QStringLiteral("hi"));
  QTest::keyClick(&box, Qt::Key_Return);
  auto sent = SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, g.Detail[0].username + prefix.mid(1) + QStringLiteral("hi"));
  EXPECT_EQ(sent[0].head.Value[1], g.custom[1].seat);

  // Backspace just after the prefix takes it whole: the next line is public.
  fx.clock.Advance(800);
  QTest::mouseClick(f.Tou[1], Qt::LeftButton);
  QTest::keyClicks(&box, "ab");
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QStringLiteral("ab"));
  EXPECT_TRUE(g.ChatPrefix.isEmpty());
  QTest::keyClick(&box, Qt::Key_Return);
  sent = SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, g.Detail[0].username + QStringLiteral("说道: ab"));
  EXPECT_EQ(sent[0].head.Value[1], 0);
}

// A long history loses its oldest lines at the next key or line, not all of them.
TEST_F(ChatSend, AKeyTrimsAHistoryOfMoreThan100LinesToItsNewest100) {
  QListWidget& list = *chat.Talk().Text1;
  for (int i = 0; i < 103; ++i) list.addItem(QString::number(i));
  Key('a');
  ASSERT_EQ(list.count(), 100);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("3"));
  EXPECT_EQ(list.item(99)->text(), QStringLiteral("102"));
  // A line added from the server is trimmed at once: no key may ever come.
  chat.AddSysMsg(QStringLiteral("more"));
  ASSERT_EQ(list.count(), 100);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("4"));
  EXPECT_EQ(list.item(99)->text(), QStringLiteral(" more"));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// Real key events on the chat box, as the player types them.
struct ChatKeys : ChatSend {
  void SetUp() override {
    f.show();
    QApplication::setActiveWindow(&f);
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
  }
};

TEST_F(ChatKeys, TypingAndEnterSendsOnceAndBackspaceIntoTheWhisperCancelsIt) {
  QTest::keyClicks(&box, "hey");
  QTest::keyClick(&box, Qt::Key_Return);
  QTest::keyClicks(&box, "again");
  QTest::keyClick(&box, Qt::Key_Return);
  const auto sent = SentChats();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, QStringLiteral("自己说道: hey"));
  EXPECT_EQ(History(), QStringList{QStringLiteral("（发送消息太快！）")});

  Whisper();
  box.setText(kWhisper + QStringLiteral("ok"));
  box.setCursorPosition(static_cast<int>(kWhisper.size()));
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), QStringLiteral("ok"));
  EXPECT_EQ(g.ChatToSeat, 0);
}

// A box holding only the whisper prefix says nothing to its target, and
// still goes out: the frame names the sender and the target alone.
TEST_F(ChatKeys, ThePrefixAloneGoesOutAsAnEmptyWhisperByEnterAndByTheSendButton) {
  f.show();
  for (bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "send button");
    Whisper();
    box.setText(kWhisper);
    if (enter)
      QTest::keyClick(&box, Qt::Key_Return);
    else
      QTest::mouseClick(f.AnNiu[0], Qt::LeftButton);
    fx.clock.Advance(800);
    const auto sent = SentChats();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, QStringLiteral("自己对小明说: "));
    EXPECT_EQ(sent[0].head.seat, 4);
    EXPECT_EQ(sent[0].head.Value[0], 0);
    EXPECT_EQ(sent[0].head.Value[1], 1) << "to the target's seat";
    EXPECT_EQ(sent[0].head.Value[2], 0);
    EXPECT_EQ(sent[0].head.Value[3], 0);
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(g.ChatPrefix.isEmpty()) << "the whisper is spent";
  }
}

}  // namespace
}  // namespace qv::test
