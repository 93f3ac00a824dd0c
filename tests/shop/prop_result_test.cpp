// The props result as a counting label during the chest show, and in full in
// the label, the chat history and the message lines at its end.
#include <gtest/gtest.h>

#include <QListWidget>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "shop/chest_fixture.h"

namespace qv::test {
namespace {

class PropResult : public ::testing::Test {
 protected:
  ChestTable fx;
  Shop& shop = fx.shop;

  QStringList History() {
    QStringList out;
    const QListWidget& list = *fx.c().chat.Talk().Text1;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
  }
  QString Sysmsg(int i) const {
    const QListWidget& list = *fx.f.Sysmsg[i];
    return list.count() > 0 ? list.item(0)->text() : QString();
  }
};

TEST_F(PropResult, ScoresCountUpOverTheFramesAndEndExact) {
  fx.Chests(0, QStringLiteral("自己"), 1500);
  fx.Chests(2, QStringLiteral("小红"), 20);
  shop.Prop_AniFrames = 10;
  shop.ShowPropResult(-1);
  // Two lines a seat; names of 4 bytes and 4 digits.
  EXPECT_EQ(fx.f.LbProp->geometry(), QRect(512 - 84, 250, (4 + 4 + 4) * 14, 4 * 30));
  EXPECT_EQ(fx.Label(), QString());
  EXPECT_EQ(fx.LabelColour(), QColor(255, 255, 0));
  EXPECT_FALSE(fx.f.LbProp->isHidden());
  const int historyBefore = static_cast<int>(History().size());
  QStringList frames;
  for (int frame = 1; frame <= 9; ++frame) {
    shop.ShowPropResult(frame);
    frames << fx.Label();
  }
  EXPECT_EQ(frames[0], QStringLiteral("自己   0金币\r\n小红   0金币"));
  EXPECT_EQ(frames[1], QStringLiteral("自己 150金币\r\n小红   2金币"));
  EXPECT_EQ(frames[8], QStringLiteral("自己1200金币\r\n小红  16金币"));
  EXPECT_EQ(History().size(), historyBefore) << "counting frames stay out of the history";
  fx.f.Sysmsg[0]->clear();
  fx.f.Sysmsg[1]->clear();
  shop.ShowPropResult(10);
  const QString last = QStringLiteral("自己1500金币\r\n小红  20金币");
  EXPECT_EQ(fx.Label(), last);
  EXPECT_EQ(History().mid(historyBefore),
            (QStringList{QStringLiteral(" 自己1500金币"), QStringLiteral(" 小红  20金币")}));
  EXPECT_EQ(Sysmsg(0), last) << "the whole text, uncut";
  // The next display counts from 0 again.
  shop.ShowPropResult(-1);
  shop.ShowPropResult(1);
  EXPECT_EQ(fx.Label(), frames[0]);
}

TEST_F(PropResult, ALossCountsAsZeroAndFurtherLinesWidenTheLabel) {
  fx.Chests(0, QStringLiteral("自己"), 100, QStringLiteral("宝箱奖励 100 金币"));
  fx.Chests(1, QStringLiteral("小明"), -300);
  shop.Prop_AniFrames = 4;
  shop.ShowPropResult(-1);
  // Lines: 2 for the own score and 1 further; the loss adds none. The
  // further line of 17 bytes is wider than 4 + 3.
  EXPECT_EQ(fx.f.LbProp->geometry(), QRect(512 - 147, 250, (17 + 4) * 14, 3 * 30));
  for (int frame = 1; frame <= 3; ++frame) shop.ShowPropResult(frame);
  EXPECT_EQ(fx.Label(), QStringLiteral("自己 50金币\r\n小明  0金币"));
  shop.ShowPropResult(4);
  EXPECT_EQ(fx.Label(), QStringLiteral("自己100金币\r\n宝箱奖励 100 金币\r\n小明-300金币"));
  // A seat without any score gets the label's smallest height.
  shop.Prop_ScoreNum[0] = 0;
  shop.Prop_ScoreText[1][0].clear();
  shop.ShowPropResult(-1);
  EXPECT_EQ(fx.f.LbProp->height(), 50);
}

}  // namespace
}  // namespace qv::test
