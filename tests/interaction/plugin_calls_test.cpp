// What the props plug-in hears from the player's clicks, keys and pointer:
// the bank closes when a window of the button bar opens or closes, function
// keys reach it from the chat box, and the pointer on the bare table ends
// its player video and the bank button's hover.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "desk/main_form.h"
#include "interaction/input_fixture.h"
#include "platform/controls.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

class PluginCalls : public ::testing::Test {
 protected:
  PropsTable fx;
  MainForm& f = *fx.c().mainForm;
  ScriptedPropsPlugin& plugin = fx.plugin;

  void SetUp() override {
    fx.SeatFour();
    ASSERT_GT(fx.shop.Prop_GameDllState, 0) << "the plug-in runs";
    fx.Ticks(4);
    f.show();
    QApplication::setActiveWindow(&f);
    plugin.calls.clear();
  }
  // A point of the table picture that no control covers.
  QPoint BareTable() {
    for (int y = 5; y < f.Pic1->height(); y += 7)
      for (int x = 5; x < f.Pic1->width(); x += 7)
        if (!f.Pic1->childAt(QPoint(x, y))) return {x, y};
    ADD_FAILURE() << "no bare point on the table";
    return {};
  }
};

TEST_F(PluginCalls, ButtonsThreeFiveSixAndEightCloseTheBankOnEveryClickTheRulesNever) {
  const struct {
    int button;
    int bankCalls;  // for opening and closing its window
  } cases[] = {{3, 2}, {5, 2}, {6, 2}, {8, 2}, {7, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.button);
    plugin.calls.clear();
    QTest::mouseClick(f.AnNiu[k.button], Qt::LeftButton);
    QTest::mouseClick(f.AnNiu[k.button], Qt::LeftButton);
    EXPECT_EQ(plugin.Count(QStringLiteral("setbankstate(2)")), k.bankCalls)
        << plugin.calls.join(' ').toStdString();
  }
}

TEST_F(PluginCalls, F4TypedInTheChatBoxReachesThePluginOnceF3OnTheTableNothing) {
  f.Chat->setFocus();
  ASSERT_TRUE(f.Chat->hasFocus());
  QTest::keyClick(f.Chat, Qt::Key_F4);
  EXPECT_EQ(plugin.calls, QStringList{QStringLiteral("SetKeyDown(115)")});

  plugin.calls.clear();
  f.Pic1->setFocus();
  ASSERT_TRUE(f.Pic1->hasFocus());
  QTest::keyClick(f.Pic1, Qt::Key_F3);
  EXPECT_TRUE(plugin.calls.isEmpty()) << plugin.calls.join(' ').toStdString();
  EXPECT_TRUE(f.Chat->hasFocus()) << "any other key on the table gives the chat box the focus";
}

// Keys the main window itself receives: the function keys go on to the
// plug-in, F2 to F6 only while the chat box does not hold the focus.
TEST_F(PluginCalls, TheMainWindowPassesTheFunctionKeysOnF2ToF6OnlyWithoutTheChatBoxsFocus) {
  const struct {
    Qt::Key key;
    bool chatFocus;
    const char* call;  // "" for none
  } cases[] = {
      {Qt::Key_F2, false, "SetKeyDown(113)"},
      {Qt::Key_F6, false, "SetKeyDown(117)"},
      {Qt::Key_F3, true, ""},
      {Qt::Key_F7, false, ""},
      {Qt::Key_Escape, false, ""},
      {Qt::Key_F1, true, "SetKeyDown(112)"},  // last: it minimises
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.key << (k.chatFocus ? " with the chat box's focus" : ""));
    if (k.chatFocus)
      f.Chat->setFocus();
    else
      f.setFocus();
    ASSERT_EQ(fx.g().ChatHasFocus, k.chatFocus);
    plugin.calls.clear();
    QTest::keyClick(&f, k.key);
    const QStringList expected = *k.call ? QStringList{QString::fromLatin1(k.call)} : QStringList{};
    EXPECT_EQ(plugin.calls, expected) << plugin.calls.join(' ').toStdString();
  }
}

TEST_F(PluginCalls, ThePointerOnTheBareTableEndsThePlayerVideoAndTheBankHover) {
  ASSERT_FALSE(f.Proponeself->isHidden());
  QTest::mouseMove(f.Proponeself, QPoint(3, 3));
  ASSERT_EQ(plugin.Count(QStringLiteral("ShowQvVideo(0,1,")), 1)
      << plugin.calls.join(' ').toStdString();
  ASSERT_EQ(fx.shop.Prop_VideoSeat, 1);
  f.Bank->show();
  f.Bank->raise();
  QTest::mouseMove(f.Bank, QPoint(3, 3));
  ASSERT_EQ(f.Bank->ResId(), 451) << "the bank's hover picture";

  plugin.calls.clear();
  QTest::mouseMove(f.Pic1, BareTable());
  EXPECT_EQ(plugin.Count(QStringLiteral("ShowQvVideo(0,0,")), 1)
      << plugin.calls.join(' ').toStdString();
  EXPECT_EQ(fx.shop.Prop_VideoSeat, 0);
  EXPECT_FALSE(fx.shop.Prop_VideoFlag);
  EXPECT_EQ(f.Bank->ResId(), 450) << "the bank's normal picture";

  plugin.calls.clear();
  QTest::mouseMove(f.Pic1, BareTable() + QPoint(1, 1));
  EXPECT_EQ(plugin.Count(QStringLiteral("ShowQvVideo")), 0) << "no video shows any more";
}

class PluginInactive : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override {
    OwnTurn({0x11, 0x12, 0x13, 0x21});
    f.show();
    QApplication::setActiveWindow(&f);
  }
};

TEST_F(PluginInactive, F1OnTheTableHidesAllWithoutAPluginCall) {
  ASSERT_LE(fx.c().shop.Prop_GameDllState, 0);
  QTest::mouseClick(f.AnNiu[1], Qt::LeftButton);
  ASSERT_TRUE(fx.c().chat.TalkVisible());
  // Reaching the table has minimised the lobby once already.
  std::vector<WindowId> minimized = fx.lobby.minimized;
  minimized.push_back(fx.lobbyWindow);
  f.Pic1->setFocus();
  QTest::keyClick(f.Pic1, Qt::Key_F1);
  EXPECT_TRUE(fx.props.plugin.calls.isEmpty()) << fx.props.plugin.calls.join(' ').toStdString();
  EXPECT_FALSE(fx.c().chat.TalkVisible()) << "the chat history is hidden";
  EXPECT_TRUE(g.HideAllMode);
  EXPECT_EQ(g.CountDownDef, 0);
  EXPECT_TRUE(f.windowState() & Qt::WindowMinimized);
  EXPECT_EQ(fx.lobby.minimized, minimized) << "the lobby minimised once more";
}

TEST_F(PluginInactive, TheChatHistoryButtonPlacesTheWindowOverTheTableAndClosesIt) {
  QTest::mouseClick(f.AnNiu[1], Qt::LeftButton);
  ASSERT_TRUE(fx.c().chat.TalkVisible());
  const QWidget* talk = &fx.c().chat.Talk();
  // Two thirds down the table, three tenths across, from the main window's corner.
  EXPECT_EQ(talk->x(), qRound(f.x() + f.Pic1->x() + 0.3 * f.Pic1->width()));
  EXPECT_EQ(talk->y(), qRound(f.y() + f.Pic1->y() + 0.66 * f.Pic1->height()));
  EXPECT_TRUE(talk->windowFlags() & Qt::WindowStaysOnTopHint);
  QTest::mouseClick(f.AnNiu[1], Qt::LeftButton);
  EXPECT_FALSE(fx.c().chat.TalkVisible());
}

}  // namespace
}  // namespace qv::test
