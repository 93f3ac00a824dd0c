// Deals, draws and discards as frames from the server.
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "media/media.h"
#include "platform/controls.h"
#include "support/table_fixture.h"
#include "support/wav_file.h"
#include "table/table.h"

namespace qv::test {
namespace {

// A deal of count tiles a seat, twelve codes in the body.
QByteArray Deal(int count) {
  QByteArray fr = ServerFrame(CMD_DEAL, 4, 0, {0, count});
  for (int i = 0; i < 12; ++i) {
    fr[16 + 2 * i] = static_cast<char>(1 + i % 9);      // rank
    fr[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 4);  // suit bit
  }
  return fr;
}

// A seated table whose own seat (bit 4) deals the hand.
void StartHand(TableFixture& fx) {
  fx.SeatFourPlayers();
  fx.Dispatch(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
  fx.Dispatch(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
}

class TileFlowTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();

  void SetUp() override {
    StartHand(fx);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
};

TEST_F(TileFlowTest, ADealOfTwelveGivesEverySeatTwelveTiles) {
  fx.Dispatch(Deal(12));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].handNum, 12) << i;
  EXPECT_EQ(g.custom[0].mj[g.custom[0].handStart].pai & 0xFF, 0x21);
}

TEST_F(TileFlowTest, SmallCountsDealNothing) {
  fx.Dispatch(Deal(2));
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].handNum, 0);
}

TEST_F(TileFlowTest, ACountAboveThirteenTakesTheTrap) {
  fx.Dispatch(Deal(14));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

TEST_F(TileFlowTest, DrawsAndDiscardsMoveTilesForEverySeat) {
  fx.Dispatch(Deal(12));
  fx.Dispatch(ServerFrame(CMD_DRAW, 4, 0, {0, 0, 0, 0x25}));
  EXPECT_EQ(g.custom[0].handNum, 13);
  for (int seat : {2, 1, 8}) {
    fx.Dispatch(ServerFrame(CMD_DRAW, seat, 0, {0, 0, 0, 0}));
    fx.Dispatch(ServerFrame(CMD_DISCARD, seat, 0, {0, 0, 0, 0x11}));
    ASSERT_FALSE(fx.ender.ended) << seat << " " << fx.ender.reason;
  }
  for (long r = 1; r <= 3; ++r) EXPECT_EQ(g.custom[r].handNum, 12) << r;
  EXPECT_FALSE(g.TurnCountOn);
}

TEST_F(TileFlowTest, ADiscardFromASeatWithoutTilesTakesTheTrap) {
  fx.Dispatch(ServerFrame(CMD_DISCARD, 2, 0, {0, 0, 0, 0x11}));
  EXPECT_TRUE(fx.ender.ended);
}

// Another seat plays one of its stood tiles (byte 16 = 1) and one stood tile
// leaves (byte 17 = 1): its stood row loses its last tile, and the hidden
// slots of its hand row that stood for the stood tiles give one back, shown
// against the next slot as that side's row lies.
TEST(StoodTilePlayed, TheSeatsStoodRowShrinksAndItsHandRowShowsOneMoreTile) {
  const struct {
    int seat;
    long rel;
    int stoodLeaves;
  } cases[] = {{2, 1, 1}, {1, 2, 1}, {8, 3, 1}, {2, 1, 0}, {8, 3, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "rel " << k.rel << ", leaving " << k.stoodLeaves);
    TableFixture fx;
    StartHand(fx);
    fx.Dispatch(Deal(12));
    fx.Dispatch(ServerFrame(CMD_DRAW, k.seat, 0, {0, 0, 0, 0}));
    GameState& g = fx.g();
    MainForm& f = *fx.c().mainForm;
    const SeatInfo& who = g.custom[k.rel];
    ASSERT_EQ(g.firstFourNum[k.rel], 4);
    ASSERT_EQ(who.handNum, 13);
    const long s0 = who.handStart;
    auto img = [&](long slot) { return f.MJ_Image[who.mj[slot].ind]; };
    ASSERT_TRUE(img(s0 + 3)->isHidden());
    const QRect next = img(s0 + 4)->geometry();
    const QRect before = img(s0 + 3)->geometry();

    QByteArray fr = ServerFrame(CMD_DISCARD, k.seat, 0, {0, 0, 0, 0x11});
    fr[16] = 1;
    fr[17] = static_cast<char>(k.stoodLeaves);
    fx.Dispatch(fr);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;

    EXPECT_EQ(fx.c().table.TeskAllow[k.rel], 1);
    EXPECT_EQ(who.handNum, 12);
    CheckedArray<PictureCtl*, 0, 3>* rows[4] = {nullptr, &f.img_TeskOne, &f.img_TeskTwo,
                                                &f.img_TeskThree};
    CheckedArray<PictureCtl*, 0, 3>& row = *rows[k.rel];
    if (k.stoodLeaves == 0) {
      EXPECT_EQ(g.firstFourNum[k.rel], 4);
      for (long i = 0; i <= 3; ++i) EXPECT_FALSE(row[i]->isHidden()) << i;
      EXPECT_TRUE(img(s0 + 3)->isHidden());
      EXPECT_EQ(img(s0 + 3)->geometry(), before);
      continue;
    }
    EXPECT_EQ(g.firstFourNum[k.rel], 3);
    for (long i = 0; i <= 2; ++i) EXPECT_FALSE(row[i]->isHidden()) << i;
    EXPECT_TRUE(row[3]->isHidden());
    for (long j = s0; j <= s0 + 2; ++j) EXPECT_TRUE(img(j)->isHidden()) << "slot " << j;
    for (long j = s0 + 3; j <= s0 + 11; ++j) EXPECT_FALSE(img(j)->isHidden()) << "slot " << j;
    // The slot given back lies against the next one: half a tile along the
    // side seats' rows, a whole tile along the top seat's.
    const QPoint against[4] = {{},
                               {next.x() + 5, next.y() - next.width() / 2},
                               {next.x() + next.width(), before.y()},
                               {next.x() + 5, next.y() + next.width() / 2}};
    EXPECT_EQ(img(s0 + 3)->pos(), against[k.rel]);
  }
}

// The deal sounds the take-tile effect once per seat served and the discard
// its own effect, each at full volume, before the discarder's voice (here
// absent) takes the main buffer; with sound off neither plays.
TEST(TileFlowSounds, TheDealTakesTilesAndTheDiscardLaysOneAudibly) {
  const struct {
    const char* what;
    int file;  // the one sound file that exists
    bool voiceOn;
    bool discard;  // else the deal
    bool heard;
  } cases[] = {
      {"deal", 3, true, false, true},
      {"deal, discard sound only", 2, true, false, false},
      {"deal, sound off", 3, false, false, false},
      {"discard", 2, true, true, true},
      {"discard, take sound only", 3, true, true, false},
      {"discard, sound off", 2, false, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    DiskAudio audio;
    TableFixture fx;
    Media& m = fx.c().media;
    if (!m.audio.IsOpen()) m.InitDirectSound();
    ASSERT_TRUE(m.audio.IsOpen());
    for (long i = 0; i <= 100; ++i) m.SoundFile[i] = audio.dir.filePath(QStringLiteral("none.wav"));
    m.SoundFile[k.file] = audio.dir.filePath(QStringLiteral("effect.wav"));
    WriteWav(m.SoundFile[k.file]);
    m.VoicePath = audio.dir.path() + QChar('/');  // no voice files
    StartHand(fx);
    if (k.discard) {
      fx.Dispatch(Deal(12));
      fx.Dispatch(ServerFrame(CMD_DRAW, 2, 0, {0, 0, 0, 0}));
    }
    m.VoiceOn = k.voiceOn;
    m.audio.Release(0);
    m.audio.SetVolume(0, -2000);
    fx.socket.Arrive(k.discard ? ServerFrame(CMD_DISCARD, 2, 0, {0, 0, 0, 0x11}) : Deal(12));
    // Up to the frame's dispatch: a discard then holds the frames behind it
    // while its effect sounds.
    const int handNum = fx.g().custom[1].handNum;
    auto dispatched = [&] { return fx.s().Holding() || fx.g().custom[1].handNum != handNum; };
    for (int ms = 0; ms < 200 && !dispatched(); ++ms) fx.clock.Advance(1);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    ASSERT_TRUE(dispatched()) << "the frame was not dispatched";
    EXPECT_EQ(m.audio.HasSound(0), k.heard);
    if (k.heard) {
      EXPECT_EQ(m.audio.Volume(0), 0) << "full volume";
    }
    m.audio.Close();
  }
}

}  // namespace
}  // namespace qv::test
