// Whole hands played with every count, gold amount and score the server sends
// at the ends of its field's range: the client plays on, counts stop at their
// bound, and no amount the player sees turns negative.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "claims/settle_fixture.h"
#include "interaction/interaction.h"
#include "interaction/player_card.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/saturating.h"
#include "session/session.h"

namespace qv::test {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr uint64_t kAllOnes64 = std::numeric_limits<uint64_t>::max();

void PutLE(QByteArray& f, int at, int n, uint64_t v) {
  for (int k = 0; k < n; ++k) f[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// What one case puts into every seat's record (message 20) and the hand's
// settlement (messages 9 and 17).
struct Extremes {
  std::string what;
  uint32_t count;     // login, drop, win and lose counts, as the 32 bits sent
  uint64_t amount;    // points, member level, gold, room code and user number
  uint32_t multiple;  // the wealth multiple
  int64_t ownScore;   // the own seat's hand score; the others' are its opposite
  uint64_t subtotal;  // every row's subtotal
};

// Message 20 for a seat with every number of the case.
QByteArray ExtremeRecord(int seatNibble, const QByteArray& account, const QString& nick,
                         const Extremes& x) {
  QByteArray f = UserInfoFrame(seatNibble, account, nick, "m2", 0);
  for (int at : {80, 88, 96, 144, 226}) PutLE(f, at, 8, x.amount);
  for (int at : {152, 156, 160, 164}) PutLE(f, at, 4, x.count);
  PutLE(f, 234, 4, x.multiple);
  return f;
}

class ServerExtremesTest : public ::testing::Test {
 protected:
  SettleFixture fx;
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  // Sends the records of all four seats (own account "alice" at bit 4).
  void Records(const Extremes& x) {
    Send(ExtremeRecord(1, "bob", QStringLiteral("小明"), x));
    Send(ExtremeRecord(2, "carol", QStringLiteral("小红"), x));
    Send(ExtremeRecord(15, "alice", QStringLiteral("自己"), x));
    Send(ExtremeRecord(8, "dave", QStringLiteral("大卫"), x));
  }
  void Send(const QByteArray& frame) {
    fx.Dispatch(frame);
    ASSERT_FALSE(fx.ender.ended) << "frame " << int(uint8_t(frame[3])) << ": " << fx.ender.reason;
  }
  // A new hand: dealer, the walls, twelve tiles a seat, then a round of
  // draws and discards in which the right seat claims the own discard.
  void PlayUpToTheEnd() {
    Send(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
    Send(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
    QByteArray deal = ServerFrame(CMD_DEAL, 4, 0, {0, 12});
    for (int i = 0; i < 12; ++i) {
      deal[16 + 2 * i] = static_cast<char>(1 + i % 9);      // rank
      deal[17 + 2 * i] = static_cast<char>(i < 9 ? 2 : 4);  // suit bit
    }
    Send(deal);
    Send(ServerFrame(CMD_DRAW, 4, 0, {0, 0, 0, 0x25}));
    Send(ServerFrame(CMD_DISCARD, 4, 0, {0, 0, 0, 0x25}));
    QByteArray peng = ServerFrame(CMD_OPERATE, 8, 0, {OP_PENG, 0x25, 0x25, 0x25});
    Send(peng);
    Send(ServerFrame(CMD_DISCARD, 8, 0, {0, 0, 0, 0x11}));
    for (int seat : {1, 2}) {
      Send(ServerFrame(CMD_DRAW, seat, 0, {0, 0, 0, 0}));
      Send(ServerFrame(CMD_DISCARD, seat, 0, {0, 0, 0, 0x12}));
    }
  }
  // The own seat wins: totals and rows at the case's extremes.
  void OwnWins(const Extremes& x) {
    // A total must fit 32 bits before and after its sign; these are its ends.
    Send(SettleFrame(1, kMax32, 0));
    Send(SettleFrame(2, 0, 1));
    Send(SettleFrame(4, kMax32, 1));
    Send(SettleFrame(8, kMin32, 1));
    for (int bit : {1, 2, 4, 8}) {
      Row r{.seatBit = bit, .base = 0x7FFF, .subtotal = x.subtotal};
      r.items.fill(255);
      r.winType = bit == 4 ? 1 : 0;
      r.cap = 0xFF;
      r.score = bit == 4 ? x.ownScore : x.ownScore == kMin64 ? kMax64 : -x.ownScore;
      r.result = QStringLiteral("自摸胡");
      Send(RowFrame(r));
    }
  }
  // No one wins: four zero totals settle the hand drawn.
  void Drawn() {
    for (int bit : {1, 2, 4, 8}) Send(SettleFrame(bit, 0, 1));
  }
  static void MoveOver(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  // The own seat's player card, as the mouse shows it: over the table it
  // hides, over the avatar it shows afresh.
  QString CardRow(int row) {
    MoveOver(f.Pic1);
    MoveOver(f.Tou[0]);
    InformationForm& card = fx.c().interaction.card.Information();
    EXPECT_TRUE(card.isVisible());
    return card.Inf[row]->text();
  }
};

TEST_F(ServerExtremesTest, HandsPlayOnWithEveryNumberAtItsEnd) {
  const std::vector<Extremes> cases = {
      {"largest", static_cast<uint32_t>(kMax32), kAllOnes64, static_cast<uint32_t>(kMax32), kMax64,
       kAllOnes64},
      {"smallest", static_cast<uint32_t>(kMin32), static_cast<uint64_t>(kMin64),
       static_cast<uint32_t>(kMin32), kMin64, 0},
      {"all ones", 0xFFFFFFFFu, kAllOnes64, 0xFFFFFFFFu, -1, kAllOnes64},
      {"zero", 0, 0, 0, 0, 0},
  };
  for (const Extremes& x : cases) {
    SCOPED_TRACE(x.what);
    const int32_t sent = static_cast<int32_t>(x.count);
    Records(x);
    PlayUpToTheEnd();
    OwnWins(x);
    // A score of 0 with a positive total counts as won too.
    const bool won = x.ownScore >= 0;
    const UserDetail& own = g.Detail[0];
    EXPECT_EQ(own.winCount, won ? SaturatingAdd(sent, 1) : sent);
    EXPECT_EQ(own.loseCount, won ? sent : SaturatingAdd(sent, 1));
    EXPECT_EQ(CardRow(7), QString::number(own.winCount));
    EXPECT_EQ(CardRow(8), QString::number(own.loseCount));
    for (long i = 0; i <= 3; ++i) {
      EXPECT_GE(g.Detail[i].gold, 0) << i;
      EXPECT_GT(g.Detail[i].points, 0 - 1e-9) << i;
      EXPECT_FALSE(f.Cash[i]->text().startsWith(QChar('-')))
          << i << f.Cash[i]->text().toStdString();
    }
    EXPECT_EQ(f.Cash[0]->text(), NumText(own.gold) + QStringLiteral("金币"));

    // The records come again, and the next hand is drawn.
    Records(x);
    PlayUpToTheEnd();
    Drawn();
    EXPECT_EQ(own.winCount, sent);
    EXPECT_EQ(CardRow(7), QString::number(sent));
    fx.clock.Advance(20000);  // the countdown to the next hand runs out
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
}

// The count the server sent as the largest stays the largest, hand after hand.
TEST_F(ServerExtremesTest, ALargestWinCountStaysOnTheCard) {
  const Extremes x{"largest", static_cast<uint32_t>(kMax32), 1000, 1, 500, 500};
  Records(x);
  for (int hand = 0; hand < 3; ++hand) {
    PlayUpToTheEnd();
    OwnWins(x);
  }
  EXPECT_EQ(g.Detail[0].winCount, kMax32);
  EXPECT_EQ(CardRow(7), QStringLiteral("2147483647"));
  EXPECT_EQ(g.Detail[1].loseCount, kMax32);
}

}  // namespace
}  // namespace qv::test
