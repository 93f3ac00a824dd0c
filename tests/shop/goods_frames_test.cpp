// The goods frames through the socket and the main loop: the frames the
// shop sends echo the sequence, and a changed cigarette count sets the bet.
#include <gtest/gtest.h>

#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

struct GoodsFrames : BetTable {
  // A frame arrives and the main loop has had time to dispatch it.
  void Receive(const QByteArray& frame) {
    socket.Arrive(frame);
    clock.Advance(100);
  }
  void ReceiveOwn(int32_t cigarettes) {
    msg::GoodsList m;
    m.entries = {{3, cigarettes}};
    Receive(FromFrame(m.Encode()));
  }
  void ReceiveChange(int32_t cigarettes) {
    Receive(FromFrame(msg::GoodsChange{{3, cigarettes}}.Encode()));
  }
};

TEST(GoodsFramesTest, TheShopsFramesEchoTheSequenceOfTheLastTableFrame) {
  GoodsFrames t;
  t.Price(200);
  QByteArray table = ServerFrame(100);
  PutSeq(table, 0x12, 0x34);
  t.Receive(table);
  t.ReceiveOwn(12);  // the bet (93) and the prize pool (95) go out
  t.f.bt_prizesort->setGeometry(700, 10, 60, 20);
  t.f.bt_prizesort->show();
  QTest::mouseClick(t.f.bt_prizesort, Qt::LeftButton);  // the prize ranking (94)
  std::vector<int> ids;
  for (const QByteArray& s : t.Sent()) {
    const int id = static_cast<uint8_t>(s[3]);
    if (id < 93 || id > 95) continue;
    ids.push_back(id);
    EXPECT_EQ(static_cast<uint8_t>(s[260]), 0x12) << id;
    EXPECT_EQ(static_cast<uint8_t>(s[261]), 0x34) << id;
  }
  EXPECT_EQ(ids, (std::vector<int>{93, 95, 94}));
}

TEST(GoodsFramesTest, ACigaretteChangeSetsTheBetFromTheSavedOneWhenTheRuleSaysSo) {
  struct Case {
    const char* name;
    int16_t saved;
    int32_t before;
    const char* typed;  // nullptr: the bet the full list set
    int32_t now;
    const char* bet;
    bool needUpdate;
    int sent;  // the bet sent, 0 for none
  } cases[] = {
      {"a drop below the bet", 4, 5, nullptr, 2, "1", true, 1},
      {"a drop that keeps the bet", 3, 10, nullptr, 8, "3", true, 0},
      {"a rise under a bet cut by the count", 5, 3, nullptr, 20, "5", false, 5},
      {"a rise under a typed bet", 3, 10, "6", 12, "3", false, 3},
      {"a rise under the saved bet", 2, 2, nullptr, 5, "2", false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GoodsFrames t;
    t.Price(200);
    t.shop.SaveDefaultChip(k.saved);
    t.ReceiveOwn(k.before);
    if (k.typed) BetTable::Type(t.b.Txt_chip, QString::fromLatin1(k.typed));
    t.SentChips();
    t.ReceiveChange(k.now);
    EXPECT_EQ(t.b.Txt_chip->text(), QString::fromLatin1(k.bet));
    EXPECT_EQ(t.shop.chipNeedUpdate, k.needUpdate);
    EXPECT_EQ(t.b.Lb_mysmoke->text(), QString::number(k.now));
    const std::vector<msg::ChipCmd> chips = t.SentChips();
    if (k.sent == 0) {
      EXPECT_TRUE(chips.empty());
    } else {
      ASSERT_EQ(chips.size(), 1u);
      EXPECT_EQ(chips[0].b, k.sent);
    }
  }
}

}  // namespace
}  // namespace qv::test
