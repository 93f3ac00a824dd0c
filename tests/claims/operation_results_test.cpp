// Message 7 for every seat: the claim word beside another seat, the meld in
// the seat's row, the hand shrinking, the claimed discard leaving the middle
// of the table, the first win, and bad counts refused by the trap.
#include <QLabel>
#include <functional>

#include "claims/operation_fixture.h"
#include "claims/score_form.h"
#include "game/user_detail.h"
#include "media/media.h"
#include "support/wav_file.h"

namespace qv::test {
namespace {

struct SideSeat {
  long rel;
  QPoint meld[3];  // slots 2, 3, 4
  QSize size;
};
const SideSeat kSides[] = {
    {1, {{153, 206}, {148, 224}, {143, 242}}, {45, 35}},
    {2, {{774, 122}, {740, 122}, {706, 122}}, {34, 40}},
    {3, {{917, 530}, {912, 515}, {907, 500}}, {45, 35}},
};

// Face picture of a bamboo tile (suit index 1) of rank r in view v.
int Bamboo(long v, int r) { return static_cast<int>(v * 36 + 9 + r - 1); }

TEST(OperationResults, AnotherSeatsPengTakesTwoHandTilesAndTheDiscardIntoItsRow) {
  for (const SideSeat& side : kSides) {
    SCOPED_TRACE(side.rel);
    OperationTable h;
    h.DealHand();
    h.OwnPutsOut(0x27);
    const long r = side.rel;
    const long claimed = h.g.blinkCardInd;
    const long first = h.Slot(r, 4), second = h.Slot(r, 5), third = h.Slot(r, 6);
    const SeatInfo& who = h.g.custom[r];
    const int16_t ownCursor = h.g.custom[0].outX;
    h.Operate(kBitOf[r], OP_PENG, 0x27);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;

    EXPECT_EQ(who.handStart, 7);
    EXPECT_EQ(who.handNum, 11);
    EXPECT_EQ(who.sum, 7);
    const long meld[3] = {first, second, claimed};
    for (long k = 0; k <= 2; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(who.mj[2 + k].ind, meld[k]);
      EXPECT_EQ(who.mj[2 + k].state, 3);
      EXPECT_EQ(who.mj[2 + k].pai, 0x27);
      EXPECT_EQ(h.Geo(meld[k]), QRect(side.meld[k], side.size));
      EXPECT_EQ(h.Img(meld[k])->ResId(), Res(Bamboo(r, 7)));
      EXPECT_FALSE(h.Img(meld[k])->isHidden());
    }
    // The third hand tile stands apart at the end of the row.
    EXPECT_EQ(who.mj[17].ind, third);
    const QPoint before = h.Geo(h.Slot(r, 16)).topLeft();
    const QPoint apart[4] = {{},
                             {before.x() - 5, before.y() + 29},
                             {220, before.y()},
                             {before.x() - 5, before.y() - 29}};
    EXPECT_EQ(h.Geo(third).topLeft(), apart[r]);
    // Eleven tiles: four stood tiles in their row and seven backs.
    EXPECT_EQ(h.ShownInHand(r), 7);
    for (long i = 7; i <= 10; ++i) EXPECT_TRUE(h.Img(h.Slot(r, i))->isHidden()) << i;
    CheckedArray<PictureCtl*, 0, 3>* rows[4] = {nullptr, &h.f.img_TeskOne, &h.f.img_TeskTwo,
                                                &h.f.img_TeskThree};
    for (long i = 0; i <= 3; ++i) EXPECT_FALSE((*rows[r])[i]->isHidden()) << i;
    EXPECT_EQ(h.g.firstFourNum[r], 4);

    // The seat discards; the next draw files that discard, and the claimed
    // tile stays in the meld, out of the own discard row.
    const QRect inMeld = h.Geo(claimed);
    const QPoint cursor(who.outX, who.outY);
    h.DiscardMsg(kBitOf[r], 0x11);
    EXPECT_EQ(h.g.blinkCardInd, third);
    EXPECT_EQ(who.handNum, 10);
    h.DrawMsg(kOwnBit, 0x41);
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(h.Geo(third).topLeft(), cursor);
    EXPECT_EQ(h.Geo(claimed), inMeld);
    EXPECT_EQ(h.g.custom[0].outX, ownCursor);
  }
}

TEST(OperationResults, AnotherSeatsChiDrawsTheFacesButRecordsNoMeld) {
  OperationTable h;
  h.DealHand();
  h.OwnPutsOut(0x23);
  h.fx.Dispatch(OperationFrame(kRightBit, OP_CHI, 0x21, 0x22, 0x23));
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  const SeatInfo& who = h.g.custom[3];
  EXPECT_EQ(who.handNum, 11);
  EXPECT_EQ(who.sum, 7);
  for (long k = 0; k <= 2; ++k) {
    EXPECT_EQ(h.Img(who.mj[2 + k].ind)->ResId(), Res(Bamboo(3, 1 + static_cast<int>(k))));
    EXPECT_NE(who.mj[2 + k].state, 3);
  }
}

TEST(OperationResults, ClaimWordShowsBesideAnotherSeatOnly) {
  struct Case {
    int op;
    long rel;
    bool bubble;
    int word;  // kind of claim-word picture, -1 none
  };
  const Case cases[] = {
      {OP_PENG, 1, true, 1},  {OP_GANG, 3, true, 2},   {OP_ANGANG, 2, true, 3}, {OP_HU, 3, true, 7},
      {OP_GUO, 1, false, -1}, {OP_PENG, 0, false, -1}, {OP_CHI, 3, true, 0},  // 吃
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "op " << k.op << " seat " << k.rel);
    OperationTable h;
    h.DealHand();
    int tile = 0x27;
    if (k.rel == 0) {
      h.DrawMsg(kRightBit);
      h.DiscardMsg(kRightBit, 0x45);
      h.g.TeskInOpNum = 0;
      h.t.Send_PengPai(0x45);
      tile = 0x45;
    } else {
      h.OwnPutsOut(0x27);
    }
    // Another seat's bubble is up; the operation hides it unless it is the operator's.
    const long other = k.rel == 1 ? 3 : 1;
    h.f.Speak[other - 1]->show();
    h.g.BubbleOn = false;
    h.fx.Dispatch(OperationFrame(kBitOf[k.rel], k.op, tile, tile, tile));
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    if (k.rel == 0) {
      EXPECT_FALSE(h.g.BubbleOn);
      EXPECT_FALSE(h.f.Speak[other - 1]->isHidden());
      EXPECT_TRUE(h.f.Words->isHidden());
      continue;
    }
    EXPECT_TRUE(h.g.BubbleOn);
    EXPECT_EQ(h.g.BubbleSeat, k.rel - 1);
    EXPECT_TRUE(h.f.Speak[other - 1]->isHidden());
    EXPECT_EQ(h.f.Speak[k.rel - 1]->isHidden(), !k.bubble);
    if (k.word >= 0) {
      EXPECT_EQ(h.f.Words->ResId(), 940 + 10 * k.rel + k.word);
    }
  }
  OperationTable h;
  h.DealHand();
  h.OwnPutsOut(0x27);
  h.Operate(kLeftBit, OP_PENG, 0x27);
  EXPECT_EQ(h.f.Speak[0]->geometry(), QRect(8, 280, 81, 81));
  EXPECT_EQ(h.f.Words->geometry(), QRect(22, 299, 90, 67));

  // The top seat's bubble follows its avatar wherever that stands.
  h.f.Tou[2]->setGeometry(500, 40, 60, 50);
  h.Operate(kTopBit, OP_GANG, 0x27);
  EXPECT_EQ(h.f.Speak[1]->geometry(), QRect(500 + 48 - 60, 40 + 40 + 65, 81, 81));
  EXPECT_EQ(h.f.Words->geometry(), QRect(488 + 14, 145 + 19, 79, 79));
}

// Another seat's claim voice: only the expected voice file exists (and the
// discard effect), so a sound left in the main buffer tells which name was
// asked for; a pass cuts the effect.
TEST(OperationResults, AnotherSeatsClaimSaysItsVoiceAtFullVolume) {
  struct Case {
    int op;
    long rel;
    const char* voice;  // nullptr: nothing may stay playing
  };
  const Case cases[] = {
      {OP_CHI, 3, "v27200501.wav"},
      {OP_PENG, 1, "v27200502.wav"},
      {OP_GANG, 2, "v27200503.wav"},
      {OP_ANGANG, 3, "v27200503.wav"},
      {OP_BUGANG, 1, "v27200503.wav"},
      {OP_HU, 2, "v27200509.wav"},
      {OP_GUO, 1, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "op " << k.op << " seat " << k.rel);
    DiskAudio audio;
    OperationTable h;
    h.DealHand();
    h.OwnPutsOut(0x27);
    Media& m = h.fx.c().media;
    if (!m.audio.IsOpen()) m.InitDirectSound();
    ASSERT_TRUE(m.audio.IsOpen());
    m.VoiceOn = true;
    m.VoicePath = audio.dir.path() + QChar('/');
    m.SoundFile[2] = audio.dir.filePath("effect.wav");
    WriteWav(m.SoundFile[2]);
    if (k.voice) WriteWav(m.VoicePath + QString::fromLatin1(k.voice));
    UserDetail& who = h.g.Detail[k.rel];
    who.voice1 = QStringLiteral("27");
    who.voice2 = QStringLiteral("20");
    who.sex = 0;
    who.voiceSex = 5;
    m.audio.SetVolume(0, -2000);
    h.Operate(kBitOf[k.rel], k.op, 0x27);
    EXPECT_EQ(m.audio.HasSound(0), k.voice != nullptr);
    if (k.voice) {
      EXPECT_EQ(m.audio.Volume(0), 0) << "full volume";
    }
    m.audio.Close();
  }
}

TEST(OperationResults, FirstWinMarksTheWinnerAndAnOwnWinTakesTheDiscard) {
  OperationTable h;
  h.DealHand();
  h.OwnPutsOut(0x27);
  h.DrawMsg(kRightBit);
  h.DiscardMsg(kRightBit, 0x45);
  const long discard = h.g.blinkCardInd;
  h.fx.Dispatch(OperationFrame(kOwnBit, OP_HU, 0, 0, 0x45));
  ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
  EXPECT_EQ(h.t.WinSeat, 0);
  ScoreForm& w = h.fx.c().claims.Score();
  EXPECT_EQ(w.ID[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(w.ID[2]->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  const SeatInfo& me = h.g.custom[0];
  const QRect last = h.Geo(me.mj[me.handStart + me.handNum - 1].ind);
  EXPECT_EQ(h.Geo(discard), QRect(last.x() + 48, 564, 48, 78));
  EXPECT_EQ(h.Img(discard)->ResId(), Res(2 * 9 + 4));

  // A later win of the same hand changes nothing.
  h.fx.Dispatch(OperationFrame(kTopBit, OP_HU, 0, 0, 0x45));
  EXPECT_EQ(h.t.WinSeat, 0);
  EXPECT_EQ(w.ID[0]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(OperationResults, SideSeatsConcealedTilesAreStackedAgain) {
  OperationTable h;
  h.DealHand();
  h.OwnPutsOut(0x27);
  h.Operate(kLeftBit, OP_PENG, 0x27);
  h.Operate(kRightBit, OP_GUO, 0);
  const SeatInfo& left = h.g.custom[1];
  for (long i = left.handStart + 1; i <= left.handStart + left.handNum - 1; ++i)
    EXPECT_GT(h.Z(h.Slot(1, i)), h.Z(h.Slot(1, i - 1))) << i;
  const SeatInfo& right = h.g.custom[3];
  for (long i = right.handStart + 1; i <= right.handStart + right.handNum - 1; ++i)
    EXPECT_LT(h.Z(h.Slot(3, i)), h.Z(h.Slot(3, i - 1))) << i;
}

// Stood tiles the operation used are no longer concealed: the restacking
// starts after them and leaves their images as they lay.
TEST(OperationResults, RestackingStartsAfterTheStoodTilesUsed) {
  for (long rel : {1L, 3L}) {
    SCOPED_TRACE(rel);
    OperationTable h;
    h.DealHand();
    h.OwnPutsOut(0x27);
    const SeatInfo& who = h.g.custom[rel];
    const long hs = who.handStart;
    // The two skipped slots lie in the order the pass would turn round.
    if (rel == 1) {
      h.Img(h.Slot(rel, hs + 1))->raise();
      h.Img(h.Slot(rel, hs))->raise();
    } else {
      h.Img(h.Slot(rel, hs + 1))->lower();
      h.Img(h.Slot(rel, hs))->lower();
    }
    const bool firstAbove = h.Z(h.Slot(rel, hs)) > h.Z(h.Slot(rel, hs + 1));
    h.fx.Dispatch(OperationFrame(kBitOf[rel], OP_GUO, 0, 0, 0, 2));
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(h.Z(h.Slot(rel, hs)) > h.Z(h.Slot(rel, hs + 1)), firstAbove);
    for (long i = hs + 3; i <= hs + who.handNum - 1; ++i) {
      const bool above = h.Z(h.Slot(rel, i)) > h.Z(h.Slot(rel, i - 1));
      EXPECT_EQ(above, rel == 1) << i;
    }
  }
}

TEST(OperationResults, CountsPastTheDataEndTheProgramThroughTheTrap) {
  struct Case {
    const char* what;
    std::function<void(OperationTable&)> spoil;
    int op, used;
  };
  const Case cases[] = {
      {"more stood tiles used than stand", [](OperationTable&) {}, OP_PENG, 5},
      {"stood tiles used past 17", [](OperationTable&) {}, OP_GANG, 200},
      {"no discard to claim", [](OperationTable& h) { h.g.blinkCardInd = -1; }, OP_PENG, 0},
      {"a concealed count past the slots", [](OperationTable& h) { h.g.custom[2].handNum = 15; },
       OP_ANGANG, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OperationTable h;
    h.DealHand();
    h.OwnPutsOut(0x27);
    k.spoil(h);
    const size_t restored = h.fx.lobby.restored.size();
    h.fx.Dispatch(OperationFrame(kTopBit, k.op, 0x27, 0x27, 0x27, k.used));
    EXPECT_TRUE(h.fx.ender.ended);
    EXPECT_EQ(h.fx.ender.status, EndStatus::Error);
    EXPECT_NE(h.fx.ender.reason.find("operation display error"), std::string::npos)
        << h.fx.ender.reason;
    EXPECT_EQ(h.fx.lobby.restored.size(), restored + 1);
  }
}

}  // namespace
}  // namespace qv::test
