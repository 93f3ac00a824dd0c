// A sitting of three hands as the player plays it: a won hand after missed
// turns, a bet and a right-click pass; a drawn hand with props whose
// countdown runs out; a won hand after it, and the records of all three.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>

#include "protocol/received_goods.h"
#include "session/sitting_fixture.h"
#include "shop/shop.h"

namespace qv::test {
namespace {

class SittingSequence : public ::testing::Test, public Sitting {
 protected:
  Shop::BetControls& bet = shop.BetPanel();

  // The hand holds its tiles in the table's order: suit bit falling, rank rising.
  bool OwnHandSorted() {
    const std::vector<int> codes = OwnCodes(true);
    return std::is_sorted(codes.begin(), codes.end(), [](int a, int b) {
      return (a >> 4) != (b >> 4) ? (a >> 4) > (b >> 4) : (a & 15) < (b & 15);
    });
  }
  // The turn clock runs out with nobody answering.
  void TimeOut() { Wait(16'500); }
  // The hide-all key has taken the client off the screen.
  bool Hidden() { return g().HideAllMode || f.isMinimized(); }
  // The player bets 2 cigarettes with a click on 下注; true when the bet left.
  bool Bet() {
    bet.Txt_chip->setText(QStringLiteral("2"));
    Sent();
    QTest::mouseClick(bet.Img_chip_bt, Qt::LeftButton, {}, QPoint(3, 3));
    return Count(Sent(), CMD_CHIP) == 1;
  }
  // The settlement window's lines of a list, and its text colour.
  std::string Column(int list) {
    return Lines(claims.Score().State[list]).join(QStringLiteral(" | ")).toStdString();
  }
  std::string ColumnColour(int list) {
    return claims.Score().State[list]->palette().color(QPalette::Text).name().toStdString();
  }
  // The own hand's free tile images as they stand now.
  std::vector<PictureCtl*> OwnImages() {
    std::vector<PictureCtl*> out;
    for (long k = g().firstFourNum[0]; k < g().custom[0].handNum; ++k) out.push_back(OwnTile(k));
    return out;
  }
};

TEST_F(SittingSequence, ThreeHandsFromTheDealToTheRecords) {
  SeatTable();
  ASSERT_EQ(shop.Prop_GameDllState, 2);
  // Ten cigarettes to bet with.
  msg::GoodsList owned;
  owned.entries = {{3, 10}};
  Receive(FromFrame(owned.Encode()));
  Sent();

  // ---- Hand 1: the player misses two turns, then plays one by hand.
  DealHand();
  ASSERT_EQ(g().custom[0].handNum, 14);
  ASSERT_TRUE(f.Operation[4]->isVisible());
  TimeOut();  // the own turn: the last tile goes by itself
  std::vector<QByteArray> sent = Sent();
  ASSERT_EQ(Count(sent, CMD_DISCARD), 1);
  Receive(ServerFrame(CMD_DISCARD, kOwnSeatBit, 0, {0, 0, 0, DiscardedTile(sent)}));
  OfferedDiscard(kDaveBit, 0x29);
  TimeOut();  // the pass offered on dave's tile: passed by itself
  EXPECT_EQ(Count(Sent(), CMD_OPERATE), 1);
  EXPECT_FALSE(Hidden()) << "two missed turns";

  // A bet in the middle of the hand.
  EXPECT_TRUE(Bet());
  EXPECT_FALSE(bet.Img_chip_bt->isEnabled());

  // Drawn: 0x22 comes last; the click on the first free tile plays it by
  // hand, and the drawn tile takes its place in order.
  Receive(ServerFrame(CMD_DRAW, kOwnSeatBit, 0, {0, 0, 0, 0x22}));
  OwnTurn();
  ASSERT_EQ(OwnCodes().back(), 0x22);
  ASSERT_FALSE(OwnHandSorted());
  const int played = ClickFreeTile(0);
  sent = Sent();
  ASSERT_EQ(Count(sent, CMD_DISCARD), 1);
  EXPECT_EQ(DiscardedTile(sent), played);
  EXPECT_TRUE(OwnHandSorted()) << "the drawn tile stays at the end";
  Receive(ServerFrame(CMD_DISCARD, kOwnSeatBit, 0, {0, 0, 0, played}));

  // carol's tile is passed with a right click on the table: the clock stops.
  OfferedDiscard(kCarolBit, 0x29);
  ASSERT_TRUE(f.Number->isVisible());
  QTest::mouseClick(f.Pic1, Qt::RightButton, {}, BareTable());
  EXPECT_EQ(Count(Sent(), CMD_OPERATE), 1) << "the pass";
  EXPECT_TRUE(f.Number->isHidden()) << "the turn clock runs on after the pass";
  TimeOut();
  EXPECT_TRUE(Sent().empty());

  // Two missed turns again: four in the sitting, never three in a row.
  Receive(ServerFrame(CMD_DRAW, kOwnSeatBit, 0, {0, 0, 0, 0x23}));
  OwnTurn();
  TimeOut();
  sent = Sent();
  ASSERT_EQ(Count(sent, CMD_DISCARD), 1);
  Receive(ServerFrame(CMD_DISCARD, kOwnSeatBit, 0, {0, 0, 0, DiscardedTile(sent)}));
  OfferedDiscard(kBobBit, 0x29);
  TimeOut();
  Sent();
  EXPECT_FALSE(Hidden()) << "a missed turn after a turn played by hand hides the client";

  // bob wins; the props plug-in has no score for anybody.
  plugin.scoreAnswers = {1};
  BobWins();
  EXPECT_TRUE(bet.Img_chip_bt->isEnabled()) << "下注 after the hand's totals";
  Wait(2500);  // the prize show's end shows the settlement
  ASSERT_TRUE(claims.Score().isVisible());
  EXPECT_EQ(Column(6), "最终分：100金币");
  EXPECT_EQ(claims.Hero().Num->count(), 1);

  // The three other seats are ready: the table is cleared for the next hand
  // and 继续 is locked.
  ASSERT_GT(TilesShown(), 0);
  Receive({Ready("bob"), Ready("carol"), Ready("dave")});
  EXPECT_EQ(TilesShown(), 0) << "three ready seats after a hand";
  EXPECT_EQ(f.AnNiu[2]->ResId(), c().media.AnNiuPic[6]);
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton, {}, QPoint(5, 5));
  Wait(2500);
  EXPECT_TRUE(ContinueValues(Sent()).empty()) << "继续 is locked";
  // The countdown runs out: the player is declared ready all the same.
  Wait(16'000);
  EXPECT_EQ(ContinueValues(Sent()), std::vector<int>{1});

  // ---- Hand 2: a bet again, then a drawn hand with a props line in colour.
  DealHand(0x24);
  EXPECT_GT(TilesShown(), 0);
  EXPECT_TRUE(Bet()) << "下注 stays dead after the first bet";
  ClickFreeTile(3);
  Sent();
  plugin.scoreAnswers = {1};
  plugin.score.str[1] = QStringLiteral("道具收益：+50金币00000255");
  plugin.score.num[1] = 50;
  Drawn();
  Wait(500);
  ASSERT_TRUE(claims.Score().isVisible());
  EXPECT_EQ(Column(1), "      黄  庄 |  | 道具收益：+50金币 | ");
  EXPECT_EQ(ColumnColour(1), "#ff0000");
  EXPECT_EQ(claims.Hero().Num->count(), 2);
  // Nobody clicks 继续: the countdown's end clears the table and sends the
  // ready message.
  const std::vector<PictureCtl*> lastHand = OwnImages();
  ASSERT_TRUE(
      std::all_of(lastHand.begin(), lastHand.end(), [](auto* p) { return p->isVisible(); }));
  Wait(16'000);
  EXPECT_TRUE(f.Number->isHidden());
  EXPECT_TRUE(std::none_of(lastHand.begin(), lastHand.end(), [](auto* p) {
    return p->isVisible();
  })) << "the last hand's tiles stay up";
  EXPECT_EQ(ContinueValues(Sent()), std::vector<int>{1});

  // ---- Hand 3: won again, after the drawn props hand; no props lines.
  DealHand(0x25);
  ClickFreeTile(2);
  Sent();
  plugin.scoreAnswers = {1};
  plugin.score = {};
  BobWins(300);
  Wait(2500);
  ASSERT_TRUE(claims.Score().isVisible()) << "no settlement after a drawn props hand";
  EXPECT_EQ(Column(6), "最终分：300金币");
  EXPECT_EQ(ColumnColour(1), "#000000") << "the props line's colour carried over";
  EXPECT_EQ(claims.Hero().Num->count(), 3);

  // 战绩: a double click on each hand's row shows that hand again.
  QTest::mouseClick(f.AnNiu[6], Qt::LeftButton, {}, QPoint(5, 5));
  HeroForm& hero = claims.Hero();
  ASSERT_TRUE(hero.isVisible());
  // Rows 1, 3, then 2: the drawn hand shown last, over another hand's lines.
  const struct {
    int row;
    const char* bobsFinal;
  } rows[] = {{0, "最终分：100金币"}, {2, "最终分：300金币"}, {1, "最终分：0金币"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    const QRect place = hero.Num->visualItemRect(hero.Num->item(r.row));
    QTest::mouseDClick(hero.Num->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(Column(6), r.bobsFinal);
  }
  // As the record file keeps them: blank lines as a space, no leading blanks.
  EXPECT_EQ(Column(1), "黄  庄 |   | 道具收益：+50金币 |  ") << "the drawn props hand";
}

}  // namespace
}  // namespace qv::test
