// The claim buttons answer an offer once: peng, kong with its choice, win,
// pass, the stood-tile declaration, and the right-click pass on the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "interaction/input_fixture.h"
#include "media/media.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

void LeftClick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

struct ClaimTable : InputTable {
  // The server offers the own seat the operations in flags.
  void Offer(int flags, int seconds = 10) {
    QByteArray fr = ServerFrame(CMD_OFFER, kOwnBit, 0x5A, {flags});
    fr[100] = static_cast<char>(seconds);
    fx.Dispatch(fr);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    fx.clock.Advance(200);
    sentBefore = fx.socket.sent.size();
  }
  void Click(int button) {
    fx.c().AtBoundary([&] { in.Operation_Click(button); });
  }
  // The offer as it arrives, before the main loop has counted a second of it.
  void OfferNow(int flags, int seconds = 10) {
    QByteArray fr = ServerFrame(CMD_OFFER, kOwnBit, 0x5A, {flags});
    fr[100] = static_cast<char>(seconds);
    fx.Dispatch(fr);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
  // The main window on screen, for real mouse events on its controls.
  void OnScreen() {
    f.show();
    QApplication::setActiveWindow(&f);
  }
  std::vector<QByteArray> Operations() {
    std::vector<QByteArray> out;
    for (const QByteArray& b : Sent())
      if (Id(b) == CMD_OPERATE) out.push_back(b);
    return out;
  }
};

class ClaimButtons : public ::testing::Test, public ClaimTable {};

// Thirteen tiles with a pair of 0x45 and four 0x29.
const std::vector<int> kThirteen = {0x11, 0x12, 0x13, 0x21, 0x22, 0x29, 0x29,
                                    0x29, 0x29, 0x41, 0x45, 0x45, 0x48};

TEST_F(ClaimButtons, PengWithAPairSendsThePengAndClosesTheOffer) {
  OwnTurn(kThirteen);
  g.canOutCard = false;
  Offer(OP_PENG | OP_GUO);
  ASSERT_EQ(g.OperationState[1], 2);
  t.lastOutCard = 0x45;
  Click(1);
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_PENG);
  EXPECT_EQ(ops[0][7], 0x5A) << "the offer's token";
  EXPECT_EQ(g.opState, 1);
  for (long k = 0; k <= 4; ++k) {
    EXPECT_TRUE(f.Operation[k]->isHidden()) << k;
    EXPECT_EQ(g.OperationState[k], 0) << k;
  }
  // Answered: no button, no right click answers again.
  Click(4);
  fx.c().AtBoundary([&] { in.Pic1_MouseUp(2); });
  EXPECT_TRUE(Operations().empty());
}

TEST_F(ClaimButtons, AButtonTheOfferDidNotEnableDoesNothing) {
  OwnTurn(kThirteen);
  Offer(OP_GUO);
  f.Operation[3]->show();
  Click(3);
  EXPECT_TRUE(Operations().empty());
  EXPECT_EQ(g.opState, 0);
}

TEST_F(ClaimButtons, PassStopsTheCountdownOnlyWhenNoDiscardIsDue) {
  for (bool discardDue : {false, true}) {
    SCOPED_TRACE(discardDue);
    ClaimTable x;
    std::vector<int> hand = kThirteen;
    if (discardDue) hand.push_back(0x49);
    x.OwnTurn(hand);
    x.Offer(OP_PENG | OP_GUO);
    ASSERT_TRUE(x.g.TurnCountOn);
    x.Click(4);
    EXPECT_EQ(x.g.TurnCountOn, discardDue);
    const auto ops = x.Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(WordAt(ops[0], 8), OP_GUO);
  }
}

TEST_F(ClaimButtons, ConcealedKongChoiceSendsTheChosenSet) {
  OwnTurn({0x21, 0x25, 0x25, 0x25, 0x25, 0x29, 0x29, 0x29, 0x29, 0x41, 0x42, 0x43, 0x44, 0x45});
  Offer(OP_ANGANG | OP_GUO);
  Click(2);
  ASSERT_TRUE(Operations().empty()) << "two sets: the player chooses";
  ASSERT_FALSE(f.Gang[1]->isHidden());
  const int16_t second = t.GangPos[1];
  fx.c().AtBoundary([&] { in.Gang_Click(1); });
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_ANGANG);
  EXPECT_EQ(WordAt(ops[0], 10) & 0xFF, 0x29);
  EXPECT_EQ(t.GangPos[0], second);
  for (long k = 0; k <= 4; ++k) EXPECT_TRUE(f.Gang[k]->isHidden());
}

TEST_F(ClaimButtons, TheDeclarationRaisesEachAllowedStoodTileOnceAndSendsOneFlaggedFrame) {
  OwnTurn({0x23, 0x23, 0x81, 0x11, 0x45, 0x45, 0x45, 0x21, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}, 4);
  Offer(OP_GUO);
  g.OperationState[0] = 2;
  t.TeskFlag[0] = 0x23;
  t.TeskFlag[1] = 0x23;  // the same code twice raises nothing twice
  t.TeskFlag[2] = 0x11;
  t.TeskFlag[3] = 0;
  // Covers on the stood tiles, as the deal puts them.
  for (long k = 0; k <= 3; ++k) {
    f.pic_TeskDummy[k]->setGeometry(Geo(k));
    f.pic_TeskDummy[k]->show();
  }
  Click(0);
  const int y = g.custom[0].handY;
  const int expected[4] = {y - 10, y - 10, y, y - 10};
  for (long k = 0; k <= 3; ++k) {
    EXPECT_EQ(f.pic_TeskDummy[k]->y(), expected[k]) << k;
    EXPECT_EQ(t.TeskClickable[k], expected[k] == y ? 0 : 1) << k;
  }
  EXPECT_TRUE(g.TeskPhase);
  EXPECT_TRUE(g.TurnCountOn);
  EXPECT_EQ(g.CountDownNum, 8);
  EXPECT_FALSE(Img(g.custom[0].mj[g.custom[0].handStart + 5].ind)->isEnabled());
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_TESK);
  EXPECT_EQ(ops[0][16], 1);

  // The raised tile is played face down.
  fx.c().AtBoundary([&] { t.pic_TeskDummy_MouseDown(3, 1, 0, 0, 0); });
  bool flagged = false;
  for (const QByteArray& b : Sent())
    if (Id(b) == CMD_DISCARD) flagged = b[16] == 1 && static_cast<uint8_t>(b[15]) == 0x11;
  EXPECT_TRUE(flagged);
}

TEST_F(ClaimButtons, RightClickOnTheTablePassesOnlyWithThePassButtonShowing) {
  OwnTurn(kThirteen);
  Offer(OP_PENG | OP_GUO);
  fx.c().AtBoundary([&] { in.Pic1_MouseUp(1); });
  EXPECT_TRUE(Operations().empty()) << "only the right button passes";
  fx.c().AtBoundary([&] { in.Pic2_MouseUp(2); });
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_GUO);
  EXPECT_EQ(g.opState, 1);
  EXPECT_TRUE(f.Operation[4]->isHidden());
}

// ---- Real clicks on the claim buttons and the choices ----

class ClaimClicks : public ::testing::Test, public ClaimTable {
 protected:
  void SetUp() override { OnScreen(); }
};

// Three copies of 0x25, one of them among the two stood tiles: the peng
// needs a choice of rows.
const std::vector<int> kPengChoice = {0x25, 0x11, 0x25, 0x25, 0x12, 0x13, 0x21,
                                      0x22, 0x23, 0x41, 0x42, 0x43, 0x44};
// Two sets of four: the kong needs a choice.
const std::vector<int> kTwoSets = {0x21, 0x25, 0x25, 0x25, 0x25, 0x29, 0x29,
                                   0x29, 0x29, 0x41, 0x42, 0x43, 0x44, 0x45};

TEST(ClaimChoices, AChoiceLeftOpenWhenTheOfferEndsIsClosedAndALateClickAnswersNothing) {
  struct Case {
    const char* what;
    bool kong;
    QByteArray ending;
  };
  const Case cases[] = {
      {"peng choice, an offer to the next seat", false, ServerFrame(CMD_OFFER, kRightBit, 7, {1})},
      {"peng choice, another seat's pass", false, ServerFrame(CMD_OPERATE, kLeftBit, 0, {OP_GUO})},
      {"kong choice, an offer to the next seat", true, ServerFrame(CMD_OFFER, kRightBit, 7, {1})},
      {"kong choice, another seat's pass", true, ServerFrame(CMD_OPERATE, kLeftBit, 0, {OP_GUO})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ClaimTable x;
    x.OnScreen();
    x.OwnTurn(k.kong ? kTwoSets : kPengChoice, k.kong ? 0 : 2);
    x.Offer(k.kong ? (OP_ANGANG | OP_GUO) : (OP_PENG | OP_GUO));
    x.t.lastOutCard = 0x25;
    LeftClick(x.f.Operation[k.kong ? 2 : 1]);
    PictureCtl* choice = k.kong ? x.f.Gang[1] : x.f.pic_peng[2];
    ASSERT_FALSE(choice->isHidden());
    ASSERT_TRUE(x.Operations().empty());
    // The offer ends another way: the frame comes through the socket.
    x.fx.socket.Arrive(k.ending);
    x.fx.clock.Advance(150);
    ASSERT_FALSE(x.fx.ender.ended) << x.fx.ender.reason;
    for (long i = 0; i <= 4; ++i) EXPECT_TRUE(x.f.Gang[i]->isHidden()) << i;
    for (long i = 0; i <= 3; ++i) EXPECT_TRUE(x.f.pic_peng[i]->isHidden()) << i;
    const bool answered = x.g.opSent;
    const int16_t meld = x.g.custom[0].mj[x.g.custom[0].sum - 2].pai;
    LeftClick(choice);
    EXPECT_TRUE(x.Operations().empty()) << "the late click sends nothing";
    EXPECT_EQ(x.g.opSent, answered);
    EXPECT_EQ(x.g.custom[0].mj[x.g.custom[0].sum - 2].pai, meld) << "the meld slots stay";
  }
}

TEST_F(ClaimClicks, AKongChoiceRequestsItsSetWhereItStandsWhenChosen) {
  OwnTurn(kTwoSets);
  Offer(OP_ANGANG | OP_GUO);
  LeftClick(f.Operation[2]);
  ASSERT_FALSE(f.Gang[1]->isHidden());
  const SeatInfo& me = g.custom[0];
  const int16_t listed = t.GangPos[1];
  const int tile = me.mj[listed].pai;
  // The hand moves while the choice is open: its first tile goes to the end,
  // so the chosen set now starts a slot earlier.
  std::vector<int> moved = OwnCodes();
  std::rotate(moved.begin(), moved.begin() + 1, moved.end());
  ASSERT_NE(moved.back(), tile);
  LayOwnHand(moved, 0);
  LeftClick(f.Gang[1]);
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_ANGANG);
  EXPECT_EQ(WordAt(ops[0], 10) & 0xFF, tile);
  EXPECT_EQ(t.GangPos[0], listed - 1);
  // The server's answer and the replacement draw leave the hand whole.
  fx.socket.Arrive(ServerFrame(CMD_OPERATE, kOwnBit, 0, {OP_ANGANG, tile, tile, tile}));
  fx.socket.Arrive(ServerFrame(CMD_DRAW, kOwnBit, 0, {0, 0, 0, 0x31}));
  fx.clock.Advance(1500);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  std::vector<int> hand = OwnCodes();
  std::sort(hand.begin(), hand.end());
  std::vector<int> expected = kTwoSets;
  expected.erase(std::remove(expected.begin(), expected.end(), tile), expected.end());
  expected.push_back(0x31);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hand, expected);
  std::vector<int> images;
  for (long k = me.handStart; k <= me.handStart + me.handNum - 1; ++k)
    images.push_back(me.mj[k].ind);
  std::sort(images.begin(), images.end());
  EXPECT_EQ(std::unique(images.begin(), images.end()), images.end()) << "each tile once";
}

// An exposed peng of 0x25 with its fourth tile in the hand, and four 0x29:
// the kong choice lists the added kong first, then the concealed set. The
// chosen tile's neighbours in the hand decide which kong is asked for.
TEST(ClaimChoices, TheKongChoiceAsksForTheKindItsTileFitsAndNothingWhenNoneFits) {
  const std::vector<int> hand = {0x11, 0x12, 0x13, 0x25, 0x29, 0x29, 0x29, 0x29, 0x41, 0x42, 0x43};
  struct Case {
    const char* what;
    int choice;
    std::vector<int> handWhenChosen;  // empty: as dealt
    int op;                           // 0: nothing is asked for
    int tile;
  };
  const Case cases[] = {
      {"the peng's fourth tile: an added kong", 0, {}, OP_BUGANG, 0x25},
      {"a tile with an equal neighbour: the concealed kong", 1, {}, OP_ANGANG, 0x29},
      // The hand has moved meanwhile: the set's first copy now stands in the
      // last three slots, too few for a concealed kong, and no discard is offered.
      {"too near the hand's end",
       1,
       {0x11, 0x12, 0x13, 0x25, 0x41, 0x42, 0x43, 0x44, 0x29, 0x29, 0x29},
       0,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ClaimTable x;
    x.OnScreen();
    x.OwnTurn({0x11});
    SeatInfo& me = x.g.custom[0];
    for (long m = 1; m <= 3; ++m) {
      me.mj[m].pai = 0x25;
      me.mj[m].state = 3;
    }
    me.sum = 6;
    me.handStart = 7;
    x.LayOwnHand(hand, 0, 20);
    x.OfferNow(OP_BUGANG | OP_ANGANG | OP_GUO);
    LeftClick(x.f.Operation[2]);
    ASSERT_FALSE(x.f.Gang[1]->isHidden()) << "two kongs: the player chooses";
    ASSERT_EQ(x.t.GangTile[0], 0x25);
    ASSERT_EQ(x.t.GangTile[1], 0x29);
    if (!k.handWhenChosen.empty()) x.LayOwnHand(k.handWhenChosen, 0, 20);
    LeftClick(x.f.Gang[k.choice]);
    for (long i = 0; i <= 4; ++i) {
      EXPECT_TRUE(x.f.Gang[i]->isHidden()) << i;
      EXPECT_TRUE(x.f.Operation[i]->isHidden()) << i;
    }
    EXPECT_FALSE(x.g.TurnCountOn);
    const auto ops = x.Operations();
    if (k.op == 0) {
      EXPECT_TRUE(ops.empty()) << "no request";
      continue;
    }
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(WordAt(ops[0], 8), k.op);
    const int tileWord = k.op == OP_BUGANG ? 14 : 10;
    EXPECT_EQ(WordAt(ops[0], tileWord) & 0xFF, k.tile);
  }
}

TEST(ClaimChoices, PengWithOneCopyOrFourAsksForNothingAndTheCountdownStaysStopped) {
  const std::vector<int> hands[] = {
      {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x25, 0x29, 0x41, 0x42, 0x43, 0x44, 0x45},
      {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x25, 0x25, 0x25, 0x25, 0x41, 0x42, 0x43}};
  for (const auto& hand : hands) {
    ClaimTable x;
    x.OnScreen();
    x.OwnTurn(hand);
    x.g.canOutCard = false;
    x.Offer(OP_PENG | OP_GUO);
    x.t.lastOutCard = 0x25;
    LeftClick(x.f.Operation[1]);
    EXPECT_FALSE(x.g.TurnCountOn);
    EXPECT_TRUE(x.f.Number->isHidden());
    for (long i = 0; i <= 3; ++i) EXPECT_TRUE(x.f.pic_peng[i]->isHidden());
    x.fx.clock.Advance(20000);
    EXPECT_TRUE(x.Operations().empty()) << "no request and no pass";
  }
}

TEST_F(ClaimClicks, TheWinButtonClaimsAndLeavesTheOfferUnanswered) {
  OwnTurn(kThirteen);
  OfferNow(OP_HU | OP_GUO);
  LeftClick(f.Operation[3]);
  EXPECT_FALSE(g.opSent);
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_HU);
}

TEST_F(ClaimClicks, AWinOfferAnsweredWithAPengStillClaimsTheWinAtTheCountdownsEnd) {
  OwnTurn(kPengChoice, 2);
  g.canOutCard = false;
  OfferNow(OP_HU | OP_PENG | OP_GUO);
  t.lastOutCard = 0x25;
  LeftClick(f.Operation[1]);
  ASSERT_FALSE(f.pic_peng[0]->isHidden());
  LeftClick(f.pic_peng[0]);
  fx.clock.Advance(10000);
  const auto ops = Operations();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_PENG);
  EXPECT_EQ(WordAt(ops[1], 8), OP_HU);
  EXPECT_TRUE(Sent().empty()) << "no discard follows";
}

// The own claim voices: only the expected file exists, so a sound in the main
// buffer tells that its name was asked for.
class ClaimVoices : public ::testing::Test {
 protected:
  DiskAudio audio;
  int folders = 0;

  struct Voiced : ClaimTable {
    Media& m = fx.c().media;
    Voiced(const QString& folder, const std::vector<int>& hand) {
      OnScreen();
      OwnTurn(hand);
      if (!m.audio.IsOpen()) m.InitDirectSound();
      m.VoiceOn = true;
      m.VoicePath = folder;
      // The own voice as a seat draw gives it: a woman's second dialect voice.
      UserDetail& own = g.Detail[0];
      own.voice1 = QStringLiteral("27");
      own.voice2 = QStringLiteral("20");
      own.sex = 0;
      own.voiceSex = 2;
    }
    ~Voiced() { m.audio.Close(); }
    // Writes the voice file of that name into the voice folder.
    void WriteVoice(const char* name) { WriteWav(m.VoicePath + QString::fromLatin1(name)); }
    bool Playing() { return m.audio.HasSound(0); }
  };
  QString Folder() {
    const QString name = QString::number(++folders);
    QDir(audio.dir.path()).mkdir(name);
    return audio.dir.filePath(name) + QChar('/');
  }
};

TEST_F(ClaimVoices, EachClaimButtonPlaysItsOwnVoice) {
  struct Case {
    const char* what;
    int flags;
    int button;
    std::vector<int> hand;
    const char* voice;
  };
  const Case cases[] = {
      {"peng", OP_PENG | OP_GUO, 1, kThirteen, "v27200202.wav"},
      {"kong on the discard",
       OP_GANG | OP_GUO,
       2,
       {0x11, 0x12, 0x13, 0x21, 0x22, 0x29, 0x45, 0x45, 0x45, 0x41, 0x42, 0x43, 0x48},
       "v27200203.wav"},
      {"win", OP_HU | OP_GUO, 3, kThirteen, "v27200209.wav"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Voiced x(Folder(), k.hand);
    ASSERT_TRUE(x.m.audio.IsOpen());
    x.WriteVoice(k.voice);
    x.g.canOutCard = false;
    x.OfferNow(k.flags);
    x.t.lastOutCard = 0x45;
    ASSERT_FALSE(x.Playing());
    LeftClick(x.f.Operation[k.button]);
    EXPECT_FALSE(x.Operations().empty());
    EXPECT_TRUE(x.Playing()) << "voice " << k.voice;
  }
}

TEST_F(ClaimVoices, TheKongChoicePlaysTheConcealedKongVoice) {
  Voiced x(Folder(), kTwoSets);
  ASSERT_TRUE(x.m.audio.IsOpen());
  x.WriteVoice("v27200206.wav");
  x.OfferNow(OP_ANGANG | OP_GUO);
  LeftClick(x.f.Operation[2]);
  EXPECT_FALSE(x.Playing()) << "the kong button's voice is another file";
  ASSERT_FALSE(x.f.Gang[0]->isHidden());
  LeftClick(x.f.Gang[0]);
  EXPECT_EQ(x.Operations().size(), 1u);
  EXPECT_TRUE(x.Playing());
}

}  // namespace
}  // namespace qv::test
