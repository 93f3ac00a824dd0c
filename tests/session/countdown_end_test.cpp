// The last seconds of the countdowns: the warning sound of a turn's last
// five seconds, and the random seat change the next-hand countdown's end
// shows when the player asked for one and the server allows it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "desk/main_form.h"
#include "media/media.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/web_pane.h"
#include "support/table_fixture.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

QByteArray Offer(int seatBit, int seconds) {
  QByteArray fr = ServerFrame(CMD_OFFER, seatBit, 0x21, {0x01});
  fr[100] = static_cast<char>(seconds);
  return fr;
}

QByteArray SettleTotal(int seatBit, int total) {
  QByteArray fr = ServerFrame(CMD_SETTLE, seatBit, 0, {0, 1, 0, 0});
  fr[16] = static_cast<char>(total);
  return fr;
}

// The warning file is the only sound there is, so a sound in the main buffer
// tells that it was asked for.
TEST(CountdownEnd, TheLastFiveSecondsOfATurnSoundTheWarningAtFullVolume) {
  struct Case {
    const char* what;
    int seatBit;
    bool voiceOn;
    std::vector<bool> warned;  // at 7, 6, 5, 4, 3, 2, 1, 0 seconds left
  };
  const std::vector<bool> lastFive{false, false, true, true, true, true, true, true};
  const Case cases[] = {
      {"own turn", 4, true, lastFive},
      {"another seat's turn", 1, true, lastFive},
      {"sound off", 4, false, std::vector<bool>(8, false)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TableFixture fx;
    fx.SeatFourPlayers();
    Media& m = fx.c().media;
    if (!m.audio.IsOpen()) m.InitDirectSound();
    ASSERT_TRUE(m.audio.IsOpen());
    QTemporaryDir dir;
    m.SoundFile[6] = dir.filePath(QStringLiteral("tishi.wav"));
    WriteWav(m.SoundFile[6]);
    m.VoiceOn = k.voiceOn;
    fx.Dispatch(Offer(k.seatBit, 8));
    std::vector<QString> shown;
    std::vector<bool> warned;
    for (int second = 0; second < 8; ++second) {
      m.audio.Release(0);
      m.audio.SetVolume(0, -2000);
      // The first step comes with the next tick, each later one a second on.
      fx.clock.Advance(second == 0 ? 50 : 1000);
      shown.push_back(fx.c().mainForm->Number->text());
      warned.push_back(m.audio.HasSound(0));
      EXPECT_EQ(m.audio.Volume(0), m.audio.HasSound(0) ? 0 : -2000)
          << "at " << shown.back().toStdString();
    }
    EXPECT_EQ(shown, (std::vector<QString>{"7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(warned, k.warned);
  }
}

TEST(CountdownEnd, TheNextHandCountdownsEndShowsTheSeatChangeAskedForAndAllowed) {
  struct Case {
    const char* what;
    int allowed;         // byte 11 of the continue question
    bool newcomerAfter;  // a player's record withdraws the seat change
    bool changes;
  };
  const Case cases[] = {
      {"asked for and allowed", 1, false, true},
      {"not allowed", 0, false, false},
      {"withdrawn by a player's record", 1, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TableFixture fx;
    fx.SeatFourPlayers();
    GameState& g = fx.g();
    Session& s = fx.s();
    MainForm& f = *fx.c().mainForm;
    g.AdUrl = QStringLiteral("http://ads.example/a.gamead");
    fx.Dispatch(ServerFrame(CMD_CONTINUE, 4, 0, {0, 0, 0, 2}));  // the hand starts
    // A drawn hand: the fourth total starts the next-hand countdown.
    for (int bit : {1, 2, 4, 8}) fx.Dispatch(SettleTotal(bit, 0));
    ASSERT_TRUE(g.NextCountOn);
    fx.Dispatch(ServerFrame(CMD_CONTINUE, 0, 0, {0, k.allowed, 0, 0}));
    ASSERT_TRUE(g.ShuffleWanted);
    if (k.newcomerAfter)
      fx.Dispatch(UserInfoFrame(1, "bob", QStringLiteral("小明"), "m2", 1200, 1));
    ASSERT_TRUE(f.ImgShuffle->isHidden());
    fx.socket.sent.clear();
    for (int ms = 0; ms < 20000 && g.NextCountOn; ms += 50) fx.clock.Advance(50);
    ASSERT_FALSE(g.NextCountOn);
    fx.clock.Advance(100);  // the ready frame leaves with the next tick

    std::vector<QByteArray> ready;
    for (const QByteArray& fr : fx.socket.sent)
      if (fr[3] == CMD_CONTINUE) ready.push_back(fr);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(WordAt(ready[0], 14), 1);
    EXPECT_EQ(ready[0][6], 4) << "sent from the own seat before the seats are given up";

    EXPECT_EQ(f.ImgShuffle->isHidden(), !k.changes);
    EXPECT_EQ(f.LblShuffle->isHidden(), !k.changes);
    EXPECT_EQ(f.WebBrowser2->isHidden(), !k.changes);
    EXPECT_EQ(g.ShuffleShown, k.changes);
    EXPECT_EQ(s.TimerShuffle->Enabled(), k.changes);
    for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].seat == 0, k.changes) << "seat " << i;
    if (!k.changes) continue;
    EXPECT_FALSE(g.ShuffleWanted);
    EXPECT_EQ(s.TimerShuffle->Interval(), 300);
    EXPECT_EQ(f.WebBrowser2->LocationURL(), g.AdUrl);
    EXPECT_EQ(f.LblShuffle->text(), g.ShuffleText[0]);
    EXPECT_EQ(g.ShufflePhase, 0);
  }
}

}  // namespace
}  // namespace qv::test
