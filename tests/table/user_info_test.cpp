// Player records (message 20) and the table's cosmetic values as the server
// sends them: frames through the socket, handled on the main loop's ticks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "desk/design_picture.h"
#include "support/wav_file.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

// A frame read and handled by the main loop: two ticks per frame.
void Arrive(TableFixture& fx, const QByteArray& frame) {
  fx.socket.Arrive(frame);
  fx.clock.Advance(150);
}

TEST(UserInfo, AnUnseatedRecordNeverTakesTheOwnSeat) {
  TableFixture fx;
  GameState& g = fx.g();
  // Three newcomers fill seats 1 to 3, then the own record.
  Arrive(fx, UserInfoFrame(0, "bob", QStringLiteral("小明"), "m2", 1200));
  Arrive(fx, UserInfoFrame(0, "carol", QStringLiteral("小红"), "w3", 800));
  Arrive(fx, UserInfoFrame(0, "dave", QStringLiteral("大卫"), "m4", 300));
  Arrive(fx, UserInfoFrame(15, "alice", QStringLiteral("自己"), "m1", 500));
  ASSERT_EQ(g.custom[3].name, "dave");
  ASSERT_EQ(g.UserInNum, 3);
  // A fourth unseated record finds no free seat.
  Arrive(fx, UserInfoFrame(0, "mallory", QStringLiteral("路人"), "m5", 999));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(g.custom[0].name, "alice");
  EXPECT_EQ(g.Detail[0].username, QStringLiteral("自己"));
  EXPECT_EQ(g.Detail[0].gold, 500);
  EXPECT_EQ(g.custom[1].name, "mallory") << "it takes seat 1, as the first newcomer does";
  EXPECT_EQ(g.Detail[1].username, QStringLiteral("路人"));
}

// Voices on SDL's disk driver: a sound in the main buffer tells that a file
// was found under the name asked for.
TEST(UserInfo, AVoiceNameFromTheServerNeverLeavesTheVoiceFolder) {
  DiskAudio audio;
  HandTable h;
  h.Start();
  Media& m = h.fx.c().media;
  m.InitDirectSound();
  ASSERT_TRUE(m.audio.IsOpen());
  m.VoiceOn = true;
  // The voice folder, and a folder "v" in it that a name can climb out of.
  QDir(audio.dir.path()).mkpath(QStringLiteral("voice/v"));
  m.VoicePath = audio.dir.filePath(QStringLiteral("voice")) + QChar('/');
  const std::vector<std::vector<int>> deal = {
      {0x23, 0x81, 0x11, 0x85}, {0x29, 0x21, 0x45, 0x45}, {0x12, 0x13, 0x14, 0x15}};
  h.DealThreeGroups(deal);

  struct Case {
    const char* name;
    int sex;
    QByteArray voice1, voice2;
  } cases[] = {
      {"a sex byte other than 0 or 1 keeps the decoded voice", 2, "/../..", "/x"},
      {"a backslash and a dot", 2, "\\..", "x"},
      {"a space", 2, "2 7", "x"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The left seat's record again, carrying the voice fields.
    QByteArray rec = UserInfoFrame(kLeftBit, "carol", QStringLiteral("小红"), "w3", 800, 0, k.sex);
    PutBytes(rec, 210, k.voice1);
    PutBytes(rec, 218, k.voice2);
    Arrive(h.fx, rec);
    ASSERT_EQ(h.g.Detail[1].voice1, QString::fromLatin1(k.voice1));
    // The file the joined name points at exists, wherever it lies.
    const QString joined = m.VoicePath + QChar('v') + h.g.Detail[1].VoiceCode() + "81.wav";
    WriteWav(joined);
    ASSERT_TRUE(QFile::exists(joined));
    m.audio.Release(0);
    h.g.custom[1].handNum = 12;
    QByteArray discard = ServerFrame(CMD_DISCARD, kLeftBit, 0, {0, 0, 0, 0x41});
    Arrive(h.fx, discard);
    h.fx.clock.Advance(2000);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(h.t.lastOutCard, 0x41) << "the discard was shown";
    EXPECT_FALSE(m.audio.HasSound(0)) << "no voice from outside the folder";
    QFile::remove(joined);
  }
  m.audio.Close();
}

TEST(UserInfo, AnAvatarNameWithoutAPictureShowsTheFirstAvatar) {
  struct Case {
    QByteArray pic;
    int res;
  } cases[] = {
      {"m1", 191},   {"w10", 410}, {"m11", 191}, {"w11", 401},  // the names the table knows
      {"m0", 191},   {"w0", 191},  {"mx", 191},  {"w1x", 191},
      {"m100", 191}, {"q", 191},   {"m-1", 191},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pic.toStdString());
    TableFixture fx;
    fx.SeatFourPlayers();
    Arrive(fx, UserInfoFrame(kLeftBit, "carol", QStringLiteral("小红"), k.pic, 800));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_EQ(fx.c().mainForm->Tou[1]->ResId(), k.res);
    EXPECT_EQ(fx.c().mainForm->Nid[1]->text(), QStringLiteral("[] 小红"));
  }
}

TEST(UserInfo, TheGameStartAnimationShowsItsThreePicturesInTurn) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  QImage frames[4];
  for (int i = 1; i <= 3; ++i) {
    frames[i] = DesignPicture(QStringLiteral("start_ani_%1.png").arg(i)).toImage();
    ASSERT_FALSE(frames[i].isNull()) << i;
  }
  EXPECT_NE(frames[1], frames[2]);
  EXPECT_NE(frames[2], frames[3]);
  auto shown = [&] {
    int which = 0, count = 0;
    for (int i = 1; i <= 3; ++i)
      if (!f.Picture_ani[i]->isHidden()) {
        which = i;
        ++count;
      }
    return count == 1 ? which : -count;
  };
  Arrive(fx, ServerFrame(CMD_ANIMATION, 0, 0, {2}));
  ASSERT_TRUE(fx.g().GameWillStart);
  EXPECT_EQ(shown(), 0);
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    fx.clock.Advance(1500);
    ASSERT_EQ(shown(), frame);
    const PictureCtl& p = *f.Picture_ani[frame];
    EXPECT_EQ(p.Picture().toImage(), frames[frame]);
    EXPECT_TRUE(p.Stretch());
    EXPECT_EQ(p.geometry(), QRect(458, 370, 111, 133));
  }
  fx.clock.Advance(3000);
  EXPECT_EQ(shown(), 3) << "the last picture stays until the animation is stopped";
}

}  // namespace
}  // namespace qv::test
