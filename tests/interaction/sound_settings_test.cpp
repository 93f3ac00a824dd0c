// The sound settings window: each switch acts at once, OK keeps, Cancel undoes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMouseEvent>
#include <QThread>
#include <cmath>
#include <utility>
#include <vector>

#include "interaction/sound_settings_form.h"
#include "platform/controls.h"
#include "support/fakes.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

// These are the switch picture resource ids: on/off for the first three switches, dialect/Mandarin
// for the fourth.
constexpr int kOn = 134, kOff = 135, kDialect = 136, kMandarin = 137;

class SoundSettingsTest : public ::testing::Test {
 protected:
  ClientFixture f;
  std::unique_ptr<VosSetForm> form;
  std::vector<std::pair<int16_t, bool>> told;  // what the plug-in was told

  Media& m() { return f.c().media; }
  // Image and sound resources are set up first. The form is then built, so its pictures and the
  // dialect voice path exist at load.
  void SetUp() override {
    m().InitImageRes();
    m().InitSoundFiles();
    Client& cl = f.c();
    form = std::make_unique<VosSetForm>(
        VosSetForm::Deps{{cl, cl.svc, cl.game, cl.mainForm.get(), cl.media, cl.windows}, cl.shop});
    // The plug-in hook is replaced so that each call is recorded in told rather than sent
    // anywhere.
    form->tellPlugin = [this](int16_t kind, bool value) { told.emplace_back(kind, value); };
  }
  // This is the resource id of the picture currently on switch i.
  int Pic(int i) const { return form->Command2[i]->ResId(); }
  // Gives seats 0 and 2 sex 1 and their own voice2, as the user records do.
  void SeatVoices() {
    for (int i = 0; i <= 3; ++i) {
      UserDetail& d = f.g().Detail[i];
      d.voice1 = "27";
      // Seats 0 and 2 get sex 1 and seats 1 and 3 get sex 0. Their voice2 values are "10", "11",
      // "12" and "13".
      d.sex = (i % 2 == 0) ? 1 : 0;
      d.voice2 = QStringLiteral("1%1").arg(i);
      // SeatVoice mirrors voice2, so the tests can check what a switch rewrites and what Cancel
      // puts back.
      f.g().SeatVoice[i] = d.voice2;
    }
  }
};

TEST_F(SoundSettingsTest, LoadsHiddenWithTheStartingPictures) {
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->size(), QSize(220, 330));
  // 200/255 is about 0.784.
  EXPECT_NEAR(form->windowOpacity(), 200.0 / 255.0, 0.01);
  for (int i = 0; i <= 3; ++i) {
    // The four switches are stacked 56 pixels apart; switch 3 sits at y = 43 + 168 = 211.
    EXPECT_EQ(form->Command2[i]->geometry(), QRect(127, 43 + 56 * i, 65, 30)) << i;
    EXPECT_EQ(Pic(i), i < 3 ? kOn : kDialect) << i;
    EXPECT_FALSE(form->Image1[i]->Picture().isNull()) << i;
    // A zero in SwitchChanged means this switch has nothing for Cancel to undo.
    EXPECT_EQ(form->SwitchChanged[i], 0);
  }
  EXPECT_EQ(form->Command1[0]->geometry(), QRect(28, 264, 65, 30));
  EXPECT_EQ(form->Command1[1]->geometry(), QRect(119, 264, 65, 30));
  EXPECT_EQ(form->Command1[0]->ResId(), 130);
  EXPECT_EQ(form->Command1[1]->ResId(), 132);
}

TEST_F(SoundSettingsTest, EachOnOffSwitchFlipsItsOwnFlagAndPicture) {
  struct Case {
    int16_t index;
    // A pointer to member lets one loop check whichever Media flag belongs to the switch under
    // test.
    bool Media::*flag;
  };
  for (const Case& k :
       {Case{0, &Media::MusicOn}, Case{1, &Media::EffectOn}, Case{2, &Media::VoiceOn}}) {
    SCOPED_TRACE(k.index);
    // All three flags are reset each pass, so every case starts from all on.
    m().MusicOn = m().EffectOn = m().VoiceOn = true;
    form->Command2_Click(k.index);
    EXPECT_FALSE(m().*k.flag);
    EXPECT_EQ(Pic(k.index), kOff);
    // The other switches are left alone.
    EXPECT_EQ(int(m().MusicOn) + int(m().EffectOn) + int(m().VoiceOn), 2);
    form->Command2_Click(k.index);
    EXPECT_TRUE(m().*k.flag);
    EXPECT_EQ(Pic(k.index), kOn);
    EXPECT_EQ(form->SwitchChanged[k.index], 0);  // two clicks cancel out
  }
}

TEST_F(SoundSettingsTest, MandarinSetThenOkKeepsIt) {
  SeatVoices();
  form->show();
  // The switch acts at once; OK then only confirms the change and hides the window.
  form->Command2_Click(3);
  form->Command1_Click(0);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(m().VoicePath.endsWith("/common/mj/")) << m().VoicePath.toStdString();
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(f.g().Detail[i].voice1, "00") << i;
    // Only the sex-1 seats, 0 and 2, get voice2 "30". Seats 1 and 3 keep their own voice2, while
    // every seat's voice1 becomes "00".
    EXPECT_EQ(f.g().Detail[i].voice2, i % 2 == 0 ? QString("30") : QStringLiteral("1%1").arg(i));
  }
  EXPECT_EQ(Pic(3), kMandarin);
  // Kept: a later Cancel has nothing to undo.
  form->Command1_Click(1);
  EXPECT_EQ(f.g().Detail[0].voice1, "00");
}

TEST_F(SoundSettingsTest, MandarinSetThenCancelRestoresTheDialectSet) {
  SeatVoices();
  // The dialect path is captured before the click so that Cancel can be checked against it.
  const QString dialectPath = m().VoicePath;
  form->Command2_Click(3);
  // The seat voices are already rewritten before OK or Cancel is pressed.
  ASSERT_EQ(f.g().Detail[2].voice2, "30");
  form->Command1_Click(1);
  EXPECT_EQ(m().VoicePath, dialectPath);
  for (int i = 0; i <= 3; ++i) {
    EXPECT_EQ(f.g().Detail[i].voice1, "27") << i;
    EXPECT_EQ(f.g().Detail[i].voice2, QStringLiteral("1%1").arg(i)) << i;
  }
  EXPECT_EQ(Pic(3), kDialect);
  EXPECT_EQ(form->SwitchChanged[3], 0);
}

TEST_F(SoundSettingsTest, VoiceSwitchTellsAnActivePluginOnlyWhenClicked) {
  // With the plug-in state at 1, clicking the voice switch tells it (1, false). The Cancel that
  // follows restores VoiceOn without telling it anything, so told holds only one call.
  f.c().shop.Prop_GameDllState = 1;
  form->Command2_Click(2);
  form->Command1_Click(1);
  EXPECT_TRUE(m().VoiceOn);
  EXPECT_EQ(Pic(2), kOn);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(int16_t{1}, false));

  told.clear();
  // With the state at 0, the same click changes VoiceOn but tells the plug-in nothing.
  f.c().shop.Prop_GameDllState = 0;
  form->Command2_Click(2);
  EXPECT_FALSE(m().VoiceOn);
  EXPECT_TRUE(told.empty());
}

TEST_F(SoundSettingsTest, CancelUndoesOnlyWhatWasClickedSinceTheLastClose) {
  form->Command2_Click(1);
  form->Command1_Click(0);  // effects off, kept
  // OK cleared the pending change on switch 1. The next Cancel therefore undoes only the voice and
  // Mandarin clicks and leaves effects off.
  form->Command2_Click(2);
  form->Command2_Click(3);
  form->Command1_Click(1);
  EXPECT_FALSE(m().EffectOn);
  EXPECT_EQ(Pic(1), kOff);
  EXPECT_TRUE(m().VoiceOn);
  EXPECT_EQ(f.g().Detail[0].voice1, "27");
}

TEST_F(SoundSettingsTest, OkWithNothingClickedOnlyHides) {
  SeatVoices();
  const QString path = m().VoicePath;
  form->show();
  form->Command1_Click(0);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(m().MusicOn && m().EffectOn && m().VoiceOn);
  EXPECT_EQ(m().VoicePath, path);
  EXPECT_EQ(f.g().Detail[0].voice1, "27");
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(Pic(i), i < 3 ? kOn : kDialect);
  EXPECT_TRUE(told.empty());
}

TEST_F(SoundSettingsTest, LeftClicksOnTheControlsReachTheHandlers) {
  form->show();
  // Press and release are sent straight to the widget. Only the left button should reach a
  // handler, so the right-button click changes nothing.
  auto click = [](QWidget* w, Qt::MouseButton button) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  };
  click(form->Command2[1], Qt::RightButton);
  EXPECT_TRUE(m().EffectOn);
  click(form->Command2[1], Qt::LeftButton);
  EXPECT_FALSE(m().EffectOn);
  // The left click on Command1[1] is Cancel: it undoes the effects click and hides the form.
  click(form->Command1[1], Qt::LeftButton);
  EXPECT_TRUE(m().EffectOn);
  EXPECT_FALSE(form->isVisible());
}

// The music on SDL's disk driver: real mixing, no speakers.
class SoundSettingsMusicTest : public SoundSettingsTest {
 protected:
  QTemporaryDir tmp;
  void SetUp() override {
    // The SDL variables must be set before InitDirectSound opens the audio device. The disk driver
    // mixes for real into out.raw, with a 1 ms delay.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(tmp.filePath("out.raw")));
    qputenv("SDL_DISKAUDIODELAY", "1");
    SoundSettingsTest::SetUp();
    m().InitDirectSound();
    ASSERT_TRUE(m().VoiceOn);
    WriteWav(tmp.filePath("music.wav"));
    // Slot 1, the music slot, is pointed at the generated WAV so that the music has real samples
    // to mix.
    m().SoundFile[1] = tmp.filePath("music.wav");
  }
  void TearDown() override {
    m().audio.Close();
    // The dummy driver is put back for later suites, and the device is closed first.
    qputenv("SDL_AUDIODRIVER", "dummy");  // the suites' default
  }
  // Mixing runs on the audio thread in real time; wait for it, bounded.
  bool HeardSomething() {
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
      // A peak above 1000 since the last reset counts as audible. The loop polls every 5 ms for up
      // to 3 seconds.
      if (m().audio.PeakSinceReset() > 1000) return true;
      QThread::msleep(5);
    }
    return false;
  }
};

TEST_F(SoundSettingsMusicTest, MusicOffThenCancelPlaysTheMusicAgainAtFullVolume) {
  m().PlaySound(m().SoundFile[1], true);
  // SetSoundVolume(1000) leaves channel 0 at -2000, as the second music test shows.
  m().SetSoundVolume(1000);
  form->Command2_Click(0);
  EXPECT_FALSE(m().MusicOn);
  EXPECT_EQ(Pic(0), kOff);
  m().audio.ResetPeak();
  QThread::msleep(100);  // the mixer's own thread: only time shows it is silent
  // A zero peak after 100 ms shows that switching music off silenced the mixer.
  EXPECT_EQ(m().audio.PeakSinceReset(), 0);
  form->Command1_Click(1);
  EXPECT_TRUE(m().MusicOn);
  EXPECT_EQ(Pic(0), kOn);
  // Cancel plays the music again at volume 0, not at the -2000 set before.
  EXPECT_EQ(m().audio.Volume(0), 0);
  EXPECT_TRUE(HeardSomething());
}

TEST_F(SoundSettingsMusicTest, MusicOffAndOnThenCancelReappliesNothing) {
  form->Command2_Click(0);
  form->Command2_Click(0);
  // Two clicks leave nothing pending and the volume untouched, so the SetSoundVolume call that
  // follows is what Cancel must not override.
  EXPECT_EQ(m().audio.Volume(0), 0);
  m().SetSoundVolume(1000);
  form->Command1_Click(1);
  EXPECT_TRUE(m().MusicOn);
  EXPECT_EQ(Pic(0), kOn);
  EXPECT_EQ(m().audio.Volume(0), -2000);  // not played again at full volume
}

}  // namespace
}  // namespace qv::test
