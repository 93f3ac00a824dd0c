// Players leaving the table: the leave message (21) and the continue
// message's players-left and gold-shortage notices (16), played into a seated
// client.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "claims/hero_form.h"
#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "shop/shop.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

// Seat bits: bob 1 (relative 2), carol 2 (relative 1), alice 4 (own), dave 8 (relative 3).
constexpr int kBob = 1, kCarol = 2, kOwn = 4, kDave = 8;

// Fixture with a seated four-player table. It gives helpers that build leave frames and continue
// notices, and read back seats, status lines and sent frames. Each test gets a fresh fixture, so
// state set in one test never reaches another.
class DeparturesTest : public ::testing::Test {
 protected:
  // fx is declared before the references below it, and members are initialised in declaration
  // order, so s, g and f bind to a fixture that already exists.
  TableFixture fx;
  Session& s = fx.s();
  GameState& g = fx.g();
  MainForm& f = *fx.c().mainForm;

  void SetUp() override {
    fx.SeatFourPlayers();
    // The own seat holds bit 4 and the bob seat shows its name before any test changes them.
    ASSERT_EQ(g.custom[0].seat, kOwn);
    ASSERT_EQ(f.Nid[2]->text(), QStringLiteral("[] 小明"));
    // 9:05:07 on the clock, without running the main loop's ticks.
    fx.clock.SleepMs(static_cast<int>(32707000 - fx.clock.NowMs()));
  }
  // Builds a leave frame through the protocol writer. v1 goes into the head's Value[1], where the
  // countdown tests read it, and shifted asks the writer to store the account's first character
  // one higher.
  static QByteArray Leave(const QString& account, int v1 = 0, bool shifted = false) {
    msg::UserLeave m;
    m.head.id = CMD_USER_LEAVE;
    m.head.Value[1] = static_cast<int16_t>(v1);
    m.shifted = shifted;
    m.account = account;
    return BuildFrame(m);
  }
  // remaining is the seat mask of players still at the table, so 15 - kDave means only dave left.
  // kind 1 is the players-left notice and any other kind is a gold shortage. v1 carries the change
  // mask.
  static QByteArray Notice(int kind, int remaining, int v1 = 0) {
    return ServerFrame(CMD_CONTINUE, remaining, 0, {0, v1, 0, kind});
  }
  // Reads status list 0 or 1 line by line, so a test can compare the whole list and catch extra
  // lines.
  QStringList Lines(int list) const {
    QStringList out;
    for (int i = 0; i < f.Sysmsg[list]->count(); ++i) out << f.Sysmsg[list]->item(i)->text();
    return out;
  }
  // A seat counts as empty only when every label, picture, mark and both records are cleared. The
  // uid is left out because a leave keeps the account on the record.
  bool SeatEmpty(long j) const {
    return f.Nid[j]->text().isEmpty() && f.Cash[j]->text().isEmpty() &&
           f.Level[j]->text().isEmpty() && f.Tou[j]->Picture().isNull() && f.OK[j]->isHidden() &&
           f.img_vip[j]->isHidden() && g.custom[j].name.isEmpty() &&
           g.Detail[j].username.isEmpty() && g.Detail[j].gold == 0 && g.Detail[j].vip == 0;
  }
  // Checks OtherExitLoaded first, so a window that was never loaded counts as not shown.
  bool OtherExitShows(const QString& text) {
    return fx.c().windows.OtherExitLoaded() && fx.c().windows.frmOtherExit().isVisible() &&
           fx.c().windows.frmOtherExit().Label1->text() == text;
  }
  // A single send may carry several frames, so each buffer is walked in kFrameSize steps and a
  // trailing partial frame is skipped. A continue frame with byte 15 zero is counted as a leave
  // frame.
  int LeaveFramesSent() const {
    int n = 0;
    for (const QByteArray& b : fx.socket.sent)
      for (qsizetype at = 0; at + kFrameSize <= b.size(); at += kFrameSize)
        if (b[at + 3] == CMD_CONTINUE && b[at + 15] == 0) ++n;
    return n;
  }
};

// ---- The leave message (21) ----

TEST_F(DeparturesTest, LeaveEmptiesTheSeatAndWaitsForTheNextPlayer) {
  ASSERT_FALSE(f.img_vip[2]->isHidden());
  ASSERT_FALSE(s.TimerKeepAlive->Enabled());  // the names switched it off
  // A hand in progress, so the test can see what the leave resets and what it keeps.
  g.ContinueState = true;
  g.isGaming = true;
  g.readySent = true;
  g.ShuffleWanted = true;
  const int16_t users = g.UserInNum;
  fx.Dispatch(Leave("bob"));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;

  // Seat 2 is bob's relative seat; its neighbours must keep their names.
  EXPECT_TRUE(SeatEmpty(2));
  EXPECT_EQ(g.Detail[2].uid, "bob");  // the account stays with the record
  EXPECT_EQ(g.VipAniFrame[2], 0);
  EXPECT_EQ(f.Nid[1]->text(), QStringLiteral("[] 小红"));
  EXPECT_EQ(f.Nid[3]->text(), QStringLiteral("[] 大卫"));
  // The time in the status line is not zero-padded: 9:05:07 shows as 9:5:7.
  EXPECT_EQ(Lines(0), QStringList{QStringLiteral("小明退出了游戏 9:5:7")});
  EXPECT_TRUE(Lines(1).isEmpty());
  EXPECT_EQ(g.UserInNum, users - 1);
  for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].seat, 0) << i;
  EXPECT_TRUE(s.TimerKeepAlive->Enabled());
  EXPECT_FALSE(g.ShuffleWanted);
  // The hand is over; the next one counts down again.
  EXPECT_FALSE(g.isGaming);
  EXPECT_FALSE(g.readySent);
  EXPECT_FALSE(fx.c().table.AnNiuDisabled[2]);
  EXPECT_TRUE(g.NextCountOn);
  // Value[1] defaults to 0 here, which gives the same 15 seconds as v1 = 2.
  EXPECT_EQ(g.CountDownNum, 15);
  EXPECT_EQ(f.Number->text(), "15");
  EXPECT_FALSE(f.Time_Img->isHidden());
  EXPECT_TRUE(g.ContinueState);
}

// v1 of 1 gives 10 seconds and 2 gives 15. The hide-all key gives 1 second whatever v1 is. With
// ContinueState off no countdown starts and isGaming stays set, and every case leaves
// ContinueState on.
TEST_F(DeparturesTest, RestartedCountdownFollowsTheMessageAndTheHideAllKey) {
  const struct {
    bool continueState, hideAll;
    int v1;
    bool counts;
    int seconds;
  } cases[] = {
      {true, false, 1, true, 10},
      {true, false, 2, true, 15},
      {true, true, 1, true, 1},
      {false, false, 1, false, 0},
  };
  for (const auto& k : cases) {
    g.ContinueState = k.continueState;
    g.HideAllMode = k.hideAll;
    // Reset before each case so that a countdown or game flag left by an earlier case cannot pass
    // a check.
    g.NextCountOn = false;
    g.isGaming = true;
    // "nobody" matches no seat, so the table stays seated across all four cases.
    fx.Dispatch(Leave("nobody", k.v1));
    EXPECT_EQ(g.NextCountOn, k.counts) << k.v1 << k.hideAll;
    if (k.counts) {
      EXPECT_EQ(g.CountDownNum, k.seconds);
    }
    EXPECT_EQ(g.isGaming, !k.continueState);
    EXPECT_TRUE(g.ContinueState);
  }
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(DeparturesTest, LeaveOfAnUnknownNameEmptiesNoSeat) {
  // Switched off first, so that finding it on again shows the leave enabled it even when no name
  // matches; an empty name is tried as well.
  s.TimerKeepAlive->SetEnabled(false);
  for (const QString& name : {QStringLiteral("nobody"), QString()}) {
    fx.Dispatch(Leave(name));
    for (long j = 1; j <= 3; ++j) EXPECT_FALSE(f.Nid[j]->text().isEmpty()) << j;
    for (long i = 0; i <= 3; ++i) EXPECT_EQ(g.custom[i].seat, 0);
    EXPECT_TRUE(s.TimerKeepAlive->Enabled());
  }
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(DeparturesTest, ShiftedNameNamesItsFirstCharacterOneLower) {
  QByteArray fr = Leave("dave");
  // Byte 8 is the shifted flag and byte 16 the account's first character. 'e' is stored, and
  // lowering it by one gives back "dave".
  fr[8] = 1;
  fr[16] = static_cast<char>('d' + 1);
  fx.Dispatch(fr);
  EXPECT_TRUE(SeatEmpty(3));
  EXPECT_EQ(Lines(0), QStringList{QStringLiteral("大卫退出了游戏 9:5:7")});
  // The same through the protocol's own writer.
  fx.Dispatch(Leave("carol", 0, true));
  EXPECT_TRUE(SeatEmpty(1));
  EXPECT_FALSE(fx.ender.ended);
}

// With the shifted flag set and an empty account there is no character to lower. The dispatcher's
// trap ends with Error status and restores the lobby, and no seat is emptied.
TEST_F(DeparturesTest, ShiftedNameWithoutAFirstCharacterIsTrapped) {
  QByteArray fr = Leave("");
  fr[8] = 1;
  fx.Dispatch(fr);
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.ender.status, EndStatus::Error);
  EXPECT_FALSE(fx.lobby.restored.empty());
  EXPECT_FALSE(f.Nid[1]->text().isEmpty());
}

// The own account leaving ends the client Normal, with no dialog and no further lobby restore.
TEST_F(DeparturesTest, OwnAccountLeavingEndsAtOnceWithoutAWord) {
  const size_t restored = fx.lobby.restored.size();
  fx.Dispatch(Leave("alice"));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.ender.status, EndStatus::Normal);
  EXPECT_EQ(fx.lobby.restored.size(), restored);
  EXPECT_TRUE(fx.dialogs.shown.empty());
  EXPECT_EQ(g.custom[0].seat, kOwn);  // nothing after the end ran
}

// A spectator ends on any leave, even for a name that matches no seat, after one fixed dialog.
TEST_F(DeparturesTest, SpectatorEndsAfterAnyLeave) {
  g.isWatching = true;
  g.ContinueState = true;
  g.isGaming = true;
  fx.Dispatch(Leave("nobody"));
  ASSERT_EQ(fx.dialogs.shown.size(), 1u);
  EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("有用户退出，旁观结束！"));
  EXPECT_EQ(fx.dialogs.shown[0].title, QStringLiteral("Qorvane"));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_FALSE(g.NextCountOn);  // a spectator counts down nothing
  EXPECT_FALSE(g.isGaming);
}

// Before the leave the own seat holds 8, seat 1 holds 6 and dave's seat 3 holds 3. Afterwards seat
// 3 is zeroed and the indicator shows seat 1's 6, not the own seat's 8.
TEST_F(DeparturesTest, WealthIndicatorLeavesOutTheEmptiedSeat) {
  g.isWealthMutiple = 2;
  g.SeatBeishu[0] = 8;
  g.SeatBeishu[1] = 6;
  g.SeatBeishu[3] = 3;
  fx.Dispatch(Leave("dave"));
  EXPECT_EQ(g.SeatBeishu[3], 0);
  EXPECT_EQ(f.lbwealth->text(), "6");
  EXPECT_FALSE(f.lbwealth->isHidden());

  // With the wealth rule off, a later leave hides both the indicator and its picture.
  g.isWealthMutiple = 0;
  fx.Dispatch(Leave("carol"));
  EXPECT_TRUE(f.lbwealth->isHidden());
  EXPECT_TRUE(f.Imgwealth->isHidden());
}

// Tou[1] is hidden before each leave so that the first leave can be seen to show it again. The
// leave also disarms SeatResetArmed, so the second leave, with a hand about to start, leaves it
// hidden.
TEST_F(DeparturesTest, PlugInSeatsAreWithdrawnOnceAfterAHandStart) {
  fx.c().shop.Prop_GameDllState = 1;
  g.HandPlayed = 1;
  g.SeatResetArmed = true;
  f.Tou[1]->hide();
  fx.Dispatch(Leave("nobody"));
  EXPECT_FALSE(g.SeatResetArmed);
  EXPECT_FALSE(f.Tou[1]->isHidden());
  g.GameWillStart = true;
  f.Tou[1]->hide();
  fx.Dispatch(Leave("nobody"));
  EXPECT_TRUE(f.Tou[1]->isHidden());  // not a second time in the same hand
  EXPECT_FALSE(g.GameWillStart);
}

// ---- Players left (16, kind 1) ----

TEST_F(DeparturesTest, NobodyLeavingChangesNothingButTheCommonHead) {
  // Mask 15 names nobody, so only GameWillStart clears. The game goes on and the socket stays
  // connected.
  g.GameWillStart = true;
  g.isGaming = true;
  fx.Dispatch(Notice(1, 15));
  EXPECT_FALSE(g.GameWillStart);
  EXPECT_TRUE(fx.c().windows.frmExit().Label3->isHidden());
  EXPECT_TRUE(g.isGaming);
  EXPECT_FALSE(fx.c().windows.OtherExitLoaded());
  EXPECT_EQ(fx.socket.state, sckConnected);
}

// Only dave left, yet seats 1 to 3 are all emptied while the player count drops by one. KeepAlive
// is switched on first so that its ending up off comes from the handler.
TEST_F(DeparturesTest, AnotherPlayerLeavingEndsTheGameAtTheTable) {
  const int16_t users = g.UserInNum;
  const int leaves = LeaveFramesSent();
  g.isGaming = true;
  s.TimerKeepAlive->SetEnabled(true);
  fx.Dispatch(Notice(1, 15 - kDave));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_TRUE(OtherExitShows(QStringLiteral("玩家大卫,退出了游戏！游戏结束！")));
  EXPECT_EQ(Lines(0), QStringList{QStringLiteral("大卫,退出了游戏！ 9:5:7")});
  EXPECT_EQ(Lines(1), QStringList{QStringLiteral("请您退出重新开始游戏.")});
  for (long j = 1; j <= 3; ++j) EXPECT_TRUE(SeatEmpty(j)) << j;
  EXPECT_EQ(g.custom[0].name, "alice");
  EXPECT_EQ(g.UserInNum, users - 1);
  EXPECT_TRUE(fx.c().claims.Hero().isVisible());
  EXPECT_NE(fx.socket.state, sckConnected);
  EXPECT_EQ(LeaveFramesSent(), leaves);  // closed first: no leave frame
  EXPECT_FALSE(s.TimerBong->Enabled());
  EXPECT_FALSE(s.TimerKeepAlive->Enabled());
  EXPECT_FALSE(g.g_bCanRecon);
  EXPECT_TRUE(g.BackToLobby);
  EXPECT_FALSE(g.isGaming);
}

// Names follow seat bit order: the own bit 4 comes before dave's 8 and is named as the own player.
TEST_F(DeparturesTest, TwoLeavingWithTheOwnSeatLowerNamesBoth) {
  const int16_t users = g.UserInNum;
  fx.Dispatch(Notice(1, 15 - kOwn - kDave));
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_TRUE(OtherExitShows(QStringLiteral("玩家自己,大卫,退出了游戏！游戏结束！")));
  EXPECT_EQ(g.UserInNum, users - 2);
}

// Bob (1) and the own seat (4) leave. The own seat is the higher bit, so it is named last, and the
// client ends Normal with no window or dialog.
TEST_F(DeparturesTest, OwnSeatLeavingLastEndsWithoutAWindow) {
  const size_t restored = fx.lobby.restored.size();
  fx.Dispatch(Notice(1, 15 - kBob - kOwn));
  EXPECT_TRUE(fx.ender.ended);
  EXPECT_EQ(fx.ender.status, EndStatus::Normal);
  EXPECT_NE(fx.socket.state, sckConnected);
  EXPECT_EQ(fx.lobby.restored.size(), restored);
  EXPECT_TRUE(fx.dialogs.shown.empty());
  EXPECT_FALSE(fx.c().windows.OtherExitLoaded());
}

// ---- Gold shortage (16, any other kind) ----

TEST_F(DeparturesTest, OthersShortOfGoldAreNamedAndTheTableStaysOpen) {
  // Flags set first so the notice can be seen to clear them. Bob and carol are named, but bob's
  // seat keeps its name and the socket stays connected.
  g.isGaming = true;
  g.NextCountOn = true;
  g.ShuffleShown = true;
  fx.Dispatch(Notice(3, 15 - kBob - kCarol));
  EXPECT_EQ(Lines(0), QStringList{QStringLiteral("玩家小明，小红金币不够，退出游戏！")});
  EXPECT_EQ(fx.socket.state, sckConnected);
  EXPECT_FALSE(f.Nid[2]->text().isEmpty());
  EXPECT_FALSE(fx.c().windows.OtherExitLoaded());
  EXPECT_FALSE(g.isGaming);
  EXPECT_FALSE(g.NextCountOn);
  EXPECT_FALSE(g.ShuffleShown);
  EXPECT_TRUE(fx.c().shop.PrizeShowEndOn);
  EXPECT_EQ(fx.c().shop.PrizeShowTime, fx.clock.NowMs());
  EXPECT_TRUE(s.TimerBong->Enabled());
  EXPECT_FALSE(fx.ender.ended);

  // Kind 255 with mask 15 names nobody. The generic line replaces the earlier one rather than
  // adding to it.
  fx.Dispatch(Notice(255, 15));
  EXPECT_EQ(Lines(0), QStringList{QStringLiteral("金币不够，退出游戏！")});
}

// The player short of gold leaves right after the notice: his leave takes the
// status line, and the shortage stays to be read in the history.
TEST_F(DeparturesTest, ShortageLineStaysInTheHistoryOnceTheShortPlayerLeaves) {
  const QListWidget& history = *fx.c().chat.Talk().Text1;
  const int before = history.count();
  fx.Dispatch(Notice(3, 15 - kBob));
  fx.Dispatch(Leave("bob"));
  EXPECT_EQ(Lines(0), QStringList{QStringLiteral("小明退出了游戏 9:5:7")});
  QStringList added;
  for (int i = before; i < history.count(); ++i) added << history.item(i)->text().trimmed();
  EXPECT_EQ(added, QStringList{QStringLiteral("玩家小明金币不够，退出游戏！")});
}

// Kind 7 is a shortage like kind 3, but a minimised window starts no prize-show end.
TEST_F(DeparturesTest, MinimisedWindowStartsNoPrizeShowEnd) {
  f.showMinimized();
  fx.Dispatch(Notice(7, 15 - kDave));
  EXPECT_FALSE(fx.c().shop.PrizeShowEndOn);
}

// The change mask picks the advice: with the own bit in it the player is told to change room, and
// without it to take the allowance. Each case needs a fresh table because the notice closes the
// socket.
TEST_F(DeparturesTest, OwnGoldShortageSendsThePlayerBack) {
  const struct {
    int changeMask;
    const char* advice;
  } cases[] = {{kOwn | kBob, "您的金币不够，请更换房间或充值后继续游戏！"},
               {kBob, "您的金币不够，请领取低保或充值后继续游戏！"}};
  for (const auto& k : cases) {
    TableFixture t;
    t.SeatFourPlayers();
    Session& ts = t.s();
    ts.TimerKeepAlive->SetEnabled(true);
    const int16_t users = t.g().UserInNum;
    t.Dispatch(Notice(3, 15 - kOwn, k.changeMask));
    ASSERT_FALSE(t.ender.ended) << t.ender.reason;
    OtherExitForm& w = t.c().windows.frmOtherExit();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8(k.advice));
    EXPECT_EQ(t.c().mainForm->Sysmsg[0]->count(), 0);  // the seat clearing took the line
    for (long j = 1; j <= 3; ++j) EXPECT_TRUE(t.c().mainForm->Nid[j]->text().isEmpty());
    // All three other seats are emptied, so the count drops by three although only the own seat
    // was short.
    EXPECT_EQ(t.g().UserInNum, users - 3);
    EXPECT_NE(t.socket.state, sckConnected);
    EXPECT_FALSE(ts.TimerBong->Enabled());
    EXPECT_FALSE(ts.TimerKeepAlive->Enabled());
    EXPECT_FALSE(ts.LoginPending);
    EXPECT_FALSE(ts.WatchConn);
    EXPECT_FALSE(t.g().g_bCanRecon);
    EXPECT_TRUE(t.g().BackToLobby);
    EXPECT_FALSE(t.g().readySent);
  }
}

// The other seats hold 2 and 1000 but only the own value is shown. Three digits drop the font from
// 16 to 12.
TEST_F(DeparturesTest, OwnGoldShortageShowsTheOwnMultiplierAlone) {
  const struct {
    int32_t own;
    const char* text;
    int size;
  } cases[] = {{50, "50", 16}, {300, "300", 12}};
  for (const auto& k : cases) {
    TableFixture t;
    t.SeatFourPlayers();
    t.g().isWealthMutiple = 5;
    t.g().SeatBeishu[0] = k.own;
    t.g().SeatBeishu[1] = 2;
    t.g().SeatBeishu[2] = 1000;
    t.Dispatch(Notice(3, 15 - kOwn - kDave));
    MainForm& tf = *t.c().mainForm;
    EXPECT_EQ(tf.lbwealth->text(), k.text);
    EXPECT_EQ(tf.lbwealth->font().pointSize(), k.size);
    EXPECT_FALSE(tf.Imgwealth->isHidden());
  }
}

// An active plug-in with end state 1 waits for its round: EndWait is set and the plug-in state
// stays at 1.
TEST_F(DeparturesTest, PlugInEndsOrWaitsForItsRoundOnOwnGoldShortage) {
  Shop& shop = fx.c().shop;
  shop.Prop_GameDllState = 1;
  shop.Prop_EndState = 1;
  fx.Dispatch(Notice(3, 15 - kOwn));
  EXPECT_TRUE(shop.Prop_EndWait);
  EXPECT_EQ(shop.Prop_GameDllState, 1);
}

// Kinds 1 and 3 each run on a fresh table, since ending cannot be undone. Both end after one
// dialog and neither adds a lobby restore.
TEST_F(DeparturesTest, SpectatorEndsAfterEveryNoticeThatNamesSomebody) {
  for (int kind : {1, 3}) {
    TableFixture t;
    t.SeatFourPlayers();
    t.g().isWatching = true;
    const size_t restored = t.lobby.restored.size();
    t.Dispatch(Notice(kind, 15 - kBob));
    ASSERT_EQ(t.dialogs.shown.size(), 1u) << kind;
    EXPECT_EQ(t.dialogs.shown[0].text, QStringLiteral("有用户退出，旁观结束！"));
    EXPECT_TRUE(t.ender.ended);
    EXPECT_EQ(t.lobby.restored.size(), restored);
  }
}

}  // namespace
}  // namespace qv::test
