// The button bar: chat sending, the record windows, the exit window's
// warnings, the hover pictures, and the start button's ready message.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>

#include "claims/hand_record.h"
#include "claims/hero_form.h"
#include "claims/record_store.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "interaction/input_fixture.h"
#include "interaction/rule_form.h"
#include "interaction/sound_settings_form.h"
#include "shop/shop.h"

namespace qv::test {
namespace {

// Each test starts on its own turn with the hand given to OwnTurn. Press runs a click inside the
// controller's AtBoundary, the way the tests below call AnNiu_Click directly; the tests that go
// through QTest::mouseClick reach the same handler through the button widget instead.
class ButtonBar : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override { OwnTurn({0x11, 0x12, 0x13, 0x21}); }
  void Press(int button) {
    fx.c().AtBoundary([&] { in.AnNiu_Click(button); });
  }
  // Returns the text of the first CMD_CHAT frame among the sent frames, or an empty string when no
  // chat frame went out, so an empty result means nothing was sent.
  QString ChatSent() {
    for (const QByteArray& b : Sent())
      if (Id(b) == CMD_CHAT) return ReadFrame<msg::Chat>(b).text;
    return {};
  }
};

// A blank or whitespace-only box sends nothing. A box that begins with the whisper prefix is sent
// with the leading "你" replaced by the own name, even when nothing follows the prefix. Any other
// box goes out as public speech. For example, "hello" with no prefix becomes me + "说道: hello".
TEST_F(ButtonBar, SendMakesPublicOrWhisperTextAndSkipsEmptyBoxes) {
  const QString me = g.Detail[0].username;
  struct Case {
    QString box, prefix;
    QString sent;  // empty: nothing sent, the box keeps its text
    int toSeat;
  } cases[] = {
      {"", "", "", 0},
      {"   ", "", "", 0},
      {"你对小梅说: ", "你对小梅说: ", me + "对小梅说: ", 2},  // an empty whisper
      {"你对小梅说:  ", "你对小梅说: ", me + "对小梅说:  ", 2},
      {"hello", "", me + "说道: hello", 0},
      {"你对小梅说: hi", "你对小梅说: ", me + "对小梅说: hi", 2},
      {"hi there", "你对小梅说: ", me + "说道: hi there", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.box.toStdString());
    f.Chat->setText(k.box);
    // The prefix and target seat are set again on each round because a sent message clears the
    // prefix, as the check below requires.
    g.ChatPrefix = k.prefix;
    g.ChatToSeat = 2;
    Press(0);
    EXPECT_EQ(ChatSent(), k.sent);
    // The box is emptied only when something was sent. Otherwise it keeps exactly what was typed.
    EXPECT_EQ(f.Chat->text(), k.sent.isEmpty() ? k.box : QString());
    if (!k.sent.isEmpty()) {
      EXPECT_TRUE(g.ChatPrefix.isEmpty()) << "one whispered message only";
    }
  }
}

TEST_F(ButtonBar, SpectatorsSendButtonStillSendsChat) {
  g.isWatching = true;
  f.Chat->setText(QStringLiteral("hello"));
  Press(0);
  EXPECT_EQ(ChatSent(), g.Detail[0].username + QStringLiteral("说道: hello"));
}

// With juNum 3, a hand in play shows the last finished hand (2), and a settled hand shows hand 3.
// Each record names the own seat after its hand, so the first name label tells which record was
// loaded.
TEST_F(ButtonBar, RecordButtonsToggleTheirWindowsOverTheTable) {
  // Hands 2 and 3 are on record, each naming the own seat after itself.
  for (int16_t n : {2, 3}) {
    HandRecord r;
    r.name[0] = QStringLiteral("第%1局").arg(n);
    fx.c().claims.Record().Save(n, HandRecordEntries(r));
  }
  f.show();
  ScoreForm& score = fx.c().claims.Score();
  const QWidget& pic = *f.Pic1;
  g.juNum = 3;
  const struct {
    bool handStarted;
    const char* shown;
  } cases[] = {
      {true, "第2局"},   // hand 3 is being played: the last finished hand
      {false, "第3局"},  // hand 3 is settled
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.handStarted);
    g.HandStarted = k.handStarted;
    QTest::mouseClick(f.AnNiu[5], Qt::LeftButton);
    ASSERT_TRUE(score.isVisible());
    EXPECT_EQ(score.ID[0]->text(), QString::fromUtf8(k.shown));
    // The window is centred over Pic1. For example, with the form at x 100, Pic1 at x 10 and 600
    // wide, and the window 400 wide, the window sits at 100 + 10 + 100 = 210.
    EXPECT_EQ(score.x(), f.x() + pic.x() + (pic.width() - score.width()) / 2);
    QTest::mouseClick(f.AnNiu[5], Qt::LeftButton);
    EXPECT_FALSE(score.isVisible());
  }
  QTest::mouseClick(f.AnNiu[6], Qt::LeftButton);
  EXPECT_TRUE(fx.c().claims.Hero().isVisible());
  QTest::mouseClick(f.AnNiu[6], Qt::LeftButton);
  EXPECT_FALSE(fx.c().claims.Hero().isVisible());
}

// A game about to start shows only Label3. A game in progress for a player shows only Label2, with
// the penalty warning. A spectator or an idle table shows neither. Each case builds its own
// InputTable so flags from one case cannot leak into the next, and a second click closes the
// window.
TEST_F(ButtonBar, ExitButtonPicksTheWarningLine) {
  struct Case {
    bool willStart, gaming, watching;
    bool label2, label3;
  } cases[] = {
      {true, true, false, false, true},
      {false, true, false, true, false},
      {false, true, true, false, false},
      {false, false, false, false, false},
  };
  for (const Case& k : cases) {
    InputTable x;
    x.OwnTurn({0x11});
    x.g.GameWillStart = k.willStart;
    x.g.isGaming = k.gaming;
    x.g.isWatching = k.watching;
    x.fx.c().AtBoundary([&] { x.in.AnNiu_Click(8); });
    ExitForm& w = x.fx.c().windows.frmExit();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(!w.Label2->isHidden(), k.label2);
    EXPECT_EQ(!w.Label3->isHidden(), k.label3);
    if (k.label2) {
      EXPECT_EQ(w.Label2->text(), QStringLiteral("游戏正在进行，逃跑会扣分！"));
    }
    x.fx.c().AtBoundary([&] { x.in.AnNiu_Click(8); });
    EXPECT_FALSE(w.isVisible());
  }
}

// The first hover loads AnNiuPic[9]. While the button is still hovered, a second move reloads
// nothing, so the cleared picture stays at 0. Moving over Pic1 puts back AnNiuPic[8] and clears
// the hover flag.
TEST_F(ButtonBar, HoverLoadsThePictureOnceAndTheTableTakesItBack) {
  f.AnNiu[3]->SetPicture(QPixmap(), 0);
  in.AnNiu_MouseMove(3);
  EXPECT_EQ(f.AnNiu[3]->ResId(), fx.c().media.AnNiuPic[9]);
  EXPECT_EQ(f.AnNiu[3]->toolTip(), QStringLiteral("游戏的基本设置"));
  f.AnNiu[3]->SetPicture(QPixmap(), 0);
  in.AnNiu_MouseMove(3);
  EXPECT_EQ(f.AnNiu[3]->ResId(), 0) << "still in hover: nothing reloaded";
  in.Pic1_MouseMove(1, 1);
  EXPECT_EQ(f.AnNiu[3]->ResId(), fx.c().media.AnNiuPic[8]);
  EXPECT_FALSE(t.AnNiuHover[3]);
  // The start button: the start pictures before the first hand, else continue.
  g.juNum = 0;
  g.StartBtnIdle = true;
  EXPECT_EQ(in.AnNiuPicture(2, false), 4);
  g.StartBtnIdle = false;
  EXPECT_EQ(in.AnNiuPicture(2, true), 7);
}

// The first press locks button 2, stops the next-hand count and shows the own OK mark. The second
// press hits the lock and must not queue another ready. The clock steps show that no CONTINUE
// frame appears within 1400 ms and exactly one appears 200 ms later.
TEST_F(ButtonBar, StartSendsReadyTwoSecondsAfterTheClickAndOnlyOnce) {
  t.AnNiuDisabled[2] = false;
  g.readySent = false;
  g.NextCountOn = true;
  Press(2);
  EXPECT_TRUE(t.AnNiuDisabled[2]);
  EXPECT_FALSE(g.NextCountOn);
  EXPECT_TRUE(g.readySent);
  EXPECT_FALSE(f.OK[0]->isHidden());
  EXPECT_FALSE(g.StartBtnIdle);
  Press(2);  // locked: nothing more
  auto readies = [&] {
    int n = 0;
    for (const QByteArray& b : Sent()) n += Id(b) == CMD_CONTINUE ? 1 : 0;
    return n;
  };
  fx.clock.Advance(1400);
  EXPECT_EQ(readies(), 0) << "not before 2000 ms";
  fx.clock.Advance(200);
  EXPECT_EQ(readies(), 1);
  fx.clock.Advance(5000);
  EXPECT_EQ(readies(), 0);
}

// In all three cases, being free, being locked, or being after the game ended, the click hides
// both the settlement and record windows. StartClicked is set only when the button was free, and
// the ender must not fire in any case.
TEST(StartButton, EveryClickHidesTheSettlementAndRecordWindows) {
  const struct {
    const char* what;
    bool locked, gameEnded;
  } cases[] = {
      {"free: ready", false, false},
      {"locked: nothing else", true, false},
      {"game ended: back to the lobby", true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    InputTable x;
    x.OwnTurn({0x11, 0x12, 0x13, 0x21});
    x.f.show();
    x.t.AnNiuDisabled[2] = k.locked;
    x.g.BackToLobby = k.gameEnded;
    x.g.StartClicked = false;
    ScoreForm& score = x.fx.c().claims.Score();
    HeroForm& hero = x.fx.c().claims.Hero();
    score.show();
    hero.show();
    QTest::mouseClick(x.f.AnNiu[2], Qt::LeftButton);
    EXPECT_FALSE(score.isVisible());
    EXPECT_FALSE(hero.isVisible());
    EXPECT_EQ(x.g.StartClicked, !k.locked);
    EXPECT_FALSE(x.fx.ender.ended) << x.fx.ender.reason;
  }
}

// An allowed seat change clears the pending flag, marks it shown, shows LblShuffle and sets every
// custom seat to 0.
TEST_F(ButtonBar, APendingSeatChangeShowsWithTheClickAndEmptiesTheSeats) {
  t.AnNiuDisabled[2] = false;
  g.ShuffleWanted = true;
  g.ShuffleAllowed = true;
  Press(2);
  EXPECT_FALSE(g.ShuffleWanted);
  EXPECT_TRUE(g.ShuffleShown);
  EXPECT_FALSE(f.LblShuffle->isHidden());
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].seat, 0);
}

TEST_F(ButtonBar, AfterTheGameEndedStartEndsTheProgramWhenNoLobbyWindowIsLeft) {
  f.show();
  g.BackToLobby = true;
  fx.lobby.windows.clear();  // the lobby has closed meanwhile
  // Reaching the table has minimised and restored the lobby once already; the
  // click adds neither.
  const auto restored = fx.lobby.restored, minimized = fx.lobby.minimized;
  ASSERT_FALSE(fx.ender.ended);
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton);
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.lobby.restored, restored);
  EXPECT_EQ(fx.lobby.minimized, minimized);
}

TEST_F(ButtonBar, ABetMarkedForUpdateIsLeftOnceAndReInitialisedByTheNextStart) {
  f.show();
  QLineEdit* bet = fx.c().shop.BetPanel().Txt_chip;
  {
    // The blocker keeps the edit's change signals quiet, so the bet is set to 5 without running
    // its handlers.
    const QSignalBlocker quiet(bet);
    bet->setText(QStringLiteral("5"));
  }
  fx.c().shop.chipNeedUpdate = true;
  t.AnNiuDisabled[2] = false;
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton);
  EXPECT_EQ(bet->text(), QStringLiteral("5")) << "the bet stays as it was";
  EXPECT_FALSE(fx.c().shop.chipNeedUpdate);

  // The first click locked the start button, so it is freed again before the second click. That
  // click re-initialises the bet to "0".
  t.AnNiuDisabled[2] = false;
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton);
  EXPECT_EQ(bet->text(), QStringLiteral("0")) << "no cigarettes owned: the bet is set again";
}

// While the change is not allowed, the pending flag, the hidden label and the seat bits all stay.
// Once it is allowed, a freed button applies the change.
TEST_F(ButtonBar, ASeatChangeNotAllowedYetStaysPending) {
  f.show();
  t.AnNiuDisabled[2] = false;
  g.ShuffleWanted = true;
  g.ShuffleAllowed = false;
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton);
  EXPECT_TRUE(g.ShuffleWanted) << "still pending";
  EXPECT_FALSE(g.ShuffleShown);
  EXPECT_TRUE(f.LblShuffle->isHidden());
  EXPECT_EQ(g.custom[0].seat, kOwnBit) << "the seats keep their bits";

  g.ShuffleAllowed = true;
  t.AnNiuDisabled[2] = false;
  QTest::mouseClick(f.AnNiu[2], Qt::LeftButton);
  EXPECT_FALSE(g.ShuffleWanted);
  EXPECT_TRUE(g.ShuffleShown);
  EXPECT_FALSE(f.LblShuffle->isHidden());
}

// Even with the start button locked, the game-ended path restores the lobby window and keeps
// BackToLobby set without ending the program.
TEST_F(ButtonBar, AfterTheGameEndedStartGoesBackToTheLobby) {
  g.BackToLobby = true;
  t.AnNiuDisabled[2] = true;
  Press(2);
  EXPECT_EQ(fx.lobby.restored.back(), fx.lobbyWindow) << "the lobby window comes back";
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_TRUE(g.BackToLobby);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The dealer frame sets the start button's lock flag but leaves the widgets of buttons 0 to 2
// enabled. Clicks still arrive and are ignored until ShowContinuePrompts frees the button.
TEST(DealerMessage, LocksTheStartButtonUntilTheSettlementButLeavesTheBarClickable) {
  InputTable x;
  x.OwnTurn({0x11});
  x.fx.Dispatch(ServerFrame(CMD_DEALER, kOwnBit, 0, {1, 1, 0, 0}));
  EXPECT_TRUE(x.t.AnNiuDisabled[2]);
  for (long k = 0; k <= 2; ++k) EXPECT_TRUE(x.f.AnNiu[k]->isEnabled()) << k;
  x.fx.c().AtBoundary([&] { x.in.AnNiu_Click(2); });
  EXPECT_FALSE(x.g.StartClicked) << "locked: the click does nothing";
  x.fx.c().AtBoundary([&] { x.fx.c().claims.ShowContinuePrompts(); });
  x.fx.c().AtBoundary([&] { x.in.AnNiu_Click(2); });
  EXPECT_TRUE(x.g.StartClicked);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(ButtonBar, SoundAndRulesButtonsToggleTheirWindows) {
  Press(3);
  ASSERT_TRUE(in.VosSet().isVisible());
  const QWidget& pic = *f.Pic1;
  // The sound window sits 1.1 of its own width left of Pic1's right edge. For example, with the
  // form at x 100, Pic1 at x 10 and 600 wide, and the window 200 wide, the window sits at
  // round(100 + 10 + 600 − 220) = 490.
  EXPECT_EQ(in.VosSet().x(), qRound(f.x() + pic.x() + pic.width() - 1.1 * in.VosSet().width()));
  Press(3);
  EXPECT_FALSE(in.VosSet().isVisible());
  Press(7);
  EXPECT_TRUE(in.rule().isVisible());
  Press(7);
  EXPECT_FALSE(in.rule().isVisible());
}

// Buttons 3 and 5 open the sound and settlement windows first, so that minimising with button 4
// has windows to hide and a lobby to take down.
TEST_F(ButtonBar, MinimiseHidesTheWindowsAndTakesTheLobbyDownToo) {
  Press(3);
  Press(5);
  Press(4);
  EXPECT_FALSE(in.VosSet().isVisible());
  EXPECT_FALSE(fx.c().claims.Score().isVisible());
  EXPECT_TRUE(g.HideAllMode);
  EXPECT_FALSE(fx.lobby.minimized.empty());
}

// Only the last CMD_OPERATE frame is kept. Its word at offset 8 must be OP_PENG, and byte 17 must
// equal the 2 stored in PengChoice[1].
TEST_F(ButtonBar, ThePengChoicePictureSendsItsRowsStoodTileCount) {
  t.PengChoice[0] = 1;
  t.PengChoice[1] = 2;
  t.lastOutCard = 0x25;
  for (long k = 0; k <= 3; ++k) f.pic_peng[k]->show();
  fx.c().AtBoundary([&] { in.pic_peng_Click(3); });
  for (long k = 0; k <= 3; ++k) EXPECT_TRUE(f.pic_peng[k]->isHidden());
  QByteArray peng;
  for (const QByteArray& b : Sent())
    if (Id(b) == CMD_OPERATE) peng = b;
  ASSERT_FALSE(peng.isEmpty());
  EXPECT_EQ(WordAt(peng, 8), OP_PENG);
  EXPECT_EQ(peng[17], 2) << "the upper row: two stood tiles";
}

}  // namespace
}  // namespace qv::test
