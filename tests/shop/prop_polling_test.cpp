// The main loop's props steps and TimerProp, on the fake clock: the plug-in's
// outputs, the hand's props score with its bounded wait, the timed label.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "chat/talk_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/main_form.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

// Copies each item's text in row order, so a whole list can be compared against one expected
// QStringList; an empty list gives an empty result.
QStringList ListLines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Each test starts from four seated players with the plug-in running in state 2, and with the
// avatar, key and score callbacks turned into records this fixture can check.
class PropPollingTest : public ::testing::Test {
 protected:
  PropsTable fx;
  Shop& shop = fx.shop;
  ScriptedPropsPlugin& plugin = fx.plugin;
  MainForm& f = *fx.c().mainForm;
  // Each callback appends "click N", "hover N" or "key N" in the order it fires, so a test can
  // check both what happened and that nothing else did.
  QStringList actions;  // what the outputs did to the table
  int endShown = 0, roundShown = 0;

  void SetUp() override {
    fx.SeatFour();
    ASSERT_EQ(shop.Prop_GameDllState, 2);
    shop.onAvatarClick = [this](int v) { actions << QStringLiteral("click %1").arg(v); };
    shop.onAvatarHover = [this](int v) { actions << QStringLiteral("hover %1").arg(v); };
    shop.onTableKey = [this](int k) { actions << QStringLiteral("key %1").arg(k); };
    shop.onShowEndScore = [this] { ++endShown; };
    shop.onShowRoundScore = [this] { ++roundShown; };
    // Timers held back by the seating's blocking waits catch up first.
    fx.Ticks(2);
    // The call log and the sent frames are cleared after the catch-up ticks, so what seating
    // caused is not counted against a test.
    plugin.calls.clear();
    fx.socket.sent.clear();
  }
  // Ticks of a millisecond until the label shows; the time it showed.
  int64_t UntilLabelShows() {
    // Moves the fake clock one millisecond at a time, for at most 100 ms, and stops at the first
    // millisecond the label is visible. Later timing checks measure from that time.
    for (int i = 0; i < 100 && f.LbProp->isHidden(); ++i) fx.clock.Advance(1);
    EXPECT_FALSE(f.LbProp->isHidden());
    return fx.clock.NowMs();
  }
};

TEST_F(PropPollingTest, NumberOutputsClickHoverAndPressKeys) {
  struct Case {
    int16_t kind;
    const char* text;
    QStringList actions;
  };
  // Kind 3 rounds half to even, so 2.5 and 1.5 both click 2. It reads only the leading number, so
  // "3abc" clicks 3, and it clicks nothing for 0 or 4. Kind 4 takes an empty text as key 0 and
  // drops 99999. Kind 5 hovers on 0 and 3 but drops -1. Kinds 7 and -1 do nothing.
  const Case cases[] = {
      {3, "2", {"click 2"}},
      {3, "2.5", {"click 2"}},
      {3, "1.5", {"click 2"}},
      {3, "0", {}},
      {3, "4", {}},
      {3, "3abc", {"click 3"}},
      {4, "112", {"key 112"}},
      {4, "", {"key 0"}},
      {4, "99999", {}},
      {5, "0", {"hover 0"}},
      {5, "3", {"hover 3"}},
      {5, "-1", {}},
      {7, "1", {}},
      {-1, "1", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " kind " + std::to_string(k.kind));
    actions.clear();
    plugin.QueueNumber(k.kind, QString::fromLatin1(k.text));
    fx.Ticks(1);
    EXPECT_EQ(actions, k.actions);
    // Every output is consumed in its one tick, whether it acted or was dropped.
    EXPECT_TRUE(plugin.outputs.empty());
  }
}

TEST_F(PropPollingTest, TextsGoToTheHistoryAndTheTwoLineList) {
  const QString longText = QString(50, QChar(u'道'));
  plugin.QueueText(QStringLiteral("第一条"));
  // An empty text is skipped, so the two-line list gets only the two real texts, one line each.
  plugin.QueueText(QString());
  plugin.QueueText(QStringLiteral("第二条"));
  fx.Ticks(1);
  EXPECT_EQ(ListLines(f.Sysmsg[0]), QStringList{"第一条"});
  EXPECT_EQ(ListLines(f.Sysmsg[1]), QStringList{"第二条"});
  // A third text scrolls the list: Sysmsg[0] takes the former second line, and Sysmsg[1] shows the
  // new text cut to its first 45 characters.
  plugin.QueueText(longText);
  fx.Ticks(1);
  EXPECT_EQ(ListLines(f.Sysmsg[0]), QStringList{"第二条"});
  EXPECT_EQ(ListLines(f.Sysmsg[1]), QStringList{longText.left(45)});
  QString history;  // each history line starts with a blank
  // The lines are joined after their leading blank so the 50-character text can be found whole,
  // whatever number of lines it takes in the history.
  for (const QString& line : ListLines(fx.c().chat.Talk().Text1)) history += line.mid(1);
  EXPECT_TRUE(history.contains(QStringLiteral("第一条")));
  EXPECT_TRUE(history.contains(longText));
}

// Texts the plug-in sends without end keep the history at its newest lines,
// with no key pressed in the chat box.
TEST_F(PropPollingTest, ManyTextsKeepTheHistoryAtItsNewest100Lines) {
  const QListWidget& history = *fx.c().chat.Talk().Text1;
  for (int i = 0; i < 300; ++i) {
    plugin.QueueText(QStringLiteral("text %1").arg(i));
    // Ticking only every 50 texts lets 50 outputs arrive in one tick, so the 100-line cap is
    // checked against batches as well as single texts.
    if (i % 50 == 49) fx.Ticks(1);
    EXPECT_LE(history.count(), 100) << i;
  }
  fx.Ticks(1);
  const QStringList lines = ListLines(&history);
  ASSERT_EQ(lines.size(), 100);
  // After 300 texts only the last 100 remain, so the oldest kept line is text 200 and the newest
  // is text 299, each with its leading blank.
  EXPECT_EQ(lines.front(), QStringLiteral(" text 200"));
  EXPECT_EQ(lines.back(), QStringLiteral(" text 299"));
}

TEST_F(PropPollingTest, OnlyWholeFramesAreSent) {
  // Only a buffer of exactly 272 bytes is sent. One byte short, one over, or empty is dropped
  // without any send.
  std::vector<uint8_t> frame(272, 0);
  frame[3] = 45;
  frame[16] = 0x10;
  for (std::size_t size : {271u, 273u, 0u}) plugin.QueueFrame(std::vector<uint8_t>(size, 45));
  plugin.QueueFrame(frame);
  fx.Ticks(20);
  ASSERT_EQ(fx.socket.sent.size(), 1u);
  const QByteArray sent = fx.socket.sent[0];
  ASSERT_EQ(sent.size(), 272);
  // Bytes 3 and 16 are checked to show the frame goes out with the bytes it was queued with.
  EXPECT_EQ(sent[3], 45);
  EXPECT_EQ(sent[16], 0x10);
}

TEST_F(PropPollingTest, ALabelStaysForItsTicksThenGoes) {
  plugin.QueueLabel(QStringLiteral("恭喜"), {200, 40, 100, 50}, {100, 30, 12, 0xFFFF, 2});
  const int64_t shown = UntilLabelShows();
  EXPECT_EQ(f.LbProp->text(), QStringLiteral("恭喜"));
  // The four numbers read as width, height, left and top: {200, 40, 100, 50} places the label at
  // (100, 50), 200 wide and 40 high.
  EXPECT_EQ(f.LbProp->geometry(), QRect(100, 50, 200, 40));
  // The style value 0xFFFF gives red 255, green 255 and blue 0, so the lowest byte is red. The
  // style's last number, 2, centres the text.
  EXPECT_EQ(f.LbProp->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(f.LbProp->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(shop.Prop_LabelOn);
  // The label must still show 2999 ms after it appeared. This matches 100 × 30 ms from the first
  // two style numbers. One more millisecond hides it, empties its text, clears Prop_LabelOn and
  // stops TimerProp.
  fx.clock.Advance(shown + 2999 - fx.clock.NowMs());
  EXPECT_FALSE(f.LbProp->isHidden());
  fx.clock.Advance(1);
  EXPECT_TRUE(f.LbProp->isHidden());
  EXPECT_TRUE(f.LbProp->text().isEmpty());
  EXPECT_FALSE(shop.Prop_LabelOn);
  EXPECT_FALSE(fx.s().TimerProp->Enabled());
}

// A zero in either of the first two style numbers means no time-out. The label shows, Prop_LabelOn
// stays false, and the label is still there 10 s later.
TEST_F(PropPollingTest, ALabelWithoutATimeOutStays) {
  for (const std::array<int32_t, 5>& style :
       {std::array<int32_t, 5>{0, 30, 12, 0, 0}, std::array<int32_t, 5>{100, 0, 12, 0, 0}}) {
    // The label is hidden before each case so UntilLabelShows waits for the new label, not the one
    // left by the last case.
    f.LbProp->hide();
    plugin.QueueLabel(QStringLiteral("常驻"), {200, 40, 100, 50}, style);
    UntilLabelShows();
    fx.clock.Advance(10000);
    EXPECT_FALSE(f.LbProp->isHidden());
    EXPECT_FALSE(shop.Prop_LabelOn);
  }
}

TEST_F(PropPollingTest, ALabelNeedsATextAndFourNumbers) {
  // A label needs a non-empty text and exactly four numbers. Three numbers, five numbers, or an
  // empty text each show nothing.
  plugin.QueueLabel(QStringLiteral("三个"), {200, 40, 100}, {100, 30, 12, 0, 0});
  plugin.QueueLabel(QString(), {200, 40, 100, 50}, {100, 30, 12, 0, 0});
  plugin.QueueLabel(QStringLiteral("五个"), {200, 40, 100, 50, 1}, {100, 30, 12, 0, 0});
  fx.Ticks(5);
  EXPECT_TRUE(f.LbProp->isHidden());
  EXPECT_FALSE(shop.Prop_LabelOn);
}

TEST_F(PropPollingTest, AnOutputThatEndsThePlugInEndsTheTick) {
  plugin.QueueText(QStringLiteral("第一条"));
  plugin.QueueText(QStringLiteral("第二条"));
  // Ending the plug-in from inside its own GetSendBuff call, with a score waiting, checks that the
  // tick stops at that output.
  plugin.onCall = [this](const QString& call) {
    if (call == QStringLiteral("GetSendBuff()")) shop.ExitProp(0);
  };
  shop.Prop_ScoreReady = true;
  fx.Ticks(1);
  EXPECT_EQ(plugin.Count("GetSendBuff"), 1);
  EXPECT_EQ(shop.Prop_SendKind, -1);
  // The score step did not run in that tick, and nothing runs after it.
  EXPECT_TRUE(shop.Prop_ScoreReady);
  EXPECT_EQ(endShown, 0);
  fx.Ticks(5);
  // Five more ticks bring no further poll, so the ended plug-in is asked nothing.
  EXPECT_EQ(plugin.Count("GetSendBuff"), 1);
}

TEST_F(PropPollingTest, TheHandsEndIsShownOnceTheScoreIsIn) {
  struct Case {
    const char* name;
    int16_t state;
    bool scoreMsg, drawn;
    int asks, endShown, roundShown;
    bool showNext;
  };
  // With no score message nothing is asked and the end shows at once, even in state 2. A drawn
  // hand shows the round score instead of the end score. InitShowNext(0) follows in each case.
  const Case cases[] = {
      {"score in, no chests", 1, true, false, 1, 1, 0, true},
      {"score in, drawn hand", 1, true, true, 1, 0, 1, true},
      {"no score message", 2, false, false, 0, 1, 0, true},
      {"no score message, drawn hand", 1, false, true, 0, 0, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PropsTable t;
    t.SeatFour();
    int ends = 0, rounds = 0;
    t.shop.onShowEndScore = [&] { ++ends; };
    t.shop.onShowRoundScore = [&] { ++rounds; };
    t.shop.Prop_GameDllState = k.state;
    t.shop.Prop_ScoreReady = true;
    t.shop.Prop_ScoreMsg = k.scoreMsg;
    t.shop.Prop_HuangZhuang = k.drawn;
    t.shop.Prop_Using = true;
    // The first ask gets 0 and the second gets 1, so a hand that waits for the score asks exactly
    // twice before taking it.
    t.plugin.scoreAnswers = {0, 1};
    t.plugin.score.str[1] = QStringLiteral("道具收益：+30金币");
    t.plugin.score.num[1] = 30;
    t.plugin.score.text[0][1] = QStringLiteral("小红");
    t.plugin.score.text[1][1] = QStringLiteral("宝箱奖励 30 金币");
    t.plugin.calls.clear();
    t.Ticks(10);
    EXPECT_EQ(t.plugin.Count("GetScoreInfo"), k.asks == 0 ? 0 : 2);
    EXPECT_EQ(ends, k.endShown);
    EXPECT_EQ(rounds, k.roundShown);
    EXPECT_EQ(t.plugin.Count("InitShowNext(0)"), k.showNext ? 1 : 0);
    EXPECT_FALSE(t.shop.Prop_ScoreReady);
    EXPECT_FALSE(t.shop.Prop_ScoreMsg);
    // Only where the score was asked are the plug-in's answers copied, index for index, into
    // Prop_ScoreStr, Prop_ScoreNum and Prop_ScoreText, and Prop_Using cleared.
    if (k.asks) {
      EXPECT_FALSE(t.shop.Prop_Using);
      EXPECT_EQ(t.shop.Prop_ScoreStr[1], QStringLiteral("道具收益：+30金币"));
      EXPECT_EQ(t.shop.Prop_ScoreNum[1], 30);
      EXPECT_EQ(t.shop.Prop_ScoreText[0][1], QStringLiteral("小红"));
      EXPECT_EQ(t.shop.Prop_ScoreText[1][1], QStringLiteral("宝箱奖励 30 金币"));
    }
  }
}

// A plug-in that never has the score holds the settlement five seconds at
// most; the settlement then shows without props, and a late score is not taken.
TEST(PropScoreWaitTest, TheSettlementShowsWithoutPropsAfterFiveSeconds) {
  PropsTable fx;
  fx.SeatFour();
  fx.g().juNum = 3;
  fx.g().isGaming = true;
  Shop& shop = fx.shop;
  ScriptedPropsPlugin& plugin = fx.plugin;
  ASSERT_EQ(shop.Prop_GameDllState, 2);
  int shown = 0;
  const std::function<void()> real = shop.onShowEndScore;
  shop.onShowEndScore = [&] {
    ++shown;
    real();
  };
  fx.Dispatch(ServerFrame(46, 0));
  fx.Dispatch(SettleFrame(kBobBit, 100));
  fx.Dispatch(SettleFrame(kCarolBit, 100, 0));
  fx.Dispatch(SettleFrame(kOwnSeatBit, 0));
  fx.Dispatch(SettleFrame(kDaveBit, 0));
  fx.Dispatch(RowFrame({.seatBit = kBobBit, .score = 100, .subtotal = 100}));
  fx.Dispatch(RowFrame({.seatBit = kCarolBit, .score = -100, .subtotal = 100}));
  fx.Dispatch(RowFrame({.seatBit = kOwnSeatBit}));
  fx.Dispatch(RowFrame({.seatBit = kDaveBit}));
  ASSERT_TRUE(shop.Prop_ScoreReady);
  // The settled hand sends InitShowEnd() once and holds leaving, while the end score is not yet
  // shown.
  ASSERT_EQ(plugin.Count("InitShowEnd()"), 1);
  EXPECT_TRUE(fx.s().HoldLeave);
  EXPECT_EQ(shown, 0);

  // The fake clock moves one millisecond at a time until the first ask. Prop_ScoreAskedMs records
  // that time, and the five-second wait counts from it.
  for (int i = 0; i < 100 && plugin.Count("GetScoreInfo") == 0; ++i) fx.clock.Advance(1);
  ASSERT_EQ(plugin.Count("GetScoreInfo"), 1);
  const int64_t firstAsk = shop.Prop_ScoreAskedMs;
  ASSERT_GE(firstAsk, 0);
  fx.clock.Advance(firstAsk + 4999 - fx.clock.NowMs());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(fx.s().HoldLeave);
  EXPECT_TRUE(shop.Prop_ScoreReady);
  const int asks = plugin.Count("GetScoreInfo");
  // At 4999 ms after the first ask, the hand is still held and has asked 100 times.
  EXPECT_EQ(asks, 100);

  // The plug-in would answer now: too late.
  plugin.scoreAnswers = {1};
  plugin.score.str[0] = QStringLiteral("道具收益：+90金币00065535");
  plugin.score.num[0] = 90;
  // Reaching 5000 ms ends the wait even though an answer is now ready. The end shows once without
  // props, leaving is released, both flags clear, and InitShowNext(0) goes out.
  fx.clock.Advance(1);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(fx.s().HoldLeave);
  EXPECT_FALSE(shop.Prop_ScoreReady);
  EXPECT_FALSE(shop.Prop_ScoreMsg);
  EXPECT_EQ(plugin.Count("InitShowNext(0)"), 1);
  // Two more seconds bring no further ask and no second end, so the late score never reaches the
  // panel's lines.
  fx.clock.Advance(2000);
  EXPECT_EQ(plugin.Count("GetScoreInfo"), asks);
  EXPECT_EQ(shown, 1);
  ScoreForm& w = fx.c().claims.Score();
  for (long s = 0; s <= 7; ++s)
    for (const QString& line : Lines(w.State[s]))
      EXPECT_FALSE(line.contains(QStringLiteral("道具"))) << s << " " << line.toStdString();
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A drawn hand with the plug-in's score: the round-end panel lists each props
// line of a seat without its colour code, in that colour, as a won hand does.
TEST(PropRoundEndTest, ADrawnHandListsThePropsLinesWithoutTheirColourCodes) {
  PropsTable fx;
  fx.SeatFour();
  ASSERT_EQ(fx.shop.Prop_GameDllState, 2);
  fx.g().juNum = 3;
  fx.g().isGaming = true;
  ScriptedPropsPlugin& plugin = fx.plugin;
  plugin.scoreAnswers = {1};
  // Two props lines joined by "|", each ending in an eight-digit colour code, give the seat's
  // lines and colour.
  plugin.score.str[1] = QStringLiteral("道具收益：+442金币16711680|宝箱奖励 50 金币00065535");
  plugin.score.num[1] = 50;
  for (const QByteArray& frame :
       {ServerFrame(46, 0), SettleFrame(kBobBit, 0), SettleFrame(kCarolBit, 0),
        SettleFrame(kOwnSeatBit, 0), SettleFrame(kDaveBit, 0)}) {
    // Each frame arrives through the socket and gets its own tick, so the settlement runs from the
    // main loop rather than from a direct dispatch.
    fx.socket.Arrive(frame);
    fx.Ticks(1);
  }
  ScoreForm& w = fx.c().claims.Score();
  for (int i = 0; i < 200 && w.isHidden(); ++i) fx.Ticks(1);
  ASSERT_FALSE(w.isHidden());
  // State[1] holds the drawn banner, a blank, both props lines without their codes, and a blank.
  // The seat's colour ends up as 65535, the code of its last line, and the final score, 50, is the
  // plug-in's number.
  EXPECT_EQ(Lines(w.State[1]), (QStringList{QStringLiteral("      黄  庄"), QString(),
                                            QStringLiteral("道具收益：+442金币"),
                                            QStringLiteral("宝箱奖励 50 金币"), QString()}));
  EXPECT_EQ(fx.c().claims.sheet.colour[1], 65535);
  EXPECT_EQ(Lines(w.State[5]), QStringList{QStringLiteral("最终分：50金币")});
  EXPECT_EQ(Lines(w.State[0]), QStringList{QStringLiteral("      黄  庄")});
}

}  // namespace
}  // namespace qv::test
