// Panels opened over the table stay above the tiles that frames raise after
// them: the VIP panel opened by a click, then discards from the socket.
#include <gtest/gtest.h>

#include <QTest>

#include "table/hand_fixture.h"

namespace qv::test {
namespace {

class PanelsOverTiles : public HandTest {
 protected:
  // The widget of the table picture found at a point, as a click would find it.
  QWidget* At(QPoint p) {
    QWidget* w = f.Pic1->childAt(p);
    while (w && w->parentWidget() != f.Pic1) w = w->parentWidget();
    return w;
  }
};

TEST_F(PanelsOverTiles, TheVipPanelStaysAboveDiscardsThatArriveAfterItOpened) {
  const std::vector<std::vector<int>> deal = {
      {0x23, 0x81, 0x11, 0x85}, {0x29, 0x21, 0x45, 0x45}, {0x12, 0x13, 0x14, 0x15}};
  DealThreeGroups(deal);
  // Bob, member level 1, sits at the top (seat bit 1): his badge opens the panel.
  ASSERT_FALSE(f.img_vip[2]->isHidden());
  QTest::mouseClick(f.img_vip[2], Qt::LeftButton);
  ASSERT_FALSE(f.img_vipshow->isHidden());
  const QPoint centre(510, 360);  // inside the panel, where a discard is shown
  ASSERT_TRUE(f.img_vipshow->geometry().contains(centre));
  ASSERT_EQ(At(centre), f.img_vipshow);

  // The left seat discards: the tile stands enlarged at the table's centre.
  g.blinkCardInd = -1;
  fx.socket.Arrive(ServerFrame(CMD_DISCARD, kLeftBit, 0, {0, 0, 0, 0x41}));
  for (int tick = 0; tick < 100 && g.blinkCardInd < 0; ++tick) fx.clock.Advance(50);
  const int16_t shown = g.blinkCardInd;
  ASSERT_GE(shown, 0);
  ASSERT_TRUE(Geo(shown).intersects(f.img_vipshow->geometry()));
  EXPECT_GT(Z(f.img_vipshow), Z(shown));
  EXPECT_EQ(At(centre), f.img_vipshow) << "before the main loop's next tick";
  // And after the tiles are laid into the rows and the next seat draws.
  fx.socket.Arrive(ServerFrame(CMD_DRAW, kTopBit));
  fx.socket.Arrive(ServerFrame(CMD_DISCARD, kTopBit, 0, {0, 0, 0, 0x89}));
  fx.clock.Advance(3000);
  EXPECT_GT(Z(f.img_vipshow), TopTileZ());
  EXPECT_GT(Z(f.img_buyvip), Z(f.img_vipshow)) << "the panel's own order is kept";
  EXPECT_GT(Z(f.img_vipclose), Z(f.img_vipshow));
  EXPECT_EQ(At(centre), f.img_vipshow);
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
