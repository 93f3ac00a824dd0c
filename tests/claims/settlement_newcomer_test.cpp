// A settlement left open into the next hand keeps the players of its hand: a
// newcomer who takes a departed player's seat shows in the session record
// and in the next settlement, not in the column of a hand he did not play.
#include <gtest/gtest.h>

#include <QLabel>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "media/media.h"
#include "platform/controls.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

constexpr int kDaveBit = 8;  // relative seat 3
constexpr long kDave = 3;

TEST_F(SettleTest, ANewcomersRecordLeavesTheOpenSettlementWithTheDepartedPlayer) {
  Media& media = fx.c().media;
  ScoreForm& score = claims.Score();
  HeroForm& hero = claims.Hero();
  // Hand 3 settled: its window comes up with the four who played it.
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && !score.isVisible(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(score.isVisible()) << "the settlement came up";
  ASSERT_EQ(score.ID[kDave]->text(), QStringLiteral("大卫"));
  const int davesFace = media.TouPic[9];  // "m10"
  ASSERT_EQ(score.Tou[kDave]->ResId(), davesFace);

  // Dave's seat gets a newcomer's record while the window stays open.
  fx.Dispatch(UserInfoFrame(kDaveBit, "erin", QStringLiteral("新人"), "w5", 900));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  ASSERT_EQ(f.Nid[kDave]->text(), QStringLiteral("[] 新人")) << "the newcomer took the seat";

  EXPECT_TRUE(score.isVisible());
  EXPECT_EQ(score.ID[kDave]->text(), QStringLiteral("大卫"));
  EXPECT_EQ(score.Tou[kDave]->ResId(), davesFace);
  EXPECT_EQ(score.Tou[kDave]->property("tag").toString(), QStringLiteral("14"));
  // The session's record shows who sits there now; the next settlement will.
  EXPECT_EQ(hero.ID[kDave]->text(), QStringLiteral("新人"));
  EXPECT_EQ(hero.Tou[kDave]->ResId(), media.TouPic[14]);  // "w5"
  EXPECT_EQ(claims.ZhanjiUser[kDave].name, QStringLiteral("新人"));
  EXPECT_EQ(claims.ZhanjiUser[kDave].PicIndex, QStringLiteral("14"));
  // The other columns keep their players too.
  EXPECT_EQ(score.ID[0]->text(), QStringLiteral("自己"));
  EXPECT_EQ(score.ID[2]->text(), QStringLiteral("小明"));
}

}  // namespace
}  // namespace qv::test
