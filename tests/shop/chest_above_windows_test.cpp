// The chest round of a hand played while a window is open over the table.
// The chests and the prompt stand above the table and the windows left open
// over it: a chest under the last hand's settlement is picked by a click at
// its place on the screen. They stand under the windows that ask the player
// something: a click on such a window's button opened over a chest during
// the pick reaches the button. The round's end puts them back on the table.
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
#include "desk/other_exit_form.h"
#include "desk/windows.h"
#include "platform/controls.h"
#include "platform/scale.h"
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

  // rowMiddle: where on the screen the middle chest of the player's row lies;
  // by default on the table's middle, where the settlement lies.
  explicit ChestsAfterOpenSettlement(std::function<QPoint(const MainForm&)> rowMiddle = nullptr) {
    f.show();
    QApplication::setActiveWindow(&f);
    // Five chests a row, 60 apart.
    for (int i = 0; i <= 14; ++i) plugin.bao.baoPos[i] = {392 + 60 * (i % 5), 420 - 90 * (i / 5)};
    if (rowMiddle) {
      const QPoint middle = f.Pic1->mapFromGlobal(rowMiddle(f));
      for (int i = 0; i <= 4; ++i)
        plugin.bao.baoPos[i] = {middle.x() - 24 + 60 * (i - 2), middle.y() - 20};
    }
    plugin.bao.baoPic = QPixmap(48, 40);
    plugin.bao.baoPic.fill(Qt::darkYellow);
    plugin.bao.prizePic = QPixmap(40, 40);
    plugin.bao.prizePic.fill(Qt::yellow);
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

  // The settlement shown again (记录 twice) goes under the chests again.
  StackingSpy spy(t.score, *lifted);
  QTest::mouseClick(t.f.AnNiu[5], Qt::LeftButton);
  ASSERT_FALSE(t.score.isVisible());
  QTest::mouseClick(t.f.AnNiu[5], Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(t.score.isVisible());
  ASSERT_FALSE(spy.seen.isEmpty());
  EXPECT_TRUE(spy.seen.contains(QStringLiteral("window shown")))
      << spy.seen.join(u',').toStdString();
  EXPECT_EQ(spy.seen.last(), QStringLiteral("chests raised")) << spy.seen.join(u',').toStdString();
  EXPECT_EQ(QApplication::widgetAt(at), &chest);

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

// The windows that ask the player something, each opened during the pick by
// its own entry, over the player's row of chests: the row lies across their
// buttons, 60 apart as the buttons 确定 and 取消 of the session-end window.
enum class Asks { kGameOver, kShortage, kExitByButton, kExitByKey };

QPoint Centred(const QPoint& topLeft, const QSize& over, const QSize& window) {
  return topLeft +
         QPoint((over.width() - window.width()) / 2, (over.height() - window.height()) / 2);
}

TEST(ChestsAboveWindows, AWindowAskingThePlayerOverTheChestsTakesTheClickOnItsOkButton) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "windows stack by their raises on an X display only (shop_chests_stacking_x11)";
  const QSize kSessionEnd(319, 180), kExit(320, 180);
  const struct {
    const char* name;
    Asks asks;
    // Where the window's 确定 will lie on the screen, from its place and design.
    std::function<QPoint(const MainForm&)> ok;
  } cases[] = {
      {"the game-over notice", Asks::kGameOver,
       [&](const MainForm& f) {
         return Centred(f.geometry().topLeft(), f.size(), kSessionEnd) +
                QRect(48, 112, 70, 30).center();
       }},
      {"the shortage notice", Asks::kShortage,
       [&](const MainForm& f) {
         return Centred(f.geometry().topLeft(), f.size(), kSessionEnd) +
                QRect(48, 112, 70, 30).center();
       }},
      {"the exit window from the 退出 button", Asks::kExitByButton,
       [&](const MainForm& f) {
         const QSize pic = f.Pic1->size();
         return f.pos() +
                QPoint(static_cast<int>(RoundHalfEven((pic.width() - kExit.width()) / 2.0)),
                       static_cast<int>(RoundHalfEven((pic.height() - kExit.height()) / 2.0))) +
                QRect(48, 112, 65, 30).center();
       }},
      {"the exit window from the Esc key", Asks::kExitByKey,
       [&](const MainForm& f) {
         return Centred(f.pos(), f.size(), kExit) + QRect(48, 112, 65, 30).center();
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ChestsAfterOpenSettlement t(k.ok);
    QTest::mouseClick(t.f.AnNiu[5], Qt::LeftButton);
    ASSERT_TRUE(t.score.isVisible()) << "the settlement is open";
    t.PlayHand(4, true);
    for (int tick = 0; tick < 20 && !t.shop.Prop_ChestWait; ++tick) t.Ticks(1);
    ASSERT_TRUE(t.shop.Prop_ChestWait) << "the pick runs";
    QWidget* lifted = t.f.ImgProp[2]->window();
    ASSERT_NE(lifted, &t.f) << "the chests are lifted";

    QWidget* window = nullptr;
    PictureCtl* ok = nullptr;
    switch (k.asks) {
      case Asks::kGameOver:
        t.Dispatch(ServerFrame(CMD_CONTINUE, 15 - kDaveBit, 0, {0, 0, 0, 1}));
        break;
      case Asks::kShortage:
        t.Dispatch(ServerFrame(CMD_CONTINUE, 15 - kOwnSeatBit, 0, {0, kOwnSeatBit, 0, 3}));
        break;
      case Asks::kExitByButton:
        QTest::mouseClick(t.f.AnNiu[8], Qt::LeftButton);
        break;
      case Asks::kExitByKey:
        QTest::keyClick(t.f.Pic1, Qt::Key_Escape);
        break;
    }
    QCoreApplication::processEvents();
    if (k.asks == Asks::kGameOver || k.asks == Asks::kShortage) {
      ASSERT_TRUE(t.c().windows.OtherExitLoaded());
      window = &t.c().windows.frmOtherExit();
      ok = t.c().windows.frmOtherExit().imgOK;
    } else {
      ASSERT_TRUE(t.c().windows.ExitLoaded());
      window = &t.c().windows.frmExit();
      ok = t.c().windows.frmExit().pbCloseMe;
    }
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(t.shop.Prop_ChestWait) << "the pick still runs";
    const QPoint at = Middle(*ok);
    ASSERT_EQ(at, k.ok(t.f)) << "the window opened where it was looked for";
    PictureCtl& chest = *t.f.ImgProp[2];
    ASSERT_TRUE(chest.isVisible());
    ASSERT_TRUE(QRect(chest.mapToGlobal(QPoint(0, 0)), chest.size()).contains(at))
        << "a chest lies under the window's 确定";

    EXPECT_EQ(QApplication::widgetAt(at), ok) << "a click there reaches the 确定";
    QWidget* top = QApplication::widgetAt(at);
    ASSERT_NE(top, nullptr);
    const std::size_t restored = t.lobby.restored.size();
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFromGlobal(at));
    QCoreApplication::processEvents();
    // The window answered: it went, and the client went back to the lobby.
    EXPECT_FALSE(t.shop.Prop_Using) << "no chest was picked";
    EXPECT_FALSE(window->isVisible());
    const bool notice = k.asks == Asks::kGameOver || k.asks == Asks::kShortage;
    EXPECT_FALSE(notice ? t.c().windows.OtherExitLoaded() : t.c().windows.ExitLoaded());
    EXPECT_EQ(t.lobby.restored.size(), restored + 1);
    EXPECT_TRUE(t.f.isMinimized());
  }
}

}  // namespace
}  // namespace qv::test
