// Player records (message 20) through the dispatcher: the wealth multiplier,
// the own record, the start button, the seat draw and its voices.
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"
#include "table/table.h"

namespace qv::test {
namespace {

// Own account alice at seat bit 4 (relative 0); carol 2 (1), bob 1 (2), dave 8 (3).
class PlayerRecords : public ::testing::Test {
 protected:
  TableFixture fx;
  GameState& g = fx.g();
  Table& t = fx.c().table;
  MainForm& f = *fx.c().mainForm;

  static QByteArray Record(int nibble, const QByteArray& account, int sex = 1, int wealth = 0) {
    QByteArray fr = UserInfoFrame(nibble, account, QString::fromLatin1(account), "m2", 700, 0, sex);
    for (int k = 0; k < 4; ++k) fr[234 + k] = static_cast<char>((wealth >> (8 * k)) & 0xFF);
    return fr;
  }
  void Names() {
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) fx.Dispatch(NameFrame(1 << i, names[i]));
  }
  // Names, then the four records in the server's order (own record first).
  void Seat(int sex) {
    Names();
    fx.Dispatch(Record(15, "alice", sex));
    fx.Dispatch(Record(2, "carol", sex));
    fx.Dispatch(Record(1, "bob", sex));
    fx.Dispatch(Record(8, "dave", sex));
    ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  }
};

TEST_F(PlayerRecords, AMultiplierOfZeroHidesTheIndicatorAndTheSeatKeepsItsOwn) {
  Seat(1);
  fx.Dispatch(Record(2, "carol", 1, 5));
  EXPECT_EQ(g.SeatBeishu[1], 5);
  EXPECT_FALSE(f.Imgwealth->isHidden());
  EXPECT_EQ(f.lbwealth->text(), QStringLiteral("5"));

  fx.Dispatch(Record(2, "carol", 1, 0));
  EXPECT_TRUE(f.Imgwealth->isHidden());
  EXPECT_TRUE(f.lbwealth->isHidden());
  EXPECT_EQ(g.SeatBeishu[1], 5) << "the seat keeps its multiplier";

  // The table shows the smallest multiplier of all seats, carol's kept one included.
  fx.Dispatch(Record(1, "bob", 1, 8));
  EXPECT_EQ(f.lbwealth->text(), QStringLiteral("5"));
  EXPECT_FALSE(f.lbwealth->isHidden());
}

TEST_F(PlayerRecords, TheOwnSeatBitRecordLeavesTheOwnDisplayAndMovesOnlyTheMultiplier) {
  Seat(1);
  const QString name = f.Nid[0]->text(), cash = f.Cash[0]->text();
  const QString username = g.Detail[0].username;
  fx.Dispatch(Record(2, "carol", 1, 4));  // places the indicator
  const QPoint at = f.Imgwealth->pos();
  QByteArray own = UserInfoFrame(4, "alice", QStringLiteral("别名"), "w5", 999999);
  own[234] = 2;
  fx.Dispatch(own);
  EXPECT_EQ(g.Detail[0].username, username);
  EXPECT_EQ(f.Nid[0]->text(), name);
  EXPECT_EQ(f.Cash[0]->text(), cash);
  EXPECT_EQ(g.SeatBeishu[0], 2);
  EXPECT_EQ(f.lbwealth->text(), QStringLiteral("2"));
  EXPECT_FALSE(f.Imgwealth->isHidden());
  EXPECT_EQ(f.Imgwealth->pos(), at) << "shown where it stands";
}

TEST_F(PlayerRecords, OnlyTheRecordWithSeatNibbleFifteenUnlocksTheStartButton) {
  Names();
  ASSERT_TRUE(t.AnNiuDisabled[2]) << "the fourth name locks it";
  fx.Dispatch(Record(2, "carol"));
  fx.Dispatch(Record(1, "bob"));
  EXPECT_TRUE(t.AnNiuDisabled[2]);
  fx.Dispatch(Record(15, "alice"));
  EXPECT_FALSE(t.AnNiuDisabled[2]);
}

TEST_F(PlayerRecords, TheSeatDrawGivesNoVoiceOptionTwiceAndAFifthRecordDrawsNothing) {
  // Every random number 0.2: option 1 for everyone, as far as it is free.
  const struct {
    int sex;
    const char* voice2[4];  // relative seats 0..3
    int voiceSex;
  } cases[] = {
      // Women: options 1, 0, 2, then 4, since option 1 took option 3 too.
      {0, {"20", "10", "30", "10"}, 2},
      // Men: options 1, 0, 2, 3.
      {1, {"30", "10", "30", "10"}, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sex);
    TableFixture x;
    x.random.values.assign(200, 0.2);
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) x.Dispatch(NameFrame(1 << i, names[i]));
    x.Dispatch(Record(15, "alice", k.sex));
    x.Dispatch(Record(2, "carol", k.sex));
    x.Dispatch(Record(1, "bob", k.sex));
    x.Dispatch(Record(8, "dave", k.sex));
    ASSERT_FALSE(x.ender.ended) << x.ender.reason;
    ASSERT_EQ(x.c().table.SeatNum, 5) << "the fourth record drew the seats";
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(x.g().Detail[i].voice1, "27") << "seat " << i;
      EXPECT_EQ(x.g().Detail[i].voice2, k.voice2[i]) << "seat " << i;
      EXPECT_EQ(x.g().SeatVoice[i], k.voice2[i]) << "seat " << i;
      EXPECT_EQ(x.g().Detail[i].voiceSex, k.voiceSex) << "seat " << i;
    }
    const std::size_t left = x.random.values.size();
    x.Dispatch(Record(1, "bob", 1 - k.sex));
    EXPECT_EQ(x.random.values.size(), left) << "no second seat draw";
    EXPECT_EQ(x.c().table.SeatNum, 5);
  }
}

}  // namespace
}  // namespace qv::test
