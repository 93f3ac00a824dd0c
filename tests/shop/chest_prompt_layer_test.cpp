// The chest round's prompt stays readable over the jade award's animation
// that a prize frame brings up after it.
#include <gtest/gtest.h>

#include "media/controls/apng.h"
#include "protocol/text_fields.h"
#include "shop/chest_fixture.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

QByteArray JadeAward(const QByteArray& text) {
  Frame f;
  f[3] = 95;
  PutLE(f, 16, 2, 7);
  PutRawText(f, 19, kFrameSize - 1, text);
  return FromFrame(f);
}

TEST(ChestPromptLayer, ThePromptStaysAboveTheJadeAnimationThatFollowsIt) {
  ChestTable fx;
  fx.Chests(0, QStringLiteral("自己"), 80);
  fx.c().AtBoundary([&] { fx.shop.PlayBaoXiang(); });
  ASSERT_TRUE(fx.Label().startsWith(QStringLiteral("请选择一个宝箱打开")));
  QWidget* pic = fx.f.Pic1;
  auto z = [pic](QWidget* w) { return static_cast<int>(pic->children().indexOf(w)); };

  fx.socket.Arrive(JadeAward("0;0;0;1234"));
  for (int tick = 0; tick < 100 && !fx.shop.JadeShowOn; ++tick) fx.Ticks(1);
  APNG* gem = fx.shop.Shows().APNG_Jadefinish;
  ASSERT_TRUE(fx.shop.JadeShowOn);
  ASSERT_FALSE(gem->isHidden());
  EXPECT_GT(z(fx.f.LbProp), z(gem));
  EXPECT_GT(z(fx.f.LbProp), z(fx.shop.Shows().APNG_JadeKuang));
  const QPoint inLabel = fx.f.LbProp->geometry().center();
  if (gem->geometry().contains(inLabel)) {
    EXPECT_EQ(pic->childAt(inLabel), fx.f.LbProp);
  }
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
