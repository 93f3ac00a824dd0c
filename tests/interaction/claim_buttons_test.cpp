// The claim buttons answer an offer once: peng, kong with its choice, win,
// pass, the stood-tile declaration, and the right-click pass on the table.
#include <gtest/gtest.h>

#include <QLabel>

#include "interaction/input_fixture.h"

namespace qv::test {
namespace {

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

}  // namespace
}  // namespace qv::test
