#include <gtest/gtest.h>

#include <QLabel>

#include "claims/score_form.h"
#include "desk/main_form.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "support/fakes.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

class WatchedSeatingTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override { fx.c().media.InitImageRes(); }
  // Stores a user frame in slot for the player of seat bit `seat`.
  void Store(int slot, int seat, const char* uid, uint8_t id, const char* pic = "m2") {
    QByteArray fr = ServerFrame(CMD_USER_INFO, seat);
    PutBytes(fr, 16, gbk::Encode(QStringLiteral("玩家") + QString::fromLatin1(uid)));
    PutBytes(fr, 48, pic);
    PutBytes(fr, 96, QByteArray::fromHex("f401000000000000"));  // 500 gold
    PutBytes(fr, 168, uid);
    fr[226] = static_cast<char>(id);
    g.Pm2[slot] = ToFrame(fr);
  }
};

TEST_F(WatchedSeatingTest, SeatsTheTableAroundTheWatchedPlayer) {
  Store(0, 1, "s1", 11);
  Store(1, 2, "s2", 12, "w3");
  Store(2, 4, "s4", 14);
  Store(3, 8, "s8", 18);
  g.Detail[0].userId = 18;  // watching the player of seat bit 8
  g.DealerBit = 4;
  g.DealerDice[0] = 7;
  g.DealerDice[1] = 5;
  fx.c().table.LoadTableUsers();
  EXPECT_EQ(g.custom[0].seat, 8);
  EXPECT_EQ(g.custom[0].name, "s8");
  EXPECT_EQ(g.custom[3].seat, 1);  // right
  EXPECT_EQ(g.custom[2].seat, 2);  // top
  EXPECT_EQ(g.custom[1].seat, 4);  // left
  EXPECT_EQ(g.custom[1].name, "s4");
  EXPECT_EQ(g.Detail[2].pic, "w3");
  EXPECT_EQ(g.custom[1].isDealer, -1);
  // Dealer at relative seat 1 with dice 7 and 5.
  EXPECT_EQ(g.WallHead, ((((1 + 13 - 7) % 4) * 17 + 12) * 2) % 136);
  EXPECT_EQ(g.WallTail, (g.WallHead + 134) % 136);
  EXPECT_EQ(f.Nid[2]->text(), QStringLiteral("[] 玩家s2"));
  EXPECT_EQ(f.Cash[0]->text(), QStringLiteral("500金币"));
  EXPECT_EQ(f.Tou[0]->ResId(), fx.c().media.TouPic[1]);  // "m2"
  // "w3" is the third woman, as the settlement window shows her.
  EXPECT_EQ(f.Tou[2]->ResId(), fx.c().media.TouPic[12]);
  EXPECT_EQ(fx.c().claims.Score().Tou[2]->ResId(), fx.c().media.TouPic[12]);
}

TEST_F(WatchedSeatingTest, WallFormulaOfTheDealerAtTheTop) {
  Store(0, 1, "a", 1);
  Store(1, 2, "b", 2);
  Store(2, 4, "c", 3);
  Store(3, 8, "d", 4);
  g.Detail[0].userId = 1;  // own seat bit 1: seat 4 is at the top
  g.DealerBit = 4;
  g.DealerDice[0] = 7;
  g.DealerDice[1] = 5;
  fx.c().table.LoadTableUsers();
  EXPECT_EQ(g.custom[2].seat, 4);
  EXPECT_EQ(g.WallHead, 24);
  EXPECT_EQ(g.WallTail, 22);
}

TEST_F(WatchedSeatingTest, NoMatchingPlayerLeavesTheSeatsButStillShows) {
  Store(0, 1, "a", 1);
  Store(1, 2, "b", 2);
  Store(2, 4, "c", 3);
  Store(3, 8, "d", 4);
  g.Detail[0].userId = 99;
  g.custom[2].seat = 4;
  g.custom[2].name = "kept";
  g.Detail[2].username = QStringLiteral("原来");
  g.DealerBit = 4;
  fx.c().table.LoadTableUsers();
  EXPECT_EQ(g.custom[2].name, "kept");
  EXPECT_EQ(g.custom[2].isDealer, -1);
  EXPECT_EQ(f.Nid[2]->text(), QStringLiteral("[] 原来"));
}

TEST_F(WatchedSeatingTest, UnknownAvatarNamesShowNoPicture) {
  Store(0, 1, "a", 1, "x");
  Store(1, 2, "b", 2, "m99");
  Store(2, 4, "c", 3, "mm");
  Store(3, 8, "d", 4, "w5");
  g.Detail[0].userId = 1;
  fx.c().table.LoadTableUsers();
  EXPECT_EQ(f.Tou[0]->ResId(), 0);
  // "w5", the fifth woman: seat 8 is to the left of seat 1.
  EXPECT_EQ(f.Tou[1]->ResId(), fx.c().media.TouPic[14]);
}

}  // namespace
}  // namespace qv::test
