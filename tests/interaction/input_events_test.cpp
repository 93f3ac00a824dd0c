// Real mouse and key events on the main window's controls reach the handlers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

#include "chat/chat.h"
#include "chat/quick_phrases.h"
#include "chat/talk_form.h"
#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "interaction/input_fixture.h"
#include "interaction/rule_form.h"
#include "interaction/sound_settings_form.h"
#include "platform/gbk.h"
#include "platform/lobby_messages.h"
#include "shop/shop.h"

namespace qv::test {
namespace {

class InputEvents : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override {
    OwnTurn({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0x43, 0x44, 0x45});
    f.show();
    QApplication::setActiveWindow(&f);
  }
  int Count(int id) {
    int n = 0;
    for (const QByteArray& b : Sent()) n += Id(b) == id ? 1 : 0;
    return n;
  }
};

TEST_F(InputEvents, ALeftClickOnAHandTileDiscardsItButNotWhenItIsDisabled) {
  PictureCtl* tile = Img(g.custom[0].mj[g.custom[0].handStart + 2].ind);
  tile->setEnabled(false);
  QTest::mouseClick(tile, Qt::LeftButton);
  EXPECT_EQ(Count(CMD_DISCARD), 0);
  tile->setEnabled(true);
  QTest::mouseClick(tile, Qt::LeftButton);
  EXPECT_EQ(Count(CMD_DISCARD), 1);
  EXPECT_EQ(g.custom[0].handNum, 13);
}

TEST_F(InputEvents, ClaimButtonClicksAndTheRightButtonOnTheTable) {
  g.OperationState[4] = 2;
  f.Operation[4]->setEnabled(true);
  f.Operation[4]->show();
  QTest::mouseClick(f.Operation[4], Qt::RightButton);
  EXPECT_EQ(Count(CMD_OPERATE), 0) << "a claim button answers the left button";
  QTest::mouseClick(f.Pic1, Qt::RightButton, {}, QPoint(500, 300));
  EXPECT_EQ(Count(CMD_OPERATE), 1);
  EXPECT_TRUE(f.Operation[4]->isHidden());
}

TEST_F(InputEvents, PointerOverAHandTileRaisesItAndTheTableLowersIt) {
  PictureCtl* tile = Img(g.custom[0].mj[g.custom[0].handStart + 4].ind);
  QTest::mouseMove(tile, QPoint(10, 10));
  EXPECT_EQ(tile->y(), g.custom[0].handY - 10);
  // The first point of bare table below the tile.
  QPoint bare(tile->x() + 5, tile->y() + tile->height() + 10);
  while (f.Pic1->childAt(bare) && bare.y() < f.Pic1->height()) bare.ry() += 5;
  ASSERT_EQ(f.Pic1->childAt(bare), nullptr);
  QTest::mouseMove(f.Pic1, bare);
  EXPECT_EQ(tile->y(), g.custom[0].handY);
}

TEST_F(InputEvents, EscOnTheTableOpensTheExitWindowAndTypingStaysInTheChatBox) {
  f.Pic1->setFocus();
  ASSERT_TRUE(f.Pic1->hasFocus());
  QTest::keyClick(f.Pic1, Qt::Key_Escape);
  ASSERT_TRUE(fx.c().windows.ExitLoaded());
  EXPECT_TRUE(fx.c().windows.frmExit().isVisible());
  fx.c().windows.frmExit().hide();
  QApplication::setActiveWindow(&f);
  // Any other key sends the typing to the chat box, which keeps it, that key first.
  f.Pic1->setFocus();
  QTest::keyClick(f.Pic1, Qt::Key_A);
  EXPECT_TRUE(f.Chat->hasFocus());
  QTest::keyClicks(f.Chat, "hi");
  EXPECT_EQ(f.Chat->text(), QStringLiteral("ahi"));
}

// A point of the table with no control on it.
QPoint BareTable(QWidget* table) {
  for (int y = 20; y < table->height(); y += 10)
    for (int x = 20; x < table->width(); x += 10)
      if (!table->childAt(x, y)) return {x, y};
  return {};
}

TEST_F(InputEvents, AClickOnTheBareTableClosesTheVipPanelAndThePopUps) {
  for (QWidget* w : {f.img_vipshow, f.img_buyvip, f.img_vipclose}) {
    w->setGeometry(600, 100, 60, 40);
    w->show();
    w->raise();
  }
  f.Pic_chipinfo->show();
  fx.c().claims.Hero().show();
  const QPoint bare = BareTable(f.Pic1);
  ASSERT_FALSE(bare.isNull());
  QTest::mouseClick(f.Pic1, Qt::LeftButton, {}, bare);
  EXPECT_TRUE(f.img_vipshow->isHidden());
  EXPECT_TRUE(f.img_buyvip->isHidden());
  EXPECT_TRUE(f.img_vipclose->isHidden());
  EXPECT_TRUE(f.Pic_chipinfo->isHidden());
  EXPECT_FALSE(fx.c().claims.Hero().isVisible());
}

TEST_F(InputEvents, KeysOnTheTableDoTheBackgroundsKeys) {
  // Esc: the first open panel, then the next; the table picture's own step
  // closes the match list as well.
  f.Pic_buy->show();
  f.Pic_chipinfo->show();
  f.Pic_matchDetail->show();
  auto press = [&](Qt::Key key) {
    QApplication::setActiveWindow(&f);
    f.Pic1->setFocus();
    QTest::keyClick(f.Pic1, key);
  };
  press(Qt::Key_Escape);
  EXPECT_TRUE(f.Pic_buy->isHidden());
  EXPECT_FALSE(f.Pic_chipinfo->isHidden());
  EXPECT_TRUE(f.Pic_matchDetail->isHidden());
  press(Qt::Key_Escape);
  EXPECT_TRUE(f.Pic_chipinfo->isHidden());
  EXPECT_FALSE(fx.c().windows.ExitLoaded() && fx.c().windows.frmExit().isVisible());
  // Alt then C opens the chat history; the chord is spent.
  press(Qt::Key_Alt);
  press(Qt::Key_C);
  EXPECT_EQ(g.AltCKey[0], 0);
  EXPECT_EQ(g.AltCKey[1], 0);
  EXPECT_TRUE(f.Chat->hasFocus());
  // F1: the hide-all key.
  press(Qt::Key_F1);
  EXPECT_TRUE(g.HideAllMode);
  EXPECT_EQ(g.CountDownDef, 0);
  EXPECT_FALSE(fx.lobby.minimized.empty());
}

// The table gives the focus to the chat box at its first key (and types it
// there), so the C of an Alt pressed on the table lands there and completes
// the chord; anything else typed in the chat box stays typing and never opens
// the history.
TEST_F(InputEvents, TheChordStartsOnTheTableAndNeverTakesTheChatBoxsTyping) {
  enum Where { kTable, kFocus, kChat, kList };
  struct Step {
    Where where;
    Qt::Key key;
  };
  struct Case {
    const char* what;
    bool talkOpen;
    std::vector<Step> steps;
    bool talkAfter;
    const char* typed;
  } cases[] = {
      {"abc then Alt in the chat box",
       false,
       {{kChat, Qt::Key_A}, {kChat, Qt::Key_B}, {kChat, Qt::Key_C}, {kChat, Qt::Key_Alt}},
       false,
       "abc"},
      {"Alt then cat in the chat box",
       false,
       {{kChat, Qt::Key_Alt}, {kChat, Qt::Key_C}, {kChat, Qt::Key_A}, {kChat, Qt::Key_T}},
       false,
       "cat"},
      {"Alt on the table, then C", false, {{kTable, Qt::Key_Alt}, {kFocus, Qt::Key_C}}, true, ""},
      {"Alt on the table, a letter, then C",
       false,
       {{kTable, Qt::Key_Alt}, {kFocus, Qt::Key_X}, {kFocus, Qt::Key_C}},
       false,
       "xc"},
      {"C on the table, then Alt in the chat box",
       false,
       {{kTable, Qt::Key_C}, {kFocus, Qt::Key_Alt}},
       false,
       "c"},
      {"Alt on the table, then C in the history list",
       true,
       {{kTable, Qt::Key_Alt}, {kList, Qt::Key_C}},
       false,
       ""},
      {"Alt in the history list, then cat in the chat box",
       true,
       {{kList, Qt::Key_Alt}, {kChat, Qt::Key_C}, {kChat, Qt::Key_A}, {kChat, Qt::Key_T}},
       true,
       "cat"},
  };
  TalkForm& talk = fx.c().chat.Talk();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    g.AltCKey.fill(0);
    f.Chat->clear();
    talk.setVisible(k.talkOpen);
    for (const Step& step : k.steps) {
      QWidget* target = nullptr;
      switch (step.where) {
        case kTable:
          QApplication::setActiveWindow(&f);
          f.Pic1->setFocus();
          target = f.Pic1;
          break;
        case kFocus:  // where the table's key sent the focus: the chat box
          target = QApplication::focusWidget();
          ASSERT_EQ(target, f.Chat);
          break;
        case kChat:
          QApplication::setActiveWindow(&f);
          f.Chat->setFocus();
          target = f.Chat;
          break;
        case kList:
          QApplication::setActiveWindow(&talk);
          talk.Text1->setFocus();
          target = talk.Text1;
          break;
      }
      ASSERT_TRUE(target->hasFocus());
      QTest::keyClick(target, step.key);
    }
    EXPECT_EQ(talk.isVisible(), k.talkAfter);
    EXPECT_EQ(f.Chat->text(), QString::fromLatin1(k.typed));
  }
}

// Of the three ways to open the history only the chat label closes the quick
// phrases; the bar's chat button and the chord leave them open.
TEST_F(InputEvents, OnlyTheChatLabelClosesTheQuickPhrasesAsTheHistoryOpens) {
  TalkForm& talk = fx.c().chat.Talk();
  HuifuForm& phrases = fx.c().chat.huifu();
  const struct {
    const char* what;
    std::function<void()> open;
    bool phrasesAfter;
  } cases[] = {
      {"the chat button", [&] { QTest::mouseClick(f.AnNiu[1], Qt::LeftButton); }, true},
      {"Alt then C on the table",
       [&] {
         QApplication::setActiveWindow(&f);
         f.Pic1->setFocus();
         QTest::keyClick(f.Pic1, Qt::Key_Alt);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
       },
       true},
      {"the chat label", [&] { QTest::mouseClick(f.Lbchat, Qt::LeftButton); }, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    talk.hide();
    phrases.show();
    k.open();
    EXPECT_TRUE(talk.isVisible());
    EXPECT_EQ(phrases.isVisible(), k.phrasesAfter);
  }
}

TEST_F(InputEvents, AKeyBetweenAltAndCTypesInTheChatBox) {
  TalkForm& talk = fx.c().chat.Talk();
  talk.hide();
  f.Chat->setFocus();
  ASSERT_TRUE(f.Chat->hasFocus());
  QTest::keyClick(f.Chat, Qt::Key_Alt);
  QTest::keyClick(f.Chat, Qt::Key_X);
  QTest::keyClick(f.Chat, Qt::Key_C);
  EXPECT_FALSE(talk.isVisible());
  EXPECT_EQ(f.Chat->text(), QStringLiteral("xc"));
}

TEST_F(InputEvents, TheExitWindowsOkLeavesTheTable) {
  fx.c().AtBoundary([&] { in.AnNiu_Click(8); });
  ExitForm& w = fx.c().windows.frmExit();
  ASSERT_TRUE(w.isVisible());
  QTest::mouseClick(w.pbCloseMe, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(fx.c().windows.ExitLoaded());
  EXPECT_EQ(fx.lobby.restored.back(), fx.lobbyWindow) << "back to the lobby";
  EXPECT_TRUE(f.isMinimized());
  EXPECT_TRUE(f.isVisible()) << "a window manager takes the window off the screen";
}

// On a display where nothing iconifies windows the table leaves the screen
// all the same, every time, and comes back when the player sits again from
// the lobby.
TEST_F(InputEvents, WithoutAWindowManagerLeavingHidesTheTableUntilTheNextHand) {
  fx.screen.iconifies = false;
  for (int leave = 0; leave < 2; ++leave) {
    QTest::mouseClick(f.AnNiu[8], Qt::LeftButton);
    ExitForm& w = fx.c().windows.frmExit();
    ASSERT_TRUE(w.isVisible()) << leave;
    QTest::mouseClick(w.pbCloseMe, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible()) << leave;
    EXPECT_EQ(fx.lobby.restored.back(), fx.lobbyWindow) << leave;
    // The lobby's leave message minimises again: still out of sight.
    fx.lobby.Deliver(kLobbyLeave);
    EXPECT_FALSE(f.isVisible()) << leave;
    EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
    // The lobby's connect message, then seated again: the own seat is found
    // by the player's name and the hand's start restores the window.
    fx.lobby.Deliver(kLobbyLoginPending);
    fx.SeatFourPlayers();
    EXPECT_EQ(g.custom[0].seat, kOwnBit) << leave;
    fx.Dispatch(ServerFrame(CMD_CONTINUE, kOwnBit, 0, {0, 0, 0, 2}));  // the hand starts
    EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
    EXPECT_TRUE(f.isVisible()) << leave;
    EXPECT_FALSE(f.isMinimized()) << leave;
  }
}

// The rules button shows the rules window modeless, owned by the table's
// window: the table still takes clicks while it is open, and a second click
// hides it.
TEST_F(InputEvents, RulesButtonShowsItsWindowModelessOwnedByTheTable) {
  QTest::mouseClick(f.AnNiu[7], Qt::LeftButton);
  RuleForm& rules = in.rule();
  ASSERT_TRUE(rules.isVisible());
  ASSERT_NE(rules.windowHandle(), nullptr);
  EXPECT_EQ(rules.windowHandle()->transientParent(), f.windowHandle());
  EXPECT_EQ(rules.windowHandle()->modality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  QTest::mouseClick(f.AnNiu[1], Qt::LeftButton);
  EXPECT_TRUE(fx.c().chat.TalkVisible()) << "the table takes clicks with the rules open";
  QTest::mouseClick(f.AnNiu[7], Qt::LeftButton);
  EXPECT_FALSE(rules.isVisible());
  // Shown again, it keeps its owner.
  QTest::mouseClick(f.AnNiu[7], Qt::LeftButton);
  ASSERT_TRUE(rules.isVisible());
  EXPECT_EQ(rules.windowHandle()->transientParent(), f.windowHandle());
}

// The windows the bar toggles are owned by the table from their first showing
// on, so that a window manager keeps them above the table a click has raised
// (the button would otherwise close a window buried under the table).
TEST_F(InputEvents, BarWindowsAreOwnedByTheTable) {
  struct Case {
    int button;
    std::function<QWidget&()> window;
  };
  const Case cases[] = {
      {3, [&]() -> QWidget& { return in.VosSet(); }},
      {5, [&]() -> QWidget& { return fx.c().claims.Score(); }},
      {6, [&]() -> QWidget& { return fx.c().claims.Hero(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    QTest::mouseClick(f.AnNiu[k.button], Qt::LeftButton);
    QWidget& w = k.window();
    ASSERT_TRUE(w.isVisible()) << "the first click opens it";
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->transientParent(), f.windowHandle());
    QTest::mouseClick(f.AnNiu[k.button], Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    QTest::mouseClick(f.AnNiu[k.button], Qt::LeftButton);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowHandle()->transientParent(), f.windowHandle());
    QTest::mouseClick(f.AnNiu[k.button], Qt::LeftButton);
  }
}

// A FIFO named rule.ini beside the program is never opened: the rules button
// opens the window at once, with no text.
TEST_F(InputEvents, RulesButtonWithAFifoNamedRuleIniDoesNotWait) {
  const QString path = fx.appDir.filePath(QStringLiteral("rule.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  QTest::mouseClick(f.AnNiu[7], Qt::LeftButton);
  ASSERT_TRUE(in.rule().isVisible());
  EXPECT_TRUE(in.rule().Label2->text().isEmpty());
  EXPECT_FALSE(fx.ender.ended) << fx.ender.reason;
}

// The rules sample the build writes beside the program, in GBK, shows whole
// in the window the rules button opens.
TEST_F(InputEvents, RulesButtonShowsTheShippedRules) {
  QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/rule.ini"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << "built by the qorvane_config target";
  const QByteArray bytes = shipped.readAll();
  EXPECT_FALSE(bytes.contains("\xE7\xAB\x8B")) << "立 in UTF-8: the text is GBK";
  ASSERT_TRUE(QFile::copy(shipped.fileName(), fx.appDir.filePath(QStringLiteral("rule.ini"))));

  QTest::mouseClick(f.AnNiu[7], Qt::LeftButton);
  ASSERT_TRUE(in.rule().isVisible());
  const QString text = in.rule().Label2->text();
  EXPECT_EQ(text, gbk::Decode(bytes));
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n"))) << "the line breaks stay";
  for (const char* words : {"立牌", "亮牌", "碰", "杠", "胡牌", "自摸", "底注10金币", "下注"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}

}  // namespace
}  // namespace qv::test
