// Offers, the turn and next-hand countdowns and the automatic play.
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// Each test starts from a table of four seated players with the sent frames cleared, so Sent sees
// only what the test itself causes; s, g and f refer into the fixture's one client.
class OfferTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    fx.SeatFourPlayers();  // own seat bit 4
    fx.socket.sent.clear();
  }
  // Builds an offer to a seat bit, with the operation mask as its first value and the token in the
  // frame; the countdown seconds go in byte 100.
  static QByteArray Offer(int seat, int ops, int seconds, int token = 0x21) {
    QByteArray fr = ServerFrame(CMD_OFFER, seat, token, {ops});
    fr[100] = static_cast<char>(seconds);
    return fr;
  }
  // Gives the own seat a hand of n concealed tiles on images 10, 11, ...
  void Hand(int n) {
    // Concealed tiles start at slot 4, so a hand of 14 fills slots 4 to 17; tile values cycle 0x21
    // to 0x29 by k % 9, and images count up from 10.
    SeatInfo& own = g.custom[0];
    own.handStart = 4;
    own.handNum = static_cast<int16_t>(n);
    for (int k = 0; k < n; ++k) {
      own.mj[4 + k].pai = static_cast<int16_t>(0x21 + k % 9);
      own.mj[4 + k].ind = static_cast<int16_t>(10 + k);
    }
  }
  // Keeps the sent frames whose id in byte 3 matches, in the order they were sent.
  std::vector<QByteArray> Sent(int id) {
    std::vector<QByteArray> out;
    for (const QByteArray& fr : fx.socket.sent)
      if (fr[3] == id) out.push_back(fr);
    return out;
  }
  // Advances the fake clock by whole seconds, n × 1000 ms.
  void Seconds(int n) { fx.clock.Advance(1000 * n); }
};

// Mask 0x89 is 0x09 plus 0x80, the bit that still earns a win claim after an answered offer. Here
// it arms AutoHu and leaves the countdown at 0. Three seconds later exactly one operate frame goes
// out, OP_HU with the offer's token 0x33 in byte 7, and no discard.
TEST_F(OfferTest, OwnOfferArmsTheButtonsAndAWinAnswersItselfOnce) {
  Hand(14);
  fx.Dispatch(Offer(4, 0x89, 15, 0x33));
  EXPECT_EQ(g.OpToken, 0x33);
  EXPECT_TRUE(f.Operation[4]->isEnabled());
  EXPECT_TRUE(f.Operation[1]->isEnabled());
  EXPECT_TRUE(f.Operation[3]->isEnabled());
  EXPECT_FALSE(f.Operation[2]->isEnabled());
  EXPECT_EQ(f.Operation[3]->ResId(), 151);
  EXPECT_TRUE(fx.c().table.AutoHu);
  EXPECT_EQ(g.CountDownNum, 0);
  EXPECT_TRUE(g.canOutCard);
  Seconds(3);
  const auto ops = Sent(CMD_OPERATE);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_HU);
  EXPECT_EQ(static_cast<uint8_t>(ops[0][7]), 0x33);
  EXPECT_TRUE(Sent(CMD_DISCARD).empty());
}

TEST_F(OfferTest, SecondsOfTheCountdown) {
  // Worked rows: the own seat keeps 15 seconds for mask 0x06, but its 2 for mask 0x01 becomes 10,
  // while another seat keeps its 2. In hide-all mode the own seat counts 0 and another seat 1.
  // Every row turns the turn countdown on.
  const struct {
    int seat, ops, byte100;
    bool hideAll;
    int expect;
  } cases[] = {
      {4, 0x06, 15, false, 15}, {4, 0x01, 2, false, 10}, {1, 0x01, 2, false, 2},
      {4, 0x01, 15, true, 0},   {1, 0x01, 15, true, 1},
  };
  for (const auto& k : cases) {
    g.HideAllMode = k.hideAll;
    fx.Dispatch(Offer(k.seat, k.ops, k.byte100));
    EXPECT_EQ(g.CountDownNum, k.expect) << k.seat << " " << k.byte100;
    EXPECT_TRUE(g.TurnCountOn);
  }
  g.HideAllMode = false;
  // Mask 0x06 leaves all five operation buttons shown but disabled.
  fx.Dispatch(Offer(4, 0x06, 15));
  for (long k = 0; k <= 4; ++k) {
    EXPECT_FALSE(f.Operation[k]->isHidden());
    EXPECT_FALSE(f.Operation[k]->isEnabled());
  }
}

// Ten-second offer: 50 ms in, the number already reads 9, and nine seconds later it reads 0 in red
// with nothing sent. One more second plus a 200 ms pump sends one OP_GUO pass and one discard of
// slot 17, the last of the fourteen tiles. The discard keeps the tile value to 12 bits and or-s it
// with 0x4000.
TEST_F(OfferTest, ExpiryPassesAndDiscardsTheLastFreeTile) {
  Hand(14);
  fx.Dispatch(Offer(4, 0x01, 10));
  fx.clock.Advance(50);  // the first step comes with the next tick
  std::vector<QString> shown{f.Number->text()};
  for (int i = 0; i < 9; ++i) {
    Seconds(1);
    shown.push_back(f.Number->text());
  }
  EXPECT_EQ(shown, (std::vector<QString>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(f.Number->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(Sent(CMD_OPERATE).empty());
  Seconds(1);
  fx.clock.Advance(200);  // the pump sends one frame a tick
  const auto ops = Sent(CMD_OPERATE);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(WordAt(ops[0], 8), OP_GUO);
  const auto discards = Sent(CMD_DISCARD);
  ASSERT_EQ(discards.size(), 1u);
  EXPECT_EQ(WordAt(discards[0], 14), (g.custom[0].mj[17].pai & 0xFFF) | 0x4000);
  EXPECT_FALSE(g.TurnCountOn);
}

// An answered offer gets no pass at its end; one that allows a win still
// gets the win claim.
TEST_F(OfferTest, AnAnsweredOfferGetsNoPassButAWinOfferStillClaimsTheWin) {
  const struct {
    int ops;
    std::vector<int> sent;
  } cases[] = {{0x09, {}}, {0x89, {OP_HU}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ops);
    // Reset so each round starts with no automatic plays counted.
    g.AutoPlayCount = 0;
    Hand(13);
    fx.Dispatch(Offer(4, k.ops, 15));
    g.opSent = true;  // the player claimed already
    // Seventeen seconds runs past the 15-second countdown.
    Seconds(17);
    std::vector<int> ops;
    for (const QByteArray& fr : Sent(CMD_OPERATE)) ops.push_back(WordAt(fr, 8));
    EXPECT_EQ(ops, k.sent);
    EXPECT_TRUE(Sent(CMD_DISCARD).empty());
    // Cleared so the next round's Sent sees only its own frames.
    fx.socket.sent.clear();
  }
}

// A 3-second countdown for seat bit 1 ends within 5 seconds without an operate frame, with the
// turn count off and the number hidden.
TEST_F(OfferTest, AnotherSeatsCountdownEndsSilently) {
  fx.Dispatch(Offer(1, 0x01, 3));
  Seconds(5);
  EXPECT_TRUE(fx.socket.sent.empty() || Sent(CMD_OPERATE).empty());
  EXPECT_FALSE(g.TurnCountOn);
  EXPECT_TRUE(f.Number->isHidden());
}

// Three own 3-second offers, each left to expire in turn, switch on hide-all mode, zero the
// default countdown and minimise the form.
TEST_F(OfferTest, TheThirdExpiryInARowHidesAll) {
  for (int turn = 0; turn < 3; ++turn) {
    Hand(13);
    fx.Dispatch(Offer(4, 0x01, 3));
    Seconds(5);
  }
  EXPECT_TRUE(g.HideAllMode);
  EXPECT_EQ(g.CountDownDef, 0);
  EXPECT_TRUE(f.isMinimized());
}

// Mask 0x20 with a kong candidate count of 5 in byte 36 ends the client through the trap.
TEST_F(OfferTest, AFifthKongCandidateTakesTheTrap) {
  QByteArray fr = Offer(4, 0x20, 15);
  fr[36] = 5;
  fx.Dispatch(fr);
  EXPECT_TRUE(fx.ender.ended);
}

TEST_F(OfferTest, TileFlowAndResultsClearTheTurn) {
  fx.Dispatch(Offer(4, 0x09, 15));
  // Another seat's peng ends the own turn: the countdown stops and all five buttons are hidden.
  fx.Dispatch(ServerFrame(CMD_OPERATE, 1, 0, {OP_PENG, 0x25, 0x25, 0x25}));
  EXPECT_FALSE(g.TurnCountOn);
  for (long k = 0; k <= 4; ++k) EXPECT_TRUE(f.Operation[k]->isHidden());
}

// Counts 15, then 14 after one second and 4 after eleven, with no ready sent. Five more seconds
// run it out, and after a 200 ms pump one continue frame carries 1 in the word at byte 14.
// readySent is then set, the start button locks and the next-hand countdown stops.
TEST_F(OfferTest, NextHandCountdownSendsReadyAtItsEnd) {
  g.readySent = false;
  fx.c().table.StartNextCountdown(15);
  fx.clock.Advance(50);
  EXPECT_EQ(g.CountDownNum, 15);  // the first second is a whole one
  Seconds(1);
  EXPECT_EQ(g.CountDownNum, 14);
  EXPECT_EQ(f.Number->text(), QStringLiteral("14"));
  Seconds(10);
  EXPECT_TRUE(Sent(CMD_CONTINUE).empty());
  EXPECT_EQ(g.CountDownNum, 4);
  Seconds(5);
  fx.clock.Advance(200);
  const auto ready = Sent(CMD_CONTINUE);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(WordAt(ready[0], 14), 1);
  EXPECT_TRUE(g.readySent);
  EXPECT_TRUE(fx.c().table.AnNiuDisabled[2]);
  EXPECT_FALSE(g.NextCountOn);
}

TEST_F(OfferTest, BothCountdownsCountTheOneNumberShown) {
  fx.c().table.StartNextCountdown(15);
  // An offer to another seat sets the number both countdowns count.
  fx.Dispatch(Offer(1, 0x01, 30));
  EXPECT_EQ(g.CountDownNum, 30);
  ASSERT_TRUE(g.TurnCountOn);
  ASSERT_TRUE(g.NextCountOn);
  // 1100 ms takes both countdowns past their first whole second; from then on each steps the same
  // number once a second, so three seconds take 6 off it.
  fx.clock.Advance(1100);
  const int before = g.CountDownNum;
  Seconds(3);
  EXPECT_EQ(g.CountDownNum, before - 6) << "two steps a second";
  EXPECT_EQ(f.Number->text(), QString::number(before - 6));
}

}  // namespace
}  // namespace qv::test
