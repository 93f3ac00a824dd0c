// The chest round's prompt stays readable over the jade award's animation
// that a prize frame brings up after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "media/controls/apng.h"
#include "protocol/text_fields.h"
#include "shop/chest_fixture.h"
#include "support/contrast.h"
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
  fx.f.show();
  fx.Chests(0, QStringLiteral("自己"), 80);
  fx.c().AtBoundary([&] { fx.shop.PlayBaoXiang(); });
  ASSERT_TRUE(fx.Label().startsWith(QStringLiteral("请选择一个宝箱打开")));

  fx.socket.Arrive(JadeAward("0;0;0;1234"));
  for (int tick = 0; tick < 100 && !fx.shop.JadeShowOn; ++tick) fx.Ticks(1);
  APNG* gem = fx.shop.Shows().APNG_Jadefinish;
  ASSERT_TRUE(fx.shop.JadeShowOn);
  ASSERT_FALSE(gem->isHidden());
  // The label's places are the table's (so are the gem's): wherever the
  // gem or its frame lies under the label, the screen shows the label.
  QLabel& label = *fx.f.LbProp;
  const QRect inside = label.geometry().adjusted(1, 1, -1, -1);
  for (const QPoint& p : {inside.center(), inside.topLeft(), inside.bottomRight()}) {
    SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
    const QPoint onScreen = label.mapToGlobal(label.mapFromParent(p));
    if (gem->geometry().contains(p) || fx.shop.Shows().APNG_JadeKuang->geometry().contains(p)) {
      EXPECT_EQ(QApplication::widgetAt(onScreen), &label);
    }
  }
  ASSERT_TRUE(gem->geometry().contains(inside.center())) << "the gem must lie under the label";
  fx.f.hide();
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

// The jade award's gem lies over the chest row's places while the player
// picks: a real click of the window on top at a chest's centre (Qt finds the
// control under the pointer) picks that chest, and it opens.
TEST(ChestPromptLayer, AClickOnAChestUnderTheJadeAwardPicksThatChest) {
  ChestTable fx;
  fx.f.show();
  QApplication::setActiveWindow(&fx.f);
  fx.Chests(0, QStringLiteral("自己"), 80);
  fx.c().AtBoundary([&] { fx.shop.PlayBaoXiang(); });
  fx.socket.Arrive(JadeAward("0;0;0;1234"));
  for (int tick = 0; tick < 100 && !fx.shop.JadeShowOn; ++tick) fx.Ticks(1);
  ASSERT_TRUE(fx.shop.JadeShowOn);
  ASSERT_TRUE(fx.shop.Prop_ChestWait) << "still within the five seconds of the pick";
  APNG* gem = fx.shop.Shows().APNG_Jadefinish;
  QWidget* pic = fx.f.Pic1;
  const QPoint centre = fx.Img(3).geometry().center();
  ASSERT_FALSE(gem->isHidden());
  ASSERT_TRUE(gem->geometry().contains(centre)) << "the gem must cover the chest for this test";

  const QPoint onScreen = pic->mapToGlobal(centre);
  QWidget* top = QApplication::topLevelAt(onScreen);
  ASSERT_NE(top, nullptr);
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, top->mapFromGlobal(onScreen));
  EXPECT_TRUE(fx.shop.Prop_Using);
  EXPECT_EQ(fx.shop.Prop_BaoChs[0], 3);
  for (int tick = 0; tick < 20 && !fx.shop.Prop_AniOn; ++tick) fx.Ticks(1);
  EXPECT_TRUE(fx.Img(3).isHidden()) << "the picked chest flew to the centre";
  ASSERT_FALSE(fx.plugin.calls.empty());
  EXPECT_EQ(fx.plugin.calls[0].rfind("ShowGif(1,true)", 0), 0u) << "the chest opens";
  fx.f.hide();
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

// The worst contrast of the label's letters against what the table shows
// behind them: the label's ground (the table, or the layer lifted over it
// that shows the table beneath) drawn with the label there but its text
// emptied.
double WorstOverTheTable(ChestTable& fx) {
  QLabel& label = *fx.f.LbProp;
  const QString text = label.text();
  label.setText(QString());
  const QImage behind = label.parentWidget()->grab().toImage();
  label.setText(text);
  return WorstTextContrast(label, behind);
}

// Every text of the chest round reads at 4.5 : 1 over the tiles, chests and
// the jade award's gem behind it: the red prompt, and the result counting up
// while the chest opens ("恭喜中奖" and the prize), reached by a real click on
// an own chest and the main loop's ticks.
TEST(ChestPromptLayer, EveryTextOfTheRoundReadsOverWhatLiesBehindIt) {
  ChestTable fx;
  fx.f.show();
  QApplication::setActiveWindow(&fx.f);
  fx.Chests(0, QStringLiteral("恭喜中奖"), 5000);
  fx.c().AtBoundary([&] { fx.shop.PlayBaoXiang(); });
  ASSERT_TRUE(fx.Label().startsWith(QStringLiteral("请选择一个宝箱打开")));
  ASSERT_TRUE(HasInk(*fx.f.LbProp));
  EXPECT_GE(WorstOverTheTable(fx), 4.5) << "the prompt";

  fx.socket.Arrive(JadeAward("0;0;0;1234"));
  for (int tick = 0; tick < 100 && !fx.shop.JadeShowOn; ++tick) fx.Ticks(1);
  ASSERT_TRUE(fx.shop.JadeShowOn);
  EXPECT_GE(WorstOverTheTable(fx), 4.5) << "the prompt over the gem";

  QTest::mouseClick(&fx.Img(2), Qt::LeftButton, {}, QPoint(10, 10));
  for (int tick = 0; tick < 200 && !fx.Label().contains(QStringLiteral("恭喜中奖")); ++tick)
    fx.Ticks(1);
  ASSERT_TRUE(fx.Label().contains(QStringLiteral("恭喜中奖"))) << fx.Label().toStdString();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(fx.Label().toStdString());
    EXPECT_GE(WorstOverTheTable(fx), 4.5) << "the result";
    fx.Ticks(4);
  }
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

}  // namespace
}  // namespace qv::test
