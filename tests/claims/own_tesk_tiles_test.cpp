// The own stood tiles: linked to the earliest free hand slot of their code and
// drawn by their covers over it; taking one out keeps the others in order.
#include "table/hand_fixture.h"
#include "table/tile_geometry.h"

namespace qv::test {
namespace {

class OwnTeskTest : public HandTest {
 protected:
  Claims& claims = fx.c().claims;
  // A hand of these codes with the first `stood` of them standing, each
  // stood tile's face picture in its holder.
  void Lay(const std::vector<int>& codes, int stood) {
    LayOwnHand(codes, stood);
    for (long k = 0; k < stood; ++k)
      fx.c().media.SetPictureFromRes(
          fx.c().media.MJPic[tilegeo::Face(4, static_cast<int16_t>(codes[k]))],
          QStringLiteral("GIF"), *f.pic_TeskFact[k]);
    t.CardW[0] = 48;
    t.CardH[0] = 78;
  }
};

TEST_F(OwnTeskTest, EachStoodTileCoversTheEarliestFreeSlotOfItsCode) {
  // Two stood 0x45 and an ordinary one further on.
  Lay({0x45, 0x45, 0x21, 0x45, 0x29}, 2);
  SeatInfo& me = g.custom[0];
  fx.c().table.FindTeskCard(5);
  EXPECT_EQ(t.firstFourCardind[0], me.mj[4].ind);
  EXPECT_EQ(t.firstFourCardind[1], me.mj[5].ind);
  EXPECT_EQ(t.firstFourCardind[2], -2);
  for (long k = 0; k <= 1; ++k) {
    SCOPED_TRACE(k);
    const long image = t.firstFourCardind[k];
    EXPECT_EQ(me.mj[4 + k].linked, -1);
    EXPECT_TRUE(Img(image)->isHidden());
    EXPECT_FALSE(Img(image)->isEnabled());
    PictureCtl* cover = f.pic_TeskDummy[k];
    EXPECT_FALSE(cover->isHidden());
    EXPECT_FALSE(cover->isEnabled());
    EXPECT_EQ(cover->geometry(), QRect(Geo(image).topLeft(), QSize(48, 78)));
    EXPECT_EQ(cover->ResId(), Res(144 + 18 + 4));
  }
  for (long i = 6; i <= 8; ++i) {
    EXPECT_EQ(me.mj[i].linked, 0);
    EXPECT_FALSE(Img(me.mj[i].ind)->isHidden()) << i;
    EXPECT_TRUE(Img(me.mj[i].ind)->isEnabled()) << i;
  }
  for (long k = 2; k <= 3; ++k) EXPECT_TRUE(f.pic_TeskDummy[k]->isHidden());

  // A stood tile without a slot of its code stays uncovered and links nothing.
  t.firstFourCardvalue[1] = 0x17;
  fx.c().table.FindTeskCard(5);
  ASSERT_FALSE(fx.ender.ended);
  EXPECT_EQ(t.firstFourCardind[1], -2);
  EXPECT_TRUE(f.pic_TeskDummy[1]->isHidden());
  EXPECT_FALSE(Img(me.mj[5].ind)->isHidden());
}

TEST_F(OwnTeskTest, TakingOneOutMovesTheRestDownInOrder) {
  Lay({0x81, 0x45, 0x23, 0x11, 0x29}, 4);
  fx.c().table.DelTeskCard(0);
  EXPECT_EQ(g.firstFourNum[0], 3);
  const int rest[3] = {0x45, 0x23, 0x11};
  for (long k = 0; k <= 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t.firstFourCardvalue[k], rest[k]);
    EXPECT_EQ(t.firstFourCardind[k], k + 1);
    EXPECT_EQ(f.pic_TeskFact[k]->ResId(), Res(tilegeo::Face(4, static_cast<int16_t>(rest[k]))));
  }
  EXPECT_EQ(t.firstFourCardvalue[3], 0);
  EXPECT_EQ(t.firstFourCardind[3], -2);
  EXPECT_TRUE(f.pic_TeskFact[3]->Picture().isNull());

  fx.c().table.DelTeskCard(2);  // the last one: nothing moves
  EXPECT_EQ(g.firstFourNum[0], 2);
  EXPECT_EQ(t.firstFourCardvalue[1], 0x23);
  EXPECT_EQ(t.firstFourCardind[2], -2);

  EXPECT_THROW(fx.c().table.DelTeskCard(2), RunTimeError);
  EXPECT_THROW(fx.c().table.DelTeskCard(-1), RunTimeError);
  EXPECT_EQ(g.firstFourNum[0], 2);
}

}  // namespace
}  // namespace qv::test
