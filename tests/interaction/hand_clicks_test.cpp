// A click on an own hand tile discards it at once; the pass of an open offer
// leaves first; the stood-tile discard goes face down and marked.
#include <gtest/gtest.h>

#include "interaction/input_fixture.h"

namespace qv::test {
namespace {

class HandClicks : public ::testing::Test, public InputTable {};

const std::vector<int> kHand = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x24,
                                0x25, 0x26, 0x41, 0x42, 0x43, 0x44, 0x45};

// OwnTurn leaves the offer open (opSent false), so one click must send the pass first and then the
// discard.
TEST_F(HandClicks, AClickSendsThePassThenTheDiscardAndShowsItAtOnce) {
  OwnTurn(kHand);
  // handStart + 3 picks the fourth code of kHand, 0x21, which byte 15 of the discard frame must
  // then carry.
  const long slot = g.custom[0].handStart + 3;  // 0x21
  const int image = g.custom[0].mj[slot].ind;
  fx.c().AtBoundary([&] { t.MJ_Image_MouseDown(image, 1, 0, 0, 0); });

  const auto sent = Sent();
  // Byte 14 of the discard is 0x40, byte 15 is the tile code, and bytes 16 and 17 are zero for a
  // plain discard; the stood-tile discard below sets both to 1.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Id(sent[0]), CMD_OPERATE);
  EXPECT_EQ(WordAt(sent[0], 8), OP_GUO);
  EXPECT_EQ(Id(sent[1]), CMD_DISCARD);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][14]), 0x40);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][15]), 0x21);
  EXPECT_EQ(sent[1][16], 0);
  EXPECT_EQ(sent[1][17], 0);

  // The tile stands at the centre at discard size, the hand has closed up.
  const QRect r = Geo(image);
  // The tile is resized to the discard size of 36 by 50 and centred by (width − 48) / 2. For
  // example, a 1000-wide Pic1 puts it at x 476.
  EXPECT_EQ(r.size(), QSize(36, 50));
  EXPECT_EQ(r.x(), (f.Pic1->width() - 48) / 2);
  // handNum drops from 14 to 13 before the server answers, and lockOutFlag and lockOutCard hold
  // the pending tile until the announcement comes.
  EXPECT_EQ(g.custom[0].handNum, 13);
  EXPECT_EQ(g.lockOutFlag, 1);
  EXPECT_EQ(g.lockOutCard, 0x21);
  EXPECT_EQ(g.blinkCardInd, image);
  EXPECT_FALSE(g.canOutCard);
  EXPECT_TRUE(g.opSent);
  EXPECT_EQ(g.opState, 2);
  // No slot from the clicked one up to the thirteenth still names the image, so the later tiles
  // have moved over the gap.
  for (long i = slot; i < g.custom[0].handStart + 13; ++i) EXPECT_NE(g.custom[0].mj[i].ind, image);

  // The server's own announcement leaves the hand alone.
  Discard(kOwnBit, 0x21);
  // Replaying the own announcement clears the lock but keeps handNum at 13, so the tile is not
  // taken out a second time.
  EXPECT_EQ(g.custom[0].handNum, 13);
  EXPECT_EQ(g.lockOutFlag, 0);
}

TEST_F(HandClicks, AnAnsweredOfferSendsOnlyTheDiscard) {
  OwnTurn(kHand);
  // An offer already answered needs no second OP_GUO ahead of the discard.
  g.opSent = true;
  fx.c().AtBoundary([&] { t.MJ_Image_MouseDown(g.custom[0].mj[6].ind, 1, 0, 0, 0); });
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), CMD_DISCARD);
}

TEST_F(HandClicks, ClicksThatMayNotDiscardDoNothing) {
  struct Case {
    const char* what;
    bool canOut, declared;
    int allow;
    bool lastTile;
    bool discards;
  } cases[] = {
      {"not the player's turn", false, false, 0, false, false},
      {"declared, stood discard not yet confirmed", true, true, 0, true, false},
      {"confirmed: another tile than the drawn one", true, true, 1, false, false},
      {"confirmed: the drawn tile", true, true, 1, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case builds its own InputTable so that the flags set by one case cannot carry into the
    // next.
    InputTable x;
    x.OwnTurn(kHand);
    x.g.canOutCard = k.canOut;
    x.g.TeskDeclared = x.g.TeskDeclSent = k.declared;
    // A TeskAllow[0] of 1 stands for the confirmed stood discard; after that only the tile at
    // handStart + 13, the fourteenth, may go.
    x.t.TeskAllow[0] = static_cast<int16_t>(k.allow);
    const SeatInfo& me = x.g.custom[0];
    const int image = me.mj[k.lastTile ? me.handStart + 13 : me.handStart + 2].ind;
    x.fx.c().AtBoundary([&] { x.t.MJ_Image_MouseDown(image, 1, 0, 0, 0); });
    // A second press with button 2 follows the first. handNum must stay 14 when no discard is
    // allowed, and 13, not 12, when one is, so two presses never discard twice.
    x.fx.c().AtBoundary([&] { x.t.MJ_Image_MouseDown(image, 2, 0, 0, 0); });
    EXPECT_EQ(x.g.custom[0].handNum, k.discards ? 13 : 14);
    bool discardSent = false;
    for (const QByteArray& b : x.Sent()) discardSent |= Id(b) == CMD_DISCARD;
    EXPECT_EQ(discardSent, k.discards);
  }
}

TEST_F(HandClicks, TheStoodTileGoesFaceDownWithItsMarks) {
  // With tesk 2 the first two codes of kHand stand, so firstFourCardind[1] is the image of 0x12.
  // Only that one is marked clickable.
  OwnTurn(kHand, 2);
  g.opSent = true;
  g.TeskDeclared = g.TeskDeclSent = true;
  g.TeskPhase = true;
  t.TeskClickable[1] = 1;
  const int image = t.firstFourCardind[1];
  fx.c().AtBoundary([&] { t.pic_TeskDummy_MouseDown(0, 1, 0, 0, 0); });
  EXPECT_EQ(g.custom[0].handNum, 14) << "a stood tile that is not raised cannot be played";
  fx.c().AtBoundary([&] { t.pic_TeskDummy_MouseDown(1, 1, 0, 0, 0); });

  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), CMD_DISCARD);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][15]), 0x12);
  EXPECT_EQ(sent[0][16], 1);
  EXPECT_EQ(sent[0][17], 1);
  EXPECT_EQ(Img(image)->ResId(), Res(8)) << "shown face down";
  EXPECT_FALSE(g.TeskPhase);
  EXPECT_TRUE(g.TeskDeclared) << "the declaration holds for the rest of the hand";
  EXPECT_EQ(g.firstFourNum[0], 1);
  EXPECT_EQ(g.custom[0].handNum, 13);
  // All four TeskClickable flags are cleared and TeskPhase is false, which is why the next click
  // on dummy 0 is refused.
  for (long k = 0; k <= 3; ++k) EXPECT_EQ(t.TeskClickable[k], 0);
  // The phase is over: a second click does nothing.
  fx.c().AtBoundary([&] { t.pic_TeskDummy_MouseDown(0, 1, 0, 0, 0); });
  EXPECT_EQ(g.custom[0].handNum, 13);
}

// With canOutCard false, a left click on a wall tile does nothing. The first right click passes
// and hides the pass button, and the second finds it hidden and sends nothing, so exactly one
// OP_GUO goes out.
TEST_F(HandClicks, ARightClickOnAnotherTilePassesOnceWhileThePassButtonShows) {
  OwnTurn(kHand);
  g.canOutCard = false;
  f.Operation[4]->show();
  const int wall = 120;  // a wall tile
  fx.c().AtBoundary([&] { t.MJ_Image_MouseDown(wall, 1, 0, 0, 0); });
  EXPECT_FALSE(f.Operation[4]->isHidden()) << "the left button passes nothing";
  fx.c().AtBoundary([&] { t.MJ_Image_MouseDown(wall, 2, 0, 0, 0); });
  fx.c().AtBoundary([&] { t.MJ_Image_MouseDown(wall, 2, 0, 0, 0); });
  EXPECT_TRUE(f.Operation[4]->isHidden());
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), CMD_OPERATE);
  EXPECT_EQ(WordAt(sent[0], 8), OP_GUO);
}

TEST_F(HandClicks, HoverRaisesOneOwnTileAtATime) {
  OwnTurn(kHand);
  const SeatInfo& me = g.custom[0];
  const int a = me.mj[5].ind, b = me.mj[7].ind;
  // Hovering an own tile lifts it 10 pixels above handY and shows the pointing hand. Hovering
  // another tile puts the first one back down.
  t.MJ_Image_MouseMove(a);
  EXPECT_EQ(Geo(a).y(), me.handY - 10);
  EXPECT_EQ(Img(a)->cursor().shape(), Qt::PointingHandCursor);
  t.MJ_Image_MouseMove(a);
  EXPECT_EQ(Geo(a).y(), me.handY - 10) << "a raised tile stays raised";
  t.MJ_Image_MouseMove(b);
  EXPECT_EQ(Geo(a).y(), me.handY);
  EXPECT_EQ(Geo(b).y(), me.handY - 10);

  // The pointer on the bare table: inside the strip under the raised tile it
  // stays, past it the tile comes down.
  in.Pic1_MouseMove(Geo(b).x() + 5, Geo(b).bottom() + 5);
  EXPECT_EQ(Geo(b).y(), me.handY - 10);
  in.Pic1_MouseMove(Geo(b).x() + 5, Geo(b).y() + Geo(b).height() + 10);
  EXPECT_EQ(Geo(b).y(), me.handY);
}

TEST_F(HandClicks, NoRaiseForASpectatorOrBetweenHands) {
  for (int k = 0; k < 2; ++k) {
    InputTable x;
    x.OwnTurn(kHand);
    // Case 0 is a spectator. Case 1 clears AnNiuDisabled[2], which OwnTurn set true. In both cases
    // the tile stays at handY with the arrow cursor.
    if (k == 0)
      x.g.isWatching = true;
    else
      x.t.AnNiuDisabled[2] = false;
    const int a = x.g.custom[0].mj[5].ind;
    x.t.MJ_Image_MouseMove(a);
    EXPECT_EQ(x.Geo(a).y(), x.g.custom[0].handY);
    EXPECT_EQ(x.Img(a)->cursor().shape(), Qt::ArrowCursor);
  }
}

}  // namespace
}  // namespace qv::test
