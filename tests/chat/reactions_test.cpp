// A received phrase shows a bubble and plays the sender's voice; a received
// emoticon plays in the sender's box until the main loop clears the boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

#include "chat/react_fixture.h"
#include "media/gif/uc_ani_gif.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

class Reactions : public ::testing::Test, public ReactTable {};

// Each case is seat, kind, number and the expected text: only seats 0 to 3, kind 1 or 2, and a
// number keyed in that kind's list show a bubble, so {0,1,2} shows none because Phrase1 has no key
// 2, and {0,2,3} shows none because Phrase2 holds two phrases.
TEST_F(Reactions, OnlyAPhraseInItsListShowsABubble) {
  struct Case {
    int seat, kind, number;
    const char* text;  // nullptr: no bubble
  } cases[] = {
      {2, 1, 5, "交个朋友"}, {1, 2, 1, "你好"},   {3, 1, 12, "承让了"}, {0, 1, 0, nullptr},
      {0, 1, 13, nullptr},   {0, 2, 3, nullptr},  {0, 1, 2, nullptr},   {0, 3, 1, nullptr},
      {0, 0, 1, nullptr},    {0, 1, -5, nullptr}, {4, 1, 1, nullptr},   {-1, 1, 1, nullptr},
      {0, 1, 255, nullptr},  {0, -1, 1, nullptr},
  };
  for (const Case& k : cases) {
    // Unloading first leaves SpeakBoxes() holding only what this case made, so an earlier case's
    // bubble cannot pass or fail it.
    chat.UnloadSpeakBoxes();
    chat.PlayChatPhrase(static_cast<int16_t>(k.seat), static_cast<int16_t>(k.kind),
                        static_cast<int16_t>(k.number), false);
    const auto boxes = chat.SpeakBoxes();
    if (!k.text) {
      EXPECT_TRUE(boxes.empty()) << k.seat << "/" << k.kind << "/" << k.number;
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Seat(), k.seat);
    EXPECT_EQ(boxes[0]->labPhrase->text(), QString::fromUtf8(k.text));
  }
}

TEST_F(Reactions, AMinimisedOrMaximisedWindowGetsNoBubble) {
  // Both window states must suppress the bubble, so each is set and checked in turn.
  for (auto state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
    f.setWindowState(state);
    chat.PlayChatPhrase(1, 1, 1, false);
    EXPECT_TRUE(chat.SpeakBoxes().empty());
  }
}

// Voices on SDL's disk driver: a sound on the seat's channel tells that the
// file of the expected name was found.
class PhraseVoices : public ::testing::Test {
 protected:
  DiskAudio audio;
  ReactTable t;
  Media& m = t.fx.c().media;
  QString folder;
  void SetUp() override {
    // The audio is opened only when not yet open, and TearDown closes it, so each test starts with
    // a freshly opened device.
    if (!m.audio.IsOpen()) m.InitDirectSound();
    ASSERT_TRUE(m.audio.IsOpen());
    m.VoiceOn = true;
    folder = audio.dir.filePath(QStringLiteral("qavn"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The trailing slash lets a voice file name be appended straight onto VoicePath.
    m.VoicePath = folder + QChar('/');
    // Seat 2's fields make the expected names: "v", voice1 "A", voice2 "30", sex 1, voiceSex 3, a
    // kind code, then the number, so kind 1 number 5 gives vA3013 + 0010 + 5.
    UserDetail& d = t.g.Detail[2];
    d.voice1 = QStringLiteral("A");
    d.voice2 = QStringLiteral("30");
    d.sex = 1;
    d.voiceSex = 3;
  }
  void TearDown() override { m.audio.Close(); }
  // Releasing every channel first keeps a sound from an earlier call from counting; any sound off
  // channel 3, seat 2's channel here, fails the test.
  bool Plays(int kind, int number) {
    for (int ch = 0; ch < Audio::kChannels; ++ch) m.audio.Release(ch);
    t.chat.PlayChatPhrase(2, static_cast<int16_t>(kind), static_cast<int16_t>(number), false);
    for (int ch = 0; ch < Audio::kChannels; ++ch)
      if (ch != 3 && m.audio.HasSound(ch)) ADD_FAILURE() << "a voice on channel " << ch;
    return m.audio.HasSound(3);
  }
};

TEST_F(PhraseVoices, TheSendersVoiceForThePhrasePlaysOnItsSeatsChannel) {
  WriteWav(m.VoicePath + QStringLiteral("vA301300105.wav"));
  WriteWav(m.VoicePath + QStringLiteral("vA3013001012.wav"));
  // Kind 2 uses code 0020, so number 1 gives vA301300201.wav.
  WriteWav(m.VoicePath + QStringLiteral("vA301300201.wav"));
  EXPECT_TRUE(Plays(1, 5));
  EXPECT_TRUE(Plays(1, 12)) << "code 0010 and 12 make 001012";
  EXPECT_TRUE(Plays(2, 1));
  EXPECT_FALSE(Plays(1, 0));
  EXPECT_FALSE(Plays(1, 13));
  t.f.setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(Plays(1, 5)) << "minimised: no voice either";
  t.f.setWindowState(Qt::WindowNoState);
  m.VoiceOn = false;
  // With VoiceOn false the file exists yet nothing plays.
  EXPECT_FALSE(Plays(1, 5));
  EXPECT_EQ(t.chat.SpeakBox(2)->labPhrase->text(), QStringLiteral("交个朋友"))
      << "without voices the bubble still shows";
}

// voice2 makes the name vA/../../w/1300105.wav under VoicePath, which resolves to
// audio.dir/w/1300105.wav once the vA folder exists, so the file is really there and any sound
// would mean the name left the voice folder.
TEST_F(PhraseVoices, VoiceFieldsThatWouldLeaveTheVoiceFolderPlayNothing) {
  // A name built from "/../../w" climbs out through a folder of the voices.
  ASSERT_TRUE(QDir().mkpath(m.VoicePath + QStringLiteral("vA")));
  ASSERT_TRUE(QDir().mkpath(audio.dir.filePath(QStringLiteral("w"))));
  t.g.Detail[2].voice2 = QStringLiteral("/../../w/");
  WriteWav(audio.dir.filePath(QStringLiteral("w/1300105.wav")));
  EXPECT_FALSE(Plays(1, 5));
  EXPECT_EQ(t.chat.SpeakBox(2)->labPhrase->text(), QStringLiteral("交个朋友"));
}

class Emoticons : public ::testing::Test, public ReactTable {
 protected:
  // Gif returns the first ucAniGIF child of the seat's box, or nullptr when the box has none.
  ucAniGIF* Gif(int seat) {
    for (QObject* o : f.ucAni_BBQS[seat]->children())
      if (auto* g = qobject_cast<ucAniGIF*>(o)) return g;
    return nullptr;
  }
  bool Showing(int seat) {
    ucAniGIF* g = Gif(seat);
    // A box counts as showing only when its animation is visible and has built frames, so a
    // cleared box reads false.
    return g && g->isVisible() && g->FrameCount() > 0;
  }
};

TEST_F(Emoticons, AnEmoticonPlaysInTheSendersBoxAndTheBoxesAreLaidOutByScale) {
  s.ScaleX = 800.0f / 1024.0f;
  s.ScaleY = 600.0f / 768.0f;
  ASSERT_TRUE(chat.ShowChatEmoticon(1, 4));
  // At scale 800/1024 a 65-pixel box becomes 65 × 0.78125 = 50.8, shown as 51.
  EXPECT_EQ(f.ucAni_BBQS[1]->geometry(), QRect(154, 266, 51, 51));
  EXPECT_EQ(f.ucAni_BBQS[3]->geometry(), QRect(588, 205, 51, 51));
  EXPECT_TRUE(f.ucAni_BBQS[1]->isVisible());
  ASSERT_TRUE(Showing(1));
  EXPECT_TRUE(Holds(*Gif(1), 671));
  EXPECT_EQ(Gif(1)->geometry().size(), QSize(51, 51));
  // Showing an emoticon sets DBQS_flag and restarts DBQS_Num at 0.
  EXPECT_TRUE(g.DBQS_flag);
  EXPECT_EQ(g.DBQS_Num, 0);
  s.ScaleX = s.ScaleY = 1.0f;
  // Back at scale 1 the next emoticon lays the boxes out again at 65 pixels.
  ASSERT_TRUE(chat.ShowChatEmoticon(0, 18));
  EXPECT_EQ(f.ucAni_BBQS[0]->geometry(), QRect(510, 441, 65, 65));
  EXPECT_EQ(f.ucAni_BBQS[2]->geometry(), QRect(452, 165, 65, 65));
}

TEST_F(Emoticons, NumbersAndSeatsOutOfRangeShowNothingAndKeepTheCounters) {
  // The counters are preset so that a rejected call that touched them would show.
  g.DBQS_flag = false;
  g.DBQS_Num = 7;
  for (auto [seat, number] : {std::pair{1, 0}, {1, 19}, {1, -1}, {1, 255}, {4, 1}, {-1, 1}}) {
    EXPECT_FALSE(chat.ShowChatEmoticon(static_cast<int16_t>(seat), static_cast<int16_t>(number)));
    EXPECT_FALSE(g.DBQS_flag);
    EXPECT_EQ(g.DBQS_Num, 7);
  }
  for (int seat = 0; seat <= 3; ++seat) EXPECT_FALSE(Showing(seat));
  // Rejected calls still lay the boxes out; only the animation stays empty.
  EXPECT_EQ(f.ucAni_BBQS[2]->geometry(), QRect(452, 165, 65, 65)) << "still laid out";
}

TEST_F(Emoticons, TheMainLoopEmptiesAllBoxesThreeSecondsAfterTheLastOne) {
  ASSERT_TRUE(chat.ShowChatEmoticon(1, 2));
  // The second emoticon comes at 1000 ms; 2900 ms after it both still show, and 150 ms more puts
  // the latest 3050 ms back, past the three seconds.
  fx.clock.Advance(1000);
  ASSERT_TRUE(chat.ShowChatEmoticon(3, 9));
  fx.clock.Advance(2900);
  EXPECT_TRUE(Showing(1)) << "3 s count from the latest emoticon";
  EXPECT_TRUE(Showing(3));
  fx.clock.Advance(150);
  EXPECT_FALSE(Showing(1));
  EXPECT_FALSE(Showing(3));
  EXPECT_FALSE(g.DBQS_flag);
  // After the main loop clears the boxes, a new emoticon fills its box again.
  ASSERT_TRUE(chat.ShowChatEmoticon(3, 1));
  EXPECT_TRUE(Showing(3)) << "the next emoticon fills its box anew";
}

}  // namespace
}  // namespace qv::test
