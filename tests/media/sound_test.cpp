// Sound on SDL's disk driver: real mixing, no speakers.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>

#include "support/fakes.h"
#include "support/loaded_library.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

// Each test builds a fresh client whose media opens SDL's disk driver, so the audio thread really
// mixes, into out.raw in the test's own folder.
class SoundTest : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  std::unique_ptr<ClientFixture> fx;
  Media* m = nullptr;

  void SetUp() override {
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(tmp.filePath("out.raw")));
    qputenv("SDL_DISKAUDIODELAY", "1");
    fx = std::make_unique<ClientFixture>();
    m = &fx->c().media;
    WriteWav(tmp.filePath("tone.wav"), 1);
    WriteWav(tmp.filePath("stereo.wav"), 2);
    m->InitDirectSound();
    // Without an open device VoiceOn is false and the tests below would only see a silent client,
    // so set-up stops here.
    ASSERT_TRUE(m->VoiceOn);
  }
  void TearDown() override {
    m->audio.Close();
    qputenv("SDL_AUDIODRIVER", "dummy");  // the suites' default
  }
  // Mixing runs on the audio thread in real time; wait for it, bounded.
  bool HeardSomething() {
    // Polls the peak the mixer records every 5 ms; true as soon as it passes 1000, false once 3000
    // ms pass without that.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
      if (m->audio.PeakSinceReset() > 1000) return true;
      QThread::msleep(5);
    }
    return false;
  }
};

TEST_F(SoundTest, AVoiceFilePlaysOnTheMainBuffer) {
  m->audio.ResetPeak();
  m->PlaySound(tmp.filePath("tone.wav"), false);
  EXPECT_TRUE(HeardSomething());
}

TEST_F(SoundTest, AMissingFileStopsThePreviousSoundAndPlaysNothing) {
  // Channel 0 is the main buffer: the failed second call leaves it empty yet keeps sound on, and
  // 100 ms after a fresh reset the peak is still 0.
  m->PlaySound(tmp.filePath("tone.wav"), true);
  m->PlaySound(tmp.filePath("missing.wav"), false);
  EXPECT_TRUE(m->VoiceOn);
  EXPECT_FALSE(m->audio.HasSound(0));
  m->audio.ResetPeak();
  QThread::msleep(100);
  EXPECT_EQ(m->audio.PeakSinceReset(), 0);
}

TEST_F(SoundTest, StereoDoesNotPlayOnTheMainBuffer) {
  m->PlaySound(tmp.filePath("stereo.wav"), false);
  EXPECT_FALSE(m->audio.HasSound(0));
  EXPECT_TRUE(m->VoiceOn);
}

TEST_F(SoundTest, ChannelsOutsideZeroToThreePlayNothing) {
  // Channel arguments shift by one onto the audio channels: 2 lands on channel 3 at -800
  // centibels, while 4 and -1 leave every channel empty.
  m->PlayChannelSound(tmp.filePath("tone.wav"), 4);
  m->PlayChannelSound(tmp.filePath("tone.wav"), -1);
  for (int ch = 0; ch < Audio::kChannels; ++ch) EXPECT_FALSE(m->audio.HasSound(ch));
  m->audio.ResetPeak();
  m->PlayChannelSound(tmp.filePath("tone.wav"), 2);
  EXPECT_TRUE(m->audio.HasSound(3));
  EXPECT_EQ(m->audio.Volume(3), -800);
  EXPECT_TRUE(HeardSomething());
}

TEST_F(SoundTest, VolumeMappingIsExact) {
  // Volume 0..3000 maps linearly to -3000..0 centibels, so 1500 gives -1500; 3001 and -1 are out
  // of range and both come out at -1500.
  m->SetSoundVolume(3000);  // no main buffer yet: nothing happens
  EXPECT_EQ(m->audio.Volume(0), 0);
  m->PlaySound(tmp.filePath("tone.wav"), true);
  const struct {
    int v, centibels;
  } cases[] = {{3000, 0}, {0, -3000}, {1500, -1500}, {3001, -1500}, {-1, -1500}};
  for (const auto& k : cases) {
    m->SetSoundVolume(k.v);
    EXPECT_EQ(m->audio.Volume(0), k.centibels) << k.v;
  }
  // MixerVolume scales to SDL_mixer's 0..128 as 128 times 10 to the power centibels/2000: -3000
  // gives about 4.05, so 4, and -800 about 50.96, so 51.
  EXPECT_EQ(Audio::MixerVolume(0), 128);
  EXPECT_EQ(Audio::MixerVolume(-3000), static_cast<int>(std::lround(128 * std::pow(10.0, -1.5))));
  EXPECT_EQ(Audio::MixerVolume(-800), static_cast<int>(std::lround(128 * std::pow(10.0, -0.4))));
}

bool MixerMapped() { return LibraryLoaded("libSDL2_mixer-2.0.so.0"); }

// A disk device opened and closed loads the mixer; a driver name SDL does not know then makes
// InitDirectSound fail; a later disk device must load the mixer again.
TEST(SoundDevice, NoDeviceSwitchesSoundOffAndUnloadsTheMixer) {
  // The mixer in memory first, as a device opened and closed earlier in the
  // run leaves it: the failed open must let go of it.
  QTemporaryDir earlierDir;
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(earlierDir.filePath("out.raw")));
  {
    Audio earlier;
    ASSERT_TRUE(earlier.Open());
  }
  ASSERT_TRUE(MixerMapped());
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  ClientFixture fx;
  fx.c().media.InitDirectSound();
  EXPECT_FALSE(fx.c().media.VoiceOn);
  EXPECT_FALSE(MixerMapped()) << "a client without sound keeps no mixer in memory";
  fx.c().media.PlaySound("/nonexistent.wav", false);  // silently nothing
  // A device that appears later is opened with the mixer loaded again.
  QTemporaryDir tmp;
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(tmp.filePath("out.raw")));
  Audio later;
  EXPECT_TRUE(later.Open());
  EXPECT_TRUE(MixerMapped());
  later.Close();
  qputenv("SDL_AUDIODRIVER", "dummy");  // the suites' default
}

TEST(SoundNames, VoiceFilesFollowTheSeatsRecord) {
  ClientFixture fx;
  fx.c().media.InitSoundFiles();
  UserDetail& d = fx.g().Detail[1];
  d.voice1 = "27";
  d.voice2 = "30";
  d.sex = 0;
  d.voiceSex = 2;
  // The voice name joins v, voice1, voice2, sex, voiceSex and the code: 27, 30, 0, 2 and 02 give
  // v27300202.wav under common/qavn.
  EXPECT_TRUE(fx.c().media.VoiceFile(d.VoiceCode(), "02").endsWith("/common/qavn/v27300202.wav"));
  EXPECT_TRUE(fx.c().media.SoundFile[2].endsWith("/common/music/dapai.wav"));
}

}  // namespace
}  // namespace qv::test
