// The chest round of a hand played while the last hand's settlement is still
// open over the table: the chests and the prompt stand above every window the
// client shows, so a click at a chest's place on the screen reaches the chest
// and picks it; the round's end puts them back on the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <functional>

#include "claims/claims.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/windows.h"
#include "platform/controls.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

// Records in which order a window shows or is raised and the chests' window
// is raised.
class StackingSpy : public QObject {
 public:
  StackingSpy(QWidget& window, QWidget& chests) : window_(&window), chests_(&chests) {
    window.installEventFilter(this);
    chests.installEventFilter(this);
  }
  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == window_ && e->type() == QEvent::Show) seen << QStringLiteral("window shown");
    if (watched == window_ && e->type() == QEvent::ZOrderChange)
      seen << QStringLiteral("window raised");
    if (watched == chests_ && e->type() == QEvent::ZOrderChange)
      seen << QStringLiteral("chests raised");
    return false;
  }

 private:
  QObject* window_;
  QObject* chests_;
};

struct ChestsAfterOpenSettlement : PropsTable {
  MainForm& f = *c().mainForm;
  ScoreForm& score = c().claims.Score();
  int ends = 0;

  ChestsAfterOpenSettlement() {
    // Five chests a row across the table's middle, where the settlement lies.
    for (int i = 0; i <= 14; ++i) plugin.bao.baoPos[i] = {392 + 60 * (i % 5), 420 - 90 * (i / 5)};
    plugin.bao.baoPic = QPixmap(48, 40);
    plugin.bao.baoPic.fill(Qt::darkYellow);
    plugin.bao.prizePic = QPixmap(40, 40);
    plugin.bao.prizePic.fill(Qt::yellow);
    f.show();
    QApplication::setActiveWindow(&f);
    SeatFour();
    const std::function<void()> end = shop.onShowEndScore;
    shop.onShowEndScore = [this, end] {
      ++ends;
      end();
    };
    Ticks(2);
  }
  ~ChestsAfterOpenSettlement() { f.hide(); }

  // A hand bob wins from carol, settled through the socket with the
  // plug-in's result message before it; the plug-in then answers the score.
  void PlayHand(int number, bool ownChests) {
    g().juNum = static_cast<int16_t>(number);
    g().isGaming = true;
    plugin.scoreAnswers = {1};
    plugin.score = {};
    if (ownChests) {
      plugin.score.num[0] = 300;
      plugin.score.text[0][0] = QStringLiteral("自己");
    }
    Dispatch(ServerFrame(46, 0));
    Dispatch(SettleFrame(kBobBit, 100));
    Dispatch(SettleFrame(kCarolBit, 100, 0));
    Dispatch(SettleFrame(kOwnSeatBit, 0));
    Dispatch(SettleFrame(kDaveBit, 0));
    Dispatch(RowFrame({.seatBit = kBobBit, .score = 100, .subtotal = 100}));
    Dispatch(RowFrame({.seatBit = kCarolBit, .score = -100, .subtotal = 100}));
    Dispatch(RowFrame({.seatBit = kOwnSeatBit}));
    Dispatch(RowFrame({.seatBit = kDaveBit}));
  }
};

// Where a control's middle lies on the screen.
QPoint Middle(const QWidget& w) { return w.mapToGlobal(w.rect().center()); }

TEST(ChestsAboveWindows, AChestUnderAnOpenSettlementIsPickedByAClickAtItsPlace) {
  ChestsAfterOpenSettlement t;
  // The last hand's settlement, opened by the player (记录), is left open.
  QTest::mouseClick(t.f.AnNiu[5], Qt::LeftButton);
  ASSERT_TRUE(t.score.isVisible()) << "the settlement is open";

  // This hand wins the player chests: the pick runs with the window open.
  t.PlayHand(4, true);
  for (int tick = 0; tick < 20 && !t.shop.Prop_ChestWait; ++tick) t.Ticks(1);
  ASSERT_TRUE(t.shop.Prop_ChestWait) << "the pick runs";
  ASSERT_TRUE(t.score.isVisible()) << "the settlement is still open";

  PictureCtl& chest = *t.f.ImgProp[2];
  const QPoint at = Middle(chest);
  ASSERT_TRUE(chest.isVisible());
  ASSERT_TRUE(t.score.frameGeometry().contains(at)) << "the settlement lies over the chest";
  QWidget* lifted = chest.window();
  EXPECT_EQ(QApplication::topLevelAt(at), lifted);
  ASSERT_EQ(QApplication::widgetAt(at), &chest) << "a click there reaches the chest";
  const QPoint prompt = Middle(*t.f.LbProp);
  EXPECT_TRUE(t.f.LbProp->text().startsWith(QStringLiteral("请选择一个宝箱打开")));
  EXPECT_EQ(QApplication::widgetAt(prompt), t.f.LbProp) << "the prompt reads above the window";

  // The exit window (退出) opened during the pick is a window kept on top,
  // over the table's middle: the chests are raised above it once it shows.
  ExitForm& exit = t.c().windows.frmExit();
  StackingSpy spy(exit, *lifted);
  QTest::mouseClick(t.f.AnNiu[8], Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(exit.isVisible());
  ASSERT_TRUE(exit.frameGeometry().contains(at)) << "the exit window lies over the chest";
  ASSERT_FALSE(spy.seen.isEmpty());
  EXPECT_TRUE(spy.seen.contains(QStringLiteral("window shown")))
      << spy.seen.join(u',').toStdString();
  EXPECT_EQ(spy.seen.last(), QStringLiteral("chests raised")) << spy.seen.join(u',').toStdString();
  QTest::mouseClick(t.f.AnNiu[8], Qt::LeftButton);
  ASSERT_FALSE(exit.isVisible());

  QWidget* top = QApplication::widgetAt(at);
  QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFromGlobal(at));
  EXPECT_TRUE(t.shop.Prop_Using);
  EXPECT_EQ(t.shop.Prop_BaoChs[0], 2);
  for (int tick = 0; tick < 100 && t.ends < 1; ++tick) t.Ticks(10);
  EXPECT_EQ(t.plugin.Count("ShowGif(1,1)"), 1) << "the picked chest opened";
  EXPECT_EQ(t.ends, 1) << "the hand's settlement followed";
  // The round is over: its pictures and label are the table's again.
  for (PictureCtl* image : t.f.ImgProp) EXPECT_EQ(image->parentWidget(), t.f.Pic1);
  EXPECT_EQ(t.f.LbProp->parentWidget(), t.f.Pic1);
  EXPECT_TRUE(lifted->isHidden());
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

}  // namespace
}  // namespace qv::test
