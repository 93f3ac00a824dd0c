// Discards: the tile at the table centre, the discarder's voice, the own hand
// closing up, and the server correcting a pre-selected own discard.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "support/wav_file.h"
#include "table/hand_fixture.h"

namespace qv::test {
namespace {

using DiscardTest = HandTest;

// Own codes for the three four-tile deal groups, one row per group. DealThreeGroups gives every
// other seat 0x11s, so each seat is dealt twelve tiles, and one discard leaves handNum at 11.
const std::vector<std::vector<int>> kDeal = {
    {0x23, 0x81, 0x11, 0x85}, {0x29, 0x21, 0x45, 0x45}, {0x12, 0x13, 0x14, 0x15}};

// For each other seat, with the tile face up and face down, the image in the seat's last hand slot
// becomes the blinking centre tile. The test checks its picture, its centred geometry and its
// stacking, and that the seat record still points at that image.
TEST_F(DiscardTest, AnotherSeatsLastHandTileTurnsUpAtTheCentre) {
  // rel is the seat's index in g.custom; picture is the expected MJPic entry; front tells whether
  // the image must stack above every tile.
  struct Case {
    int seat;
    long rel;
    int code, faceDown;
    int picture;
    QRect centred;
    bool front;
  };
  const Case cases[] = {
      {kLeftBit, 1, 0x41, 0, 36 + 18 + 0, {494, 351, 48, 35}, true},
      {kLeftBit, 1, 0x41, 1, 44, {494, 351, 48, 35}, true},
      {kTopBit, 2, 0x89, 0, 72 + 27 + 8, {494, 359, 30, 36}, true},
      {kTopBit, 2, 0x89, 1, 80, {494, 359, 30, 36}, true},
      {kRightBit, 3, 0x25, 0, 108 + 9 + 4, {494, 351, 48, 35}, false},
      {kRightBit, 3, 0x25, 1, 116, {494, 351, 48, 35}, false},
  };
  for (const Case& k : cases) {
    // The trace names the relative seat and the face flag, so a failing row can be told apart.
    SCOPED_TRACE(::testing::Message() << k.rel << " " << k.faceDown);
    // A fresh table per case, so no earlier discard's state carries into the next.
    HandTable h;
    h.Start();
    h.DealThreeGroups(kDeal);
    // The centred rectangles in the cases assume the 1024x768 table picture.
    ASSERT_EQ(h.f.Pic1->size(), QSize(1024, 768));
    // Read before the discard: handStart 4 plus twelve dealt tiles fills slots 4..15, so slot 15
    // holds the last tile.
    const int16_t image = h.g.custom[k.rel].mj[15].ind;
    h.Discard(k.seat, k.code, k.faceDown);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    // The discard holds the next frame through the main loop's tick instead of sleeping: no sleep
    // time, and between 50 and 100 ms held.
    EXPECT_EQ(h.fx.clock.sleptMs, 0);
    EXPECT_GE(h.heldMs, 50);
    EXPECT_LT(h.heldMs, 100);
    EXPECT_EQ(h.g.blinkCardInd, image);
    EXPECT_EQ(h.Img(image)->ResId(), Res(k.picture));
    EXPECT_EQ(h.Geo(image), k.centred);
    EXPECT_FALSE(h.Img(image)->isHidden());
    // In front of every tile (the badges and panels that the main loop's tick
    // raises may stand above it).
    EXPECT_EQ(h.Z(image), k.front ? h.TopTileZ() : 0);
    EXPECT_EQ(h.g.custom[k.rel].handNum, 11);
    EXPECT_EQ(h.g.custom[k.rel].mj[15].ind, image);  // the slot stays
    // lastOutCard takes the announced code and lastDrawSlot the discarder's relative seat.
    EXPECT_EQ(h.t.lastOutCard, k.code);
    EXPECT_EQ(h.t.lastDrawSlot, k.rel);
  }
}

// The own discard, with either face flag: the tile's image goes to the centre at the own seat's
// size and picture, the hand shrinks by one, the later tiles shift left, and the codes come back
// resorted.
TEST_F(DiscardTest, OwnDiscardLeavesTheHandWhichClosesUpAndSorts) {
  for (int faceDown : {0, 1}) {
    SCOPED_TRACE(faceDown);
    HandTable h;
    h.Start();
    // Start leaves TurnTileState at -1; these own-discard cases run with it at 1.
    h.g.TurnTileState = 1;
    // Images 0..7 land in slots 4..11, with two Tesk tiles before the gap. 0x25 is the fifth code,
    // so it sits in slot 8 with image 4.
    h.LayOwnHand({0x11, 0x12, 0x21, 0x23, 0x25, 0x27, 0x29, 0x41}, 2);
    h.Discard(kOwnBit, 0x25, faceDown);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(h.g.blinkCardInd, 4);
    EXPECT_EQ(h.Geo(4), QRect(488, 345, 36, 50));  // centred by its hand size
    EXPECT_EQ(h.Img(4)->ResId(), Res(9 + 4));      // upright face, face-down flag or not
    // Unlike the other seats' discards, the own discarded image ends at the bottom of the stacking
    // order.
    EXPECT_EQ(h.Z(4), 0);
    EXPECT_EQ(h.g.custom[0].handNum, 7);
    EXPECT_EQ(h.OwnCodes(), (std::vector<int>{0x11, 0x12, 0x41, 0x21, 0x23, 0x27, 0x29}));
    // The tiles after the discard moved one place left, keeping the gap.
    EXPECT_EQ(h.Geo(5), QRect(24 + 8 * 48 + 24, 564, 48, 78));
    EXPECT_EQ(h.Geo(7), QRect(24 + 10 * 48 + 24, 564, 48, 78));
    EXPECT_EQ(h.g.custom[0].mj[11].ind, 7);  // the last slot keeps a stale copy
    EXPECT_EQ(h.Img(h.g.custom[0].mj[6].ind)->ResId(), Res(144 + 18));
    // The own seat's card size stays at the full 48x78 hand tile.
    EXPECT_EQ(h.t.CardW[0], 48);
    EXPECT_EQ(h.t.CardH[0], 78);
    EXPECT_EQ(h.t.lastDrawSlot, 0);
  }
}

// 0x85 is not among the four codes, so nothing moves. Image 3 keeps the slot-7 place: 24 + 7*48 +
// 24.
TEST_F(DiscardTest, OwnAnnouncedTileNotInTheHandMovesNothing) {
  LayOwnHand({0x11, 0x12, 0x21, 0x23}, 2);
  // Preset to -1 so that any image chosen as the centre tile would show up.
  g.blinkCardInd = -1;
  Discard(kOwnBit, 0x85);
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_EQ(g.custom[0].handNum, 4);
  EXPECT_EQ(g.blinkCardInd, -1);
  EXPECT_EQ(Geo(3), QRect(24 + 7 * 48 + 24, 564, 48, 78));
}

// Image 40 already shows the clicked code at the centre. When the server announces the same code,
// hand and picture stay. When it differs, one announced tile in the hand becomes the clicked code:
// the one after the Tesk tiles with ting 0, the Tesk one with ting 1. The centre then shows the
// announced code's picture.
TEST_F(DiscardTest, PreselectedDiscardIsCorrectedOnlyWhenTheServerDiffers) {
  struct Case {
    int clicked, announced, ting;
    std::vector<int> hand;  // after the correction, in slot order
    int centrePicture;
    int teskValue1;  // the second Tesk tile's recorded code
  };
  const Case cases[] = {
      {0x27, 0x27, 0, {0x11, 0x25, 0x21, 0x25, 0x29}, Res(9 + 6), 0x25},
      {0x27, 0x25, 0, {0x11, 0x25, 0x21, 0x27, 0x29}, Res(9 + 4), 0x25},
      {0x27, 0x25, 1, {0x11, 0x27, 0x21, 0x25, 0x29}, Res(9 + 4), 0x27},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.announced << " ting " << k.ting);
    HandTable h;
    h.Start();
    h.g.TurnTileState = 1;
    h.LayOwnHand({0x11, 0x25, 0x21, 0x25, 0x29}, 2);
    h.Img(40)->SetPicture(QPixmap(), Res(9 + 6));  // the clicked tile at the centre
    h.g.blinkCardInd = 40;
    // lockOutFlag and lockOutCard mark the pre-selection; every case expects the flag cleared.
    h.g.lockOutFlag = 1;
    h.g.lockOutCard = static_cast<int16_t>(k.clicked);
    h.Discard(kOwnBit, k.announced, 0, k.ting);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(h.g.lockOutFlag, 0);
    EXPECT_EQ(h.OwnCodes(), k.hand);
    EXPECT_EQ(h.Img(40)->ResId(), k.centrePicture);
    EXPECT_EQ(h.t.firstFourCardvalue[1], k.teskValue1);
    // In every case the hand keeps five tiles and image 40 stays the centre tile.
    EXPECT_EQ(h.g.custom[0].handNum, 5);
    EXPECT_EQ(h.g.blinkCardInd, 40);
  }
}

// In the Tesk phase, with Tesk tile 1 clickable, an announced discard of that tile (0x25) takes
// the click path. No frame reaches the socket, and both TeskPhase and NoAutoSend end false.
TEST_F(DiscardTest, DiscardOfAnOwnTeskTileClicksItWithoutSending) {
  LayOwnHand({0x11, 0x25, 0x21, 0x23, 0x29}, 2);
  g.TeskPhase = true;
  g.TableEnabled = true;
  fx.c().table.TeskClickable[1] = 1;
  // Advance first so that frames already due go out, then clear, so only sends after the discard
  // count.
  fx.clock.Advance(200);
  fx.socket.sent.clear();
  Discard(kOwnBit, 0x25, 1, 1);
  // Gives the main loop time to send anything the discard queued.
  fx.clock.Advance(200);
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_TRUE(fx.socket.sent.empty());
  EXPECT_FALSE(g.TeskPhase);
  EXPECT_FALSE(g.NoAutoSend);
}

// With no deal, the other seats hold no concealed tiles. The discard ends the session with a
// "discard display error" reason and restores the lobby.
TEST_F(DiscardTest, ADiscardFromASeatWithoutConcealedTilesTakesTheTrap) {
  for (int seat : {kLeftBit, kTopBit, kRightBit}) {
    SCOPED_TRACE(seat);
    HandTable h;
    h.Start();
    h.Discard(seat, 0x25);
    EXPECT_TRUE(h.fx.ender.ended);
    EXPECT_NE(h.fx.ender.reason.find("discard display error"), std::string::npos)
        << h.fx.ender.reason;
    EXPECT_FALSE(h.fx.lobby.restored.empty());
  }
}

// Voices on SDL's disk driver: a voice plays only when its file exists, so the
// main buffer holding a sound tells that the expected name was asked for.
class DiscardVoiceTest : public ::testing::Test {
 protected:
  // audio.dir is the temporary directory the voice files are written into.
  DiskAudio audio;
  HandTable h;
  Media& m = h.fx.c().media;

  void SetUp() override {
    h.Start();
    // Opens audio only when an earlier setup left it closed; the assert below requires it open.
    if (!m.audio.IsOpen()) m.InitDirectSound();
    m.VoiceOn = true;
    ASSERT_TRUE(m.audio.IsOpen());
    // The path ends in a separator because WriteVoice appends the file name straight after it.
    m.VoicePath = audio.dir.path() + QChar('/');
    // Deals the hand so each seat has tiles it can discard.
    h.DealThreeGroups(kDeal);
  }
  void TearDown() override { m.audio.Close(); }

  // A short mono WAV under the voice name of a seat.
  QString WriteVoice(long rel, const QString& code) {
    // The file name is 'v', the seat's voice1 and voice2, its sex and voiceSex numbers, then the
    // code and ".wav".
    const UserDetail& d = h.g.Detail[rel];
    const QString path = m.VoicePath + QChar('v') + d.voice1 + d.voice2 + QString::number(d.sex) +
                         QString::number(d.voiceSex) + code + QStringLiteral(".wav");
    // 2205 16-bit samples, a sine of amplitude 8000, is 0.1 s at 22050 Hz.
    QByteArray pcm;
    for (int i = 0; i < 2205; ++i) {
      const auto v = static_cast<int16_t>(8000 * std::sin(i * 0.125));
      pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    // A 44-byte RIFF/WAVE header: the RIFF size is 36 plus the data bytes.
    QByteArray w("RIFF");
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    u32(static_cast<uint32_t>(36 + pcm.size()));
    w.append("WAVEfmt ");
    // The fmt chunk is 16 bytes: PCM format 1, one channel, 22050 Hz, byte rate 44100 (22050 * 2),
    // block align 2, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    w.append("data");
    u32(static_cast<uint32_t>(pcm.size()));
    QFile f(path);
    // EXPECT rather than ASSERT, so a failed write is reported and the function still returns the
    // path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w + pcm);
    return path;
  }
};

// Each case writes the voice file under the name suffix the seat should ask for. In some rows the
// suffix differs from the tile code, for example 0x41 as "81" and a face-down 0x45 as "01". Buffer
// 0 holds a sound only if that name was requested.
TEST_F(DiscardVoiceTest, TheDiscarderNamesTheTile) {
  struct Case {
    int seat;
    long rel;
    int code, faceDown;
    const char* voice;
  };
  const Case cases[] = {
      {kLeftBit, 1, 0x41, 0, "81"}, {kTopBit, 2, 0x11, 0, "11"}, {kRightBit, 3, 0x89, 0, "49"},
      {kLeftBit, 1, 0x25, 0, "25"}, {kTopBit, 2, 0x45, 1, "01"}, {kOwnBit, 0, 0x45, 0, "85"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.voice);
    const QString path = WriteVoice(k.rel, QString::fromLatin1(k.voice));
    // Stopping and releasing buffer 0 lets HasSound reflect only this discard.
    m.StopSound();
    m.audio.Release(0);
    h.Discard(k.seat, k.code, k.faceDown);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_TRUE(m.audio.HasSound(0));
    // Removing the file means a later case cannot be satisfied by this one.
    QFile::remove(path);
  }
}

// With VoiceOn false, no sound plays even though the file exists, while the discard itself still
// shows the tile and shrinks the hand.
TEST_F(DiscardVoiceTest, NoVoiceWhileVoicesAreOff) {
  WriteVoice(1, QStringLiteral("81"));
  m.audio.Release(0);
  m.VoiceOn = false;
  const int16_t image = h.g.custom[1].mj[15].ind;
  h.Discard(kLeftBit, 0x41);
  EXPECT_FALSE(m.audio.HasSound(0));
  EXPECT_EQ(h.Img(image)->ResId(), Res(54));  // the rest is the same
  EXPECT_EQ(h.g.custom[1].handNum, 11);
}

}  // namespace
}  // namespace qv::test
