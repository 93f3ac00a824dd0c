/*
 * Checks how the table client lays out the walls. InitDesk places 136 tile pictures as four walls
 * of seventeen two-tile stacks, and ClearMJImage resets the stood-tile bookkeeping. ShowWall
 * uncovers every tile face down and posts to the lobby. A dealer frame followed by a new-hand
 * frame takes the last hand's stood-tile pictures off. Each test builds its own fixture; the last
 * one starts a second client with an 800 by 600 screen to check the scaling.
 */
#include <gtest/gtest.h>

#include "desk/main_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

class WallsTest : public ::testing::Test {
 protected:
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;
  Table& t = fx.c().table;
  // Position of tile picture i; indices run 0 to 135, 34 to a wall and two to a stack.
  QPoint At(long i) { return f.MJ_Image[i]->pos(); }
  // Stacking index among the table picture's children (higher is in front).
  int Z(long i) { return static_cast<int>(f.Pic1->children().indexOf(f.MJ_Image[i])); }
};

TEST_F(WallsTest, LaysFourWallsOfSeventeenStacks) {
  t.ClearMJImage();
  t.InitDesk();
  // Tiles 0 and 1 share a stack: same x, and the lower tile sits 22 pixels further down. Index 32
  // is stack 16 of the first wall, so 16 steps of 36 pixels to the left give x 233.
  EXPECT_EQ(At(0), QPoint(809, 476));
  EXPECT_EQ(At(1), QPoint(809, 498));
  EXPECT_EQ(At(32), QPoint(809 - 16 * 36, 476));
  EXPECT_EQ(At(34), QPoint(164, 476));
  // The left wall climbs: 16 stacks move 64 right and 240 up, four and fifteen pixels a stack. The
  // top wall steps 30 to the right per stack.
  EXPECT_EQ(At(66), QPoint(164 + 64, 476 - 240));
  EXPECT_EQ(At(68), QPoint(236, 192));
  EXPECT_EQ(At(100), QPoint(236 + 16 * 30, 192));
  EXPECT_EQ(At(102), QPoint(748, 192));
  // Tile 135 is the lower tile of the right wall's last stack: 16 stacks of four right and fifteen
  // down, plus 20 down for the lower tile.
  EXPECT_EQ(At(135), QPoint(748 + 64, 192 + 240 + 20));
  EXPECT_EQ(f.MJ_Image[34]->size(), QSize(48, 35));
  EXPECT_EQ(f.MJ_Image[70]->size(), QSize(30, 36));
  for (long i = 0; i <= 135; ++i) ASSERT_TRUE(f.MJ_Image[i]->isHidden());
  // Upper tiles lie in front of their lower tiles; lower stacks of the side
  // walls in front of the stacks above them.
  EXPECT_GT(Z(4), Z(5));
  EXPECT_GT(Z(34), Z(36));
  EXPECT_GT(Z(134), Z(132));
  // InitDesk also fills each seat's hand and discard origins.
  EXPECT_EQ(g.custom[1].handX, 163);
  EXPECT_EQ(g.custom[3].outY0, 438);
}

TEST_F(WallsTest, ClearingResetsTheStoodTileBookkeeping) {
  // ClearMJImage resets stood-tile indices to -2, tile codes to zero and the blink index to -1,
  // even when InitDesk was never called.
  g.custom[2].mj[5].pai = 0x25;
  t.ClearMJImage();
  EXPECT_EQ(t.firstFourCardind[1], -2);
  EXPECT_EQ(g.custom[2].mj[5].pai, 0);
  EXPECT_EQ(g.blinkCardInd, -1);
}

TEST_F(WallsTest, RevealShowsEveryTileFaceDownAndTellsTheLobby) {
  t.ClearMJImage();
  t.InitDesk();
  fx.lobby.posted.clear();
  const int64_t before = fx.clock.NowMs();
  t.ShowWall();
  for (long i = 0; i <= 135; ++i) ASSERT_FALSE(f.MJ_Image[i]->isHidden()) << i;
  EXPECT_EQ(f.MJ_Image[0]->ResId(), 201 + 8);
  EXPECT_EQ(f.MJ_Image[40]->ResId(), 201 + 44);
  EXPECT_EQ(f.MJ_Image[135]->ResId(), 201 + 116);
  // ShowWall spends fake-clock time: at least 16 * 10 = 160 ms.
  EXPECT_GE(fx.clock.NowMs() - before, 16 * 10);
  EXPECT_EQ(fx.lobby.PostedNumbers(), std::vector<uint32_t>{0x467});
}

// The stood-tile pictures of the last hand are taken off, not only hidden,
// when a new hand lays the walls out.
TEST_F(WallsTest, ANewHandRemovesTheLastHandsStoodTilePictures) {
  fx.SeatFourPlayers();
  QPixmap old(8, 8);
  old.fill(Qt::red);
  for (long i = 0; i <= 3; ++i)
    for (PictureCtl* p : {f.img_TeskOne[i], f.img_TeskTwo[i], f.img_TeskThree[i], f.pic_TeskFact[i],
                          f.pic_TeskDummy[i]}) {
      p->SetPicture(old);
      p->show();
    }
  // The dealer frame comes first. The 3000 ms gives the main loop time to handle the new hand and
  // finish laying it out.
  fx.socket.Arrive(ServerFrame(CMD_DEALER, 4, 0, {1, 1, 0, 0}));
  fx.clock.Advance(150);
  fx.socket.Arrive(ServerFrame(CMD_NEW_HAND, 4, 0, {1, 1, 1, 1}));
  fx.clock.Advance(3000);
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  for (long i = 0; i <= 3; ++i)
    for (PictureCtl* p : {f.img_TeskOne[i], f.img_TeskTwo[i], f.img_TeskThree[i], f.pic_TeskFact[i],
                          f.pic_TeskDummy[i]}) {
      EXPECT_TRUE(p->isHidden()) << i;
      EXPECT_TRUE(p->Picture().isNull()) << i;
    }
}

TEST_F(WallsTest, SmallScreenWallsScale) {
  ClientFixture small;
  small.screen.size = {800, 600};
  small.lobby.AddWindow(QStringLiteral("Vundo山庄"));
  small.c().Start(QStringLiteral("alice$pw$h$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
  small.c().table.InitDesk();
  // 800 / 1024 = 0.78125, so 809 and 476 scale to 632.03 and 371.875, which round to 632 and 372.
  EXPECT_EQ(small.c().mainForm->MJ_Image[0]->pos(),
            QPoint(632, 372));  // 809 x 0.78125, 476 x 0.78125
  EXPECT_EQ(small.c().mainForm->MJ_Image[0]->size(), QSize(28, 39));
}

}  // namespace
}  // namespace qv::test
