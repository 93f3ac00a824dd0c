// A watched seat's discard says its tile: the voice file names the suit with
// the dots and characters digits swapped, and stays silent with voices off.
#include <gtest/gtest.h>

#include <QDir>

#include "media/media.h"
#include "support/wav_file.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

constexpr int kBitOf[4] = {kOwnBit, kLeftBit, kTopBit, kRightBit};

// A watched hand: every seat holds thirteen backs and a man's dialect voice.
struct WatchedVoices : HandTable {
  Media& m = fx.c().media;
  WatchedVoices(const QString& voicePath, bool voiceOn) {
    Start();
    g.isWatching = true;
    g.watchSeatDone = true;
    for (long r = 0; r <= 3; ++r) {
      SeatInfo& who = g.custom[r];
      who.handNum = 13;
      for (long k = 0; k < 13; ++k) {
        MjSlot& slot = who.mj[who.handStart + k];
        slot.ind = static_cast<int16_t>(20 * r + k);
        slot.state = 1;
        Img(slot.ind)->show();
      }
      UserDetail& d = g.Detail[r];
      d.voice1 = QStringLiteral("27");
      d.voice2 = QStringLiteral("10");
      d.sex = 1;
      d.voiceSex = 3;
    }
    m.InitDirectSound();
    m.VoiceOn = voiceOn;
    m.VoicePath = voicePath;
  }
  ~WatchedVoices() { m.audio.Close(); }
  bool Voiced() { return m.audio.HasSound(0); }
};

TEST(WatchedDiscardVoice, TheFileNamesTheSwappedSuitDigitAndTheRank) {
  DiskAudio audio;
  const struct {
    long rel;
    int tile;
    const char* file;  // the only voice file in the folder
    bool voiceOn;
    bool heard;
  } cases[] = {
      {1, 0x45, "v27101385.wav", true, true},   // characters: digit 8
      {3, 0x83, "v27101343.wav", true, true},   // dots: digit 4
      {2, 0x12, "v27101312.wav", true, true},   // honours keep 1
      {1, 0x45, "v27101345.wav", true, false},  // the unswapped digit is never asked for
      {1, 0x45, "v27101385.wav", false, false},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.file << (k.voiceOn ? "" : ", voices off"));
    const QString folder = audio.dir.filePath(QString::number(++n)) + QChar('/');
    QDir().mkpath(folder);
    WatchedVoices w(folder, k.voiceOn);
    ASSERT_TRUE(w.m.audio.IsOpen());
    WriteWav(folder + QString::fromLatin1(k.file));
    w.fx.Dispatch(ServerFrame(CMD_DISCARD, kBitOf[k.rel], 0, {0, 0, 0, k.tile}));
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    EXPECT_EQ(w.Voiced(), k.heard);
  }
}

}  // namespace
}  // namespace qv::test
