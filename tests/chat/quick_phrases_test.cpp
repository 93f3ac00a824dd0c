// The quick-phrase window: chat.ini, opening and the tabs, sending a phrase
// and the sender's own voice.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "chat/react_fixture.h"
#include "chat/talk_form.h"
#include "desk/design_picture.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

TEST(PhraseFile, TheCountIsTheLeadingNumberRoundedAndMissingKeysAreBlankEntries) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("chat.ini"));
  struct Case {
    const char* num;
    int count;
  } cases[] = {{"3", 3}, {"2.6", 3}, {"2.5", 2}, {"4abc", 4}, {"abc", 0}, {"", 0}, {"-2", 0}};
  for (const Case& k : cases) {
    // Only keys 1 and 3 are written, so entry 2 must come back as a blank entry whenever the count
    // reaches 3.
    WriteGbkIni(path, QStringLiteral("[Phrase1]\nnum=%1\n1=一\n3=三\n").arg(QLatin1String(k.num)));
    const QStringList list = ReadPhraseList(path, QStringLiteral("Phrase1"));
    ASSERT_EQ(list.size(), k.count) << k.num;
    if (k.count >= 3) {
      EXPECT_EQ(list[0], QStringLiteral("一"));
      EXPECT_EQ(list[1], QString()) << "a missing key is a blank entry";
      EXPECT_EQ(list[2], QStringLiteral("三"));
    }
  }
  // A missing file reads as an empty list, not an error.
  EXPECT_TRUE(ReadPhraseList(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Phrase1"))
                  .isEmpty());
}

TEST(PhraseVoice, OnlyLettersAndDigitsInTheVoiceFieldsMakeAName) {
  UserDetail d;
  d.voice1 = QStringLiteral("A");
  d.voice2 = QStringLiteral("30");
  d.sex = 1;
  d.voiceSex = 3;
  // The name is the path, then v, voice1, voice2, sex, voiceSex and the phrase code, then .wav: v
  // + A + 30 + 1 + 3 + 00105. Any field with a character that is not a letter or digit gives an
  // empty name.
  EXPECT_EQ(PhraseVoiceFile(QStringLiteral("/v/"), d, QStringLiteral("00105")),
            QStringLiteral("/v/vA301300105.wav"));
  for (const char* bad : {"/../../x", "..", "a/b", "a\\b", "a b", "a.b"}) {
    d.voice2 = QString::fromLatin1(bad);
    EXPECT_EQ(PhraseVoiceFile(QStringLiteral("/v/"), d, QStringLiteral("00105")), QString()) << bad;
  }
}

class QuickPhrases : public ::testing::Test, public ReactTable {};

TEST_F(QuickPhrases, TheListsComeFromChatIniAndAreTheDictionaryOfReceivedPhrases) {
  HuifuForm& w = chat.huifu();
  // The first list has twelve entries and the second two, read from the chat.ini this fixture
  // provides.
  ASSERT_EQ(w.List1->count(), 12);
  ASSERT_EQ(w.List2->count(), 2);
  EXPECT_EQ(chat.PhraseText(1, 1), QStringLiteral("快点吧"));
  EXPECT_EQ(chat.PhraseText(1, 2), QString());
  EXPECT_EQ(chat.PhraseText(1, 12), QStringLiteral("承让了"));
  EXPECT_EQ(chat.PhraseText(2, 2), QStringLiteral("谢谢"));
  // Numbers count from 1 within kinds 1 and 2. Number 0, numbers past the end, negative numbers
  // and any other kind all give an empty string.
  for (auto [kind, number] : {std::pair{1, 0}, {1, 13}, {2, 3}, {2, -1}, {0, 1}, {3, 1}, {-1, 1}})
    EXPECT_EQ(chat.PhraseText(static_cast<int16_t>(kind), static_cast<int16_t>(number)), QString())
        << kind << "/" << number;
}

// Opened from their buttons, the chat history and the quick-phrase windows
// show their pictures in the margins the lists and tabs leave free.
TEST_F(QuickPhrases, TheChatWindowsShowTheirPictures) {
  f.show();
  const struct {
    QWidget* button;
    QWidget* window;
    const char* picture;
  } cases[] = {{f.Lbchat, &chat.Talk(), "talk_bg.png"},
               {f.imgword2, &chat.huifu(), "huifu_bg.png"}};
  for (const auto& k : cases) {
    // Both pictures must be 320x180. The four points lie in margins that the lists and tabs leave
    // uncovered, so the window's grab should match the picture there.
    const QImage picture = DesignPicture(QString::fromLatin1(k.picture)).toImage();
    ASSERT_EQ(picture.size(), QSize(320, 180)) << k.picture;
    QTest::mouseClick(k.button, Qt::LeftButton);
    ASSERT_TRUE(k.window->isVisible()) << k.picture;
    const QImage shown = k.window->grab().toImage();
    for (const QPoint at : {QPoint(3, 40), QPoint(4, 120), QPoint(316, 90), QPoint(160, 177)})
      EXPECT_EQ(QColor(shown.pixel(at)), QColor(picture.pixel(at)))
          << k.picture << " " << at.x() << "," << at.y();
  }
}

TEST_F(QuickPhrases, TheButtonOpensOnTheLeftListSwitchesBackToItAndThenCloses) {
  f.show();
  QTest::mouseClick(f.imgword2, Qt::LeftButton);
  HuifuForm& w = chat.huifu();
  ASSERT_TRUE(w.isVisible()) << "a click on the quick-phrase button opens the window";
  EXPECT_TRUE(w.List2->isVisible());
  EXPECT_FALSE(w.List1->isVisible());
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QTest::mouseClick(w.Picture2, Qt::LeftButton);
  EXPECT_TRUE(w.List1->isVisible());
  EXPECT_FALSE(w.List2->isVisible());
  chat.imgword2_Click();
  EXPECT_TRUE(w.isVisible());
  // While the window is open on the right tab, the button switches back to the left list instead
  // of closing. Only a second press closes it.
  EXPECT_TRUE(w.List2->isVisible()) << "the button first goes back to the left list";
  chat.imgword2_Click();
  EXPECT_FALSE(w.isVisible());
  chat.Picture2_Click();
  chat.imgword2_Click();
  EXPECT_TRUE(w.List2->isVisible()) << "opening always starts on the left list";
  QTest::mouseClick(w.Label1, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(QuickPhrases, APhraseGoesOutByItsNumberWithTheNicknameAndClosesTheWindow) {
  chat.imgword2_Click();
  HuifuForm& w = chat.huifu();
  f.Chat->setText(QStringLiteral("typed"));
  w.List1->setCurrentRow(4);
  chat.List1_DblClick();
  w.List2->setCurrentRow(1);
  chat.List2_DblClick();
  w.List1->setCurrentRow(1);
  chat.List1_DblClick();
  const auto sent = Chats();
  // Three phrases sent back to back all go out: the 800 ms gate for typed lines does not apply to
  // phrases.
  ASSERT_EQ(sent.size(), 3u) << "phrases are not held back like typed lines";
  EXPECT_EQ(Value(sent[0], 0), 1);
  EXPECT_EQ(Value(sent[0], 1), 0);
  EXPECT_EQ(Value(sent[0], 2), 0);
  // Value 0 is the list, 1 or 2, and value 3 is the 1-based row, so row 4 goes out as 5. Value 2
  // is 0 for the first list and 0x61 for the second.
  EXPECT_EQ(Value(sent[0], 3), 5);
  EXPECT_EQ(Text(sent[0]), QStringLiteral("阿丽说道: 交个朋友"));
  EXPECT_EQ(Value(sent[1], 0), 2);
  EXPECT_EQ(Value(sent[1], 2), 0x61);
  EXPECT_EQ(Value(sent[1], 3), 2);
  EXPECT_EQ(Text(sent[1]), QStringLiteral("阿丽说道: 谢谢"));
  EXPECT_EQ(Value(sent[2], 3), 2) << "a blank entry still goes out by its number";
  EXPECT_EQ(Text(sent[2]), QStringLiteral("阿丽说道: "));
  // Sending a phrase empties whatever had been typed in the box.
  EXPECT_TRUE(f.Chat->text().isEmpty());
  EXPECT_FALSE(w.isVisible());
}

TEST_F(QuickPhrases, APendingWhisperTakesThePhraseToItsTargetAndIsUsedUp) {
  g.ChatPrefix = QStringLiteral("/小明:");
  g.ChatToSeat = 8;
  f.Chat->setText(QStringLiteral("/小明:extra words"));
  chat.huifu().List1->setCurrentRow(0);
  chat.List1_DblClick();
  chat.List1_DblClick();
  const auto sent = Chats();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Value(sent[0], 1), 8);
  // The whispered text is the nickname followed by the prefix without its first character, then
  // the phrase: "/小明:" becomes 阿丽小明:快点吧. Value 1 carries the target seat.
  EXPECT_EQ(Text(sent[0]), QStringLiteral("阿丽小明:快点吧"));
  EXPECT_TRUE(g.ChatPrefix.isEmpty());
  EXPECT_EQ(Value(sent[1], 1), 0) << "the whisper is used up by one phrase";
}

TEST_F(QuickPhrases, NothingGoesOutWhileTheTableIsDisabled) {
  g.TableEnabled = false;
  chat.huifu().List1->setCurrentRow(0);
  chat.List1_DblClick();
  EXPECT_TRUE(Chats().empty());
}

TEST(QuickPhrasesWithoutFile, BothListsStayEmptyAndDoubleClicksSendNothing) {
  // Built with false, the table has empty phrase lists. Double-clicks with nothing selected must
  // then send nothing.
  ReactTable t(false);
  EXPECT_EQ(t.chat.huifu().List1->count(), 0);
  EXPECT_EQ(t.chat.huifu().List2->count(), 0);
  t.chat.List1_DblClick();
  t.chat.List2_DblClick();
  EXPECT_TRUE(t.Chats().empty());
}

// The sender's own voice on SDL's disk driver: a sound in the main buffer
// tells that the file of the expected name was found.
class PhraseSenderVoice : public ::testing::Test {
 protected:
  DiskAudio audio;
  ReactTable t;
  Media& m = t.fx.c().media;
  void SetUp() override {
    // Opens the audio only if it is still closed, then needs it open. Every check below reads the
    // main buffer.
    if (!m.audio.IsOpen()) m.InitDirectSound();
    ASSERT_TRUE(m.audio.IsOpen());
    m.VoiceOn = true;
    // The trailing slash matters because file names are appended to VoicePath directly.
    m.VoicePath = audio.dir.path() + QChar('/');
    UserDetail& me = t.g.Detail[0];
    me.voice1 = QStringLiteral("27");
    me.voice2 = QStringLiteral("10");
    me.sex = 1;
    me.voiceSex = 3;
  }
  void TearDown() override { m.audio.Close(); }
  bool PlaysFor(QListWidget* list, int row, const char* code) {
    // With voice1 27, voice2 10, sex 1 and voiceSex 3, the file name is v271013 followed by the
    // code.
    WriteWav(m.VoicePath + QStringLiteral("v271013%1.wav").arg(QLatin1String(code)));
    // Empties the main buffer so that HasSound reflects only this double-click.
    m.audio.Release(0);
    list->setCurrentRow(row);
    list == t.chat.huifu().List1 ? t.chat.List1_DblClick() : t.chat.List2_DblClick();
    return m.audio.HasSound(0);
  }
};

TEST_F(PhraseSenderVoice, TheFirstListPlaysUnderCode002AndTwoDigitsTheSecondPlaysNothing) {
  HuifuForm& w = t.chat.huifu();
  // The first list plays under 002 followed by the two-digit 1-based row: row 2 is 00203 and row
  // 11 is 00212. The second list plays nothing even when its file exists, and with VoiceOn false
  // nothing plays at all.
  EXPECT_TRUE(PlaysFor(w.List1, 2, "00203"));
  EXPECT_TRUE(PlaysFor(w.List1, 11, "00212"));
  EXPECT_FALSE(PlaysFor(w.List2, 0, "00201"));
  m.VoiceOn = false;
  EXPECT_FALSE(PlaysFor(w.List1, 2, "00203"));
}

}  // namespace
}  // namespace qv::test
