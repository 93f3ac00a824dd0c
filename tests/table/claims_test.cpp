// Peng, kong and win claims: the frames that go out, the choices shown, and
// what the offer's countdown does afterwards.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>

#include "table/hand_fixture.h"

namespace qv::test {
namespace {

// This is the operation token the offer carries. Every request the tests check must echo it in
// byte 7.
constexpr int kToken = 0x5A;

class ClaimsTest : public HandTest {
 protected:
  void SetUp() override {
    HandTest::SetUp();
    // Every claims test starts with TurnTileState at 1, the value the draw tests give for
    // play-phase draws.
    g.TurnTileState = 1;
  }

  // The server offers the own seat the operations in flags, with a countdown.
  void Offer(int flags, int seconds = 10, const QByteArray& list = {}) {
    // Offer frame layout: the flags go in the frame's values, byte 36 holds the list length, the
    // list tiles start at byte 37, and byte 100 holds the countdown seconds.
    QByteArray fr = ServerFrame(CMD_OFFER, kOwnBit, kToken, {flags});
    fr[36] = static_cast<char>(list.size());
    PutBytes(fr, 37, list);
    fr[100] = static_cast<char>(seconds);
    fx.Dispatch(fr);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    // Letting 200 ms pass and then clearing the sent frames leaves only the frames caused by the
    // test's own action.
    fx.clock.Advance(200);
    fx.socket.sent.clear();
  }
  // The player's left click on a claim button the offer armed.
  void Press(long button) {
    f.show();
    QApplication::setActiveWindow(&f);
    // Press checks that the button is visible and enabled before clicking. A click on a hidden or
    // disabled button would otherwise do nothing and could let a test pass by accident.
    ASSERT_TRUE(f.Operation[button]->isVisible());
    ASSERT_TRUE(f.Operation[button]->isEnabled());
    QTest::mouseClick(f.Operation[button], Qt::LeftButton);
  }
  // Values returns bytes 8 to 15 as 16 hex digits, so an expected frame body compares as a plain
  // string.
  static QByteArray Values(const QByteArray& frame) { return frame.mid(8, 8).toHex(); }
  bool CountdownShows(int n) {
    // CountdownShows is true only when the countdown state (TurnCountOn, CountDownNum) and both
    // widgets agree: Number and Time_Img are shown and Number's text is n.
    return g.TurnCountOn && g.CountDownNum == n && !f.Number->isHidden() &&
           !f.Time_Img->isHidden() && f.Number->text() == QString::number(n);
  }
};

// Each case builds its own HandTable, so opSent and the hand never carry over from one case to the
// next. Each case then checks that exactly one operation frame went out, with the own seat bit in
// byte 6, the token in byte 7 and the Tesk count in byte 17.
TEST_F(ClaimsTest, RequestsCarryTheirTileWordsTokenAndTeskCount) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int tesk;
    std::function<void(Table&)> send;
    const char* values;
    int byte17;
    // This is true for every case except win: Send_HuPai must leave opSent false.
    bool answers = true;  // marks the offer answered
  };
  const Case cases[] = {
      {"peng",
       {0x11, 0x25, 0x25, 0x29},
       0,
       [](Table& t) { t.Send_PengPai(0x25); },
       "0008202520252025",
       0},
      {"kong on the discard",
       {0x25, 0x25, 0x25, 0x29},
       1,
       [](Table& t) { t.Send_GangPai(4); },
       "0010202520252025",
       1},
      {"concealed kong",
       {0x25, 0x25, 0x25, 0x25, 0x29},
       0,
       [](Table& t) { t.Send_AnGang(4); },
       "0020202520252025",
       0},
      {"concealed kong, flags above the tile",
       {0x4125, 0x4125, 0x4125, 0x4125},
       0,
       [](Table& t) { t.Send_AnGang(4); },
       "0020212521252125",
       0},
      {"added kong", {0x21, 0x25}, 0, [](Table& t) { t.Send_BuGang(5); }, "0040000000002025", 0},
      {"win", {0x21, 0x25}, 0, [](Table& t) { t.Send_HuPai(); }, "0080000000000000", 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable h;
    h.Start();
    h.g.OpToken = kToken;
    // opSent starts false, so the check after the send shows whether the request itself set it.
    h.g.opSent = false;
    h.LayOwnHand(k.hand, k.tesk);
    h.fx.clock.Advance(200);
    h.fx.socket.sent.clear();
    k.send(h.t);
    // SentOperations is read only after this, so the expected count of one covers the request
    // alone.
    EXPECT_EQ(h.g.opSent, k.answers);
    const auto sent = h.SentOperations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Values(sent[0]), k.values);
    EXPECT_EQ(sent[0][6], kOwnBit);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][7]), kToken);
    EXPECT_EQ(sent[0][17], k.byte17);
  }
}

// When the Tesk count leaves only one way to make the peng, one click sends the request at once.
// TeskInOpNum and byte 17 record how many Tesk tiles were used, the picture rows stay hidden, and
// the countdown stops.
TEST_F(ClaimsTest, PengIsRequestedAtOnceWhenTheTeskCountLeavesNoChoice) {
  struct Case {
    const char* what;
    std::vector<int> hand;
    int tesk;
    int teskUsed;
  };
  const Case cases[] = {
      {"two plain copies", {0x11, 0x12, 0x25, 0x25, 0x29}, 2, 0},
      {"two copies, both Tesk tiles", {0x25, 0x25, 0x21, 0x29}, 2, 2},
      {"three plain copies", {0x11, 0x12, 0x25, 0x25, 0x25}, 2, 0},
      {"three copies, all Tesk tiles", {0x25, 0x25, 0x25, 0x21}, 3, 2},
      {"three copies, the only Tesk tile among them", {0x25, 0x25, 0x25, 0x29}, 1, 0},
      {"three copies, both Tesk tiles among them", {0x25, 0x25, 0x25, 0x29}, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayOwnHand(k.hand, k.tesk);
    Offer(OP_PENG | OP_GUO);
    t.lastOutCard = 0x25;
    g.blinkCardInd = 60;
    Press(1);
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
    // For example, three copies of 0x25 with both Tesk tiles among them gives 1 Tesk tile used.
    // Three copies with only one Tesk tile gives 0.
    EXPECT_EQ(g.TeskInOpNum, k.teskUsed);
    const auto sent = SentOperations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Values(sent[0]), "0008202520252025");
    EXPECT_EQ(sent[0][17], k.teskUsed);
    for (long i = 0; i <= 3; ++i) EXPECT_TRUE(f.pic_peng[i]->isHidden());
    EXPECT_FALSE(g.TurnCountOn);
    // The offer is answered: its countdown never runs out into a pass.
    fx.clock.Advance(15000);
    EXPECT_EQ(SentOperations().size(), 1u);
    fx.socket.sent.clear();
  }
}

// When two Tesk counts are possible, the click sends nothing. Instead it shows four 48x78 pictures
// in two rows, starting at Operation[3]'s x and Operation[0]'s y, and hides the other buttons.
// Each case's PengChoice pair is the two counts offered.
TEST_F(ClaimsTest, PengChoiceShowsTwoRowsAndAClickRequestsItsRow) {
  struct Case {
    std::vector<int> hand;
    int tesk;
    int choice0, choice1;
  };
  // A Tesk count of 2 gives choices 0 and 1. A count of 3 gives choices 1 and 2.
  const Case cases[] = {{{0x25, 0x11, 0x25, 0x25}, 2, 0, 1}, {{0x25, 0x25, 0x11, 0x25}, 3, 1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tesk);
    LayOwnHand(k.hand, k.tesk);
    Offer(OP_PENG | OP_GUO);
    t.lastOutCard = 0x25;
    g.blinkCardInd = 60;
    Press(1);
    EXPECT_TRUE(SentOperations().empty());
    EXPECT_EQ(t.PengChoice[0], k.choice0);
    EXPECT_EQ(t.PengChoice[1], k.choice1);
    const int x = f.Operation[3]->x(), y = f.Operation[0]->y();
    // With the column 48 wide and the row 78 high, picture 3 sits at (x+48, y-78).
    const QPoint at[4] = {{x, y}, {x + 48, y}, {x, y - 78}, {x + 48, y - 78}};
    for (long i = 0; i <= 3; ++i) {
      EXPECT_FALSE(f.pic_peng[i]->isHidden()) << i;
      EXPECT_TRUE(f.pic_peng[i]->isEnabled()) << i;
      EXPECT_EQ(f.pic_peng[i]->geometry(), QRect(at[i], QSize(48, 78))) << i;
      EXPECT_EQ(f.pic_peng[i]->ResId(), Res(144 + 9 + 4)) << i;
    }
    for (long b : {0L, 1L, 3L, 4L}) EXPECT_TRUE(f.Operation[b]->isHidden()) << b;
    EXPECT_TRUE(CountdownShows(8));
    EXPECT_EQ(f.Number->palette().color(QPalette::WindowText), QColor(Qt::green));
    // The upper row stands for one Tesk tile more (the picture click).
    for (long i = 0; i <= 3; ++i) f.pic_peng[i]->hide();
    // This stands in for the picture click: it takes the upper row's count and sends directly. The
    // frame's byte 17 must then carry that count.
    g.TeskInOpNum = t.PengChoice[1];
    t.Send_PengPai(static_cast<uint8_t>(t.lastOutCard));
    const auto sent = SentOperations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][17], k.choice1);
    // The countdown runs on; its end sends no pass, but an offer that allows
    // a win still gets the automatic win claim.
    t.AutoHu = true;
    // The countdown was 8 when the choice appeared, so 10 s takes it past its end.
    fx.clock.Advance(10000);
    const auto after = SentOperations();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(Values(after[1]), "0080000000000000");
    EXPECT_FALSE(g.TurnCountOn);
    fx.socket.sent.clear();
  }
}

// Nothing goes out within 7 s of the 8-second choice countdown. By 9 s a pass (0001...) has gone
// out and the pictures are hidden again.
TEST_F(ClaimsTest, UnansweredPengChoicePassesWhenItsCountdownEnds) {
  LayOwnHand({0x25, 0x11, 0x25, 0x25}, 2);
  Offer(OP_PENG | OP_GUO);
  t.lastOutCard = 0x25;
  Press(1);
  ASSERT_TRUE(CountdownShows(8));
  fx.clock.Advance(7000);
  EXPECT_TRUE(SentOperations().empty());
  fx.clock.Advance(2000);
  const auto sent = SentOperations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Values(sent[0]), "0001000000000000");
  for (long i = 0; i <= 3; ++i) EXPECT_TRUE(f.pic_peng[i]->isHidden());
}

// Pressing peng with one copy or four in the hand asks for nothing: the
// countdown the button stopped stays stopped until the server moves on.
TEST_F(ClaimsTest, PengWithOneOrFourCopiesAsksForNothing) {
  for (const std::vector<int>& hand :
       {std::vector<int>{0x11, 0x12, 0x25, 0x29}, {0x25, 0x25, 0x25, 0x25, 0x29}}) {
    SCOPED_TRACE(hand.size());
    LayOwnHand(hand, 0);
    Offer(OP_PENG | OP_GUO);
    t.lastOutCard = 0x25;
    Press(1);
    EXPECT_FALSE(fx.ender.ended);
    EXPECT_FALSE(g.TurnCountOn);
    EXPECT_TRUE(f.Number->isHidden());
    EXPECT_TRUE(f.Time_Img->isHidden());
    for (long i = 0; i <= 3; ++i) EXPECT_TRUE(f.pic_peng[i]->isHidden());
    // All five claim buttons are hidden as well, so the player has nothing left to press.
    for (long b = 0; b <= 4; ++b) EXPECT_TRUE(f.Operation[b]->isHidden()) << b;
    EXPECT_FALSE(g.opSent);
    // This runs five seconds past the default countdown, to show that no late pass or claim goes
    // out.
    fx.clock.Advance(1000 * (g.CountDownDef + 5));
    EXPECT_TRUE(SentOperations().empty());
    fx.socket.sent.clear();
  }
}

// The win claim leaves the offer's answer mark as it is: with the countdown
// left running, its end still answers, with a pass or the automatic win, and
// an answer sent before stays the answer.
TEST_F(ClaimsTest, WinClaimLeavesTheOfferAsAnsweredAsItWas) {
  // answered is the opSent value before the win claim. after lists the frames the countdown's end
  // must add.
  const struct {
    bool answered, autoHu;
    std::vector<const char*> after;
  } cases[] = {
      {false, false, {"0001000000000000"}},
      {false, true, {"0080000000000000"}},
      {true, false, {}},
      {true, true, {"0080000000000000"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "answered " << k.answered << " autoHu " << k.autoHu);
    g.AutoPlayCount = 0;  // no run of missed turns towards the hide-all key
    LayOwnHand({0x11, 0x12, 0x25, 0x25}, 0);
    Offer(OP_PENG | OP_GUO);
    t.AutoHu = k.autoHu;
    // Setting opSent by hand stands in for an earlier answer to the same offer.
    g.opSent = k.answered;
    t.Send_HuPai();
    EXPECT_EQ(g.opSent, k.answered);
    // 12 s runs past the offer's 10-second countdown.
    fx.clock.Advance(12000);
    const auto sent = SentOperations();
    // The win claim is always the first frame. For example, answered with autoHu off gives the win
    // claim alone, while not answered with autoHu off adds a pass.
    ASSERT_EQ(sent.size(), 1 + k.after.size());
    EXPECT_EQ(Values(sent[0]), "0080000000000000");
    EXPECT_EQ(static_cast<uint8_t>(sent[0][7]), kToken);
    for (std::size_t i = 0; i < k.after.size(); ++i) EXPECT_EQ(Values(sent[1 + i]), k.after[i]);
    fx.socket.sent.clear();
  }
}

// FindGang is called directly. With a single candidate it requests the kong at once, puts the
// candidate's slot in GangPos[0], hides the kong button and every Gang picture, and stops the
// countdown.
TEST_F(ClaimsTest, SingleKongCandidateIsRequestedAtOnce) {
  struct Case {
    const char* what;
    int flags;
    std::vector<int> hand;
    int16_t pos;
    const char* values;
  };
  const Case cases[] = {
      {"three copies of the discard",
       OP_GANG,
       {0x21, 0x25, 0x25, 0x25, 0x29},
       5,
       "0010202520252025"},
      {"one set of four", OP_ANGANG, {0x21, 0x25, 0x25, 0x25, 0x25, 0x29}, 5, "0020202520252025"},
      {"two kinds offered, one found",
       OP_GANG | OP_ANGANG,
       {0x21, 0x25, 0x25, 0x25, 0x29},
       5,
       "0010202520252025"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HandTable h;
    h.Start();
    h.g.TurnTileState = 1;
    h.LayOwnHand(k.hand, 0);
    QByteArray fr = ServerFrame(CMD_OFFER, kOwnBit, kToken, {k.flags});
    fr[100] = 10;
    h.fx.Dispatch(fr);
    h.t.lastOutCard = 0x25;
    h.fx.clock.Advance(200);
    h.fx.socket.sent.clear();
    // opState is 2 only for the FindGang call and goes back to 1 afterwards.
    h.g.opState = 2;
    h.g.TurnCountOn = false;
    // The option size is 48x78. The Gang pictures are sized from it in the several-candidate test.
    h.t.CardW[0] = 48;
    h.t.CardH[0] = 78;
    // The call runs inside AtBoundary, as Dispatch runs frame processing, so a trap inside it ends
    // the client instead of escaping the test.
    h.fx.c().AtBoundary([&] { h.t.FindGang(); });
    h.g.opState = 1;
    ASSERT_FALSE(h.fx.ender.ended) << h.fx.ender.reason;
    EXPECT_EQ(h.t.GangPos[0], k.pos);
    EXPECT_TRUE(h.f.Operation[2]->isHidden());
    for (long i = 0; i <= 4; ++i) EXPECT_TRUE(h.f.Gang[i]->isHidden());
    EXPECT_FALSE(h.g.TurnCountOn);
    const auto sent = h.SentOperations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Values(sent[0]), k.values);
  }
}

// An own peng of 0x25 fills slots 1 to 3, with sum 6 and handStart 7. Pressing kong then finds the
// added kong at slot 8, sends the 0x25 word, and sets slot 4's state to 6.
TEST_F(ClaimsTest, AddedKongOfAnOwnPeng) {
  SeatInfo& me = g.custom[0];
  for (long j = 1; j <= 3; ++j) me.mj[j] = MjSlot{3, 0x25, static_cast<int16_t>(50 + j), 0};
  me.sum = 6;
  me.handStart = 7;
  LayOwnHand({0x21, 0x25, 0x29}, 0);
  Offer(OP_BUGANG | OP_GUO);
  Press(2);
  EXPECT_EQ(t.GangPos[0], 8);
  const auto sent = SentOperations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Values(sent[0]), "0040000000002025");
  EXPECT_EQ(me.mj[4].state, 6);
}

TEST_F(ClaimsTest, SeveralKongCandidatesRiseAboveTheWinButton) {
  struct Case {
    const char* what;
    int flags;
    bool ownPeng;
    std::vector<int> hand;
    std::vector<int16_t> pos;
    std::vector<int> faces;
  };
  // Slots 5 and 9 are the first tiles of the two 0x25 and 0x29 sets, after the 0x21 at slot 4 when
  // handStart is 4.
  const Case cases[] = {
      {"two sets of four",
       OP_ANGANG,
       false,
       {0x21, 0x25, 0x25, 0x25, 0x25, 0x29, 0x29, 0x29, 0x29},
       {5, 9},
       {144 + 9 + 4, 144 + 9 + 8}},
      {"an added kong and a set of four",
       OP_ANGANG | OP_BUGANG,
       true,
       {0x21, 0x25, 0x29, 0x29, 0x29, 0x29},
       {8, 9},
       {144 + 9 + 4, 144 + 9 + 8}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SeatInfo& me = g.custom[0];
    if (k.ownPeng) {
      for (long j = 1; j <= 3; ++j) me.mj[j] = MjSlot{3, 0x25, static_cast<int16_t>(50 + j), 0};
      me.sum = 6;
      me.handStart = 7;
    } else {
      me.sum = 3;
      me.handStart = 4;
    }
    LayOwnHand(k.hand, 0);
    Offer(k.flags | OP_GUO);
    Press(2);
    EXPECT_TRUE(SentOperations().empty());
    // From the 48x78 option size, 0.8 gives 38x62 once truncated. 0.64 of 78 is 49.92, so the
    // second kong picture sits 50 pixels above the first.
    const int x = f.Operation[3]->x(), y = f.Operation[0]->y();
    for (long i = 0; i <= 1; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(t.GangPos[i], k.pos[static_cast<std::size_t>(i)]);
      EXPECT_FALSE(f.Gang[i]->isHidden());
      EXPECT_TRUE(f.Gang[i]->isEnabled());
      EXPECT_EQ(f.Gang[i]->ResId(), Res(k.faces[static_cast<std::size_t>(i)]));
      // 0.8 of the option size, each 0.64 of it above the one below.
      EXPECT_EQ(f.Gang[i]->geometry(), QRect(x, i == 0 ? y : y - 50, 38, 62));
    }
    EXPECT_TRUE(f.Gang[2]->isHidden());
    // The upper picture must also be drawn above the lower one.
    EXPECT_GT(Z(f.Gang[1]), Z(f.Gang[0]));
    EXPECT_FALSE(f.Operation[2]->isHidden());
    for (long b : {0L, 1L, 3L, 4L}) EXPECT_TRUE(f.Operation[b]->isHidden()) << b;
    EXPECT_TRUE(CountdownShows(5));
    fx.clock.Advance(6000);  // no choice: the countdown passes
    const auto sent = SentOperations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Values(sent[0]), "0001000000000000");
    for (long i = 0; i <= 4; ++i) EXPECT_TRUE(f.Gang[i]->isHidden());
    fx.socket.sent.clear();
  }
}

// When FindGang finds nothing, the click sends nothing and shows no Gang picture. The countdown
// shows 5, and its end sends a pass.
TEST_F(ClaimsTest, NoKongCandidateRunsTheCountdownWithNothingToChoose) {
  struct Case {
    const char* what;
    int flags;
    std::vector<int> hand;
    QByteArray list;
  };
  const Case cases[] = {
      {"two copies of the discard", OP_GANG, {0x21, 0x25, 0x25, 0x29}, {}},
      {"a set of four in the offer's list",
       OP_ANGANG,
       {0x21, 0x25, 0x25, 0x25, 0x25},
       QByteArray("\x25", 1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayOwnHand(k.hand, 0);
    Offer(k.flags | OP_GUO, 10, k.list);
    t.lastOutCard = 0x25;
    Press(2);
    EXPECT_TRUE(SentOperations().empty());
    for (long i = 0; i <= 4; ++i) EXPECT_TRUE(f.Gang[i]->isHidden());
    EXPECT_TRUE(CountdownShows(5));
    fx.clock.Advance(6000);
    const auto sent = SentOperations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Values(sent[0]), "0001000000000000");
    fx.socket.sent.clear();
  }
}

// AnGangNum 5 is more than the four list entries. FindGang must end the client with Error status
// and restore the lobby, not read past the list.
TEST_F(ClaimsTest, AnOfferListPastFourTilesTakesTheTrap) {
  LayOwnHand({0x21, 0x25, 0x25, 0x25, 0x25}, 0);
  g.OperateFlag = OP_ANGANG;
  t.AnGangNum = 5;
  fx.c().AtBoundary([&] { t.FindGang(); });
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_NE(fx.ender.reason.find("kong choice error"), std::string::npos) << fx.ender.reason;
  EXPECT_EQ(fx.ender.status, EndStatus::Error);
  EXPECT_FALSE(fx.lobby.restored.empty());
}

// The tile 0x125 is above one byte, so FindPeng ends the client with a peng choice error.
TEST_F(ClaimsTest, APengOfATileOutsideAByteTakesTheTrap) {
  LayOwnHand({0x125, 0x125, 0x29}, 0);
  t.lastOutCard = 0x125;
  fx.c().AtBoundary([&] { t.FindPeng(t.lastOutCard); });
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_NE(fx.ender.reason.find("peng choice error"), std::string::npos) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
