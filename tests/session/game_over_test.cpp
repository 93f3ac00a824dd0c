// The game's end at a table whose last hand is still being settled: a
// game-over notice (16) or the session's end (22) that comes while the props
// plug-in's score and chest round are still owed. The client leaves the table
// but the settlement goes on: the settlement window holds the hand's lines,
// the session record its row, and the window that tells why the game is over
// stays above the settlement window that opens after it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <string>

#include "claims/hand_record.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "desk/main_form.h"
#include "desk/other_exit_form.h"
#include "media/ini_file.h"
#include "platform/controls.h"
#include "shop/props_table.h"

namespace qv::test {
namespace {

QByteArray Notice(int kind, int remaining, int v1 = 0) {
  return ServerFrame(CMD_CONTINUE, remaining, 0, {0, v1, 0, kind});
}

QByteArray SessionEnd(const QByteArray& reason) {
  QByteArray fr = ServerFrame(CMD_OTHER_EXIT);
  fr.replace(16, reason.size(), reason);
  return fr;
}

// The frames of a hand bob won from carol, as the server sends them: the
// plug-in's result message, the totals, the rows and the continue question.
QByteArray WonHandFrames() {
  return ServerFrame(46, 0) + SettleFrame(kBobBit, 100) + SettleFrame(kCarolBit, 100, 0) +
         SettleFrame(kOwnSeatBit, 0) + SettleFrame(kDaveBit, 0) +
         RowFrame({.seatBit = kBobBit, .score = 100, .subtotal = 100}) +
         RowFrame({.seatBit = kCarolBit, .score = -100, .subtotal = 100}) +
         RowFrame({.seatBit = kOwnSeatBit}) + RowFrame({.seatBit = kDaveBit}) + Notice(0, 15);
}

struct GameOverTable : PropsTable {
  OtherExitForm* Notice() {
    return c().windows.OtherExitLoaded() ? &c().windows.frmOtherExit() : nullptr;
  }
};

TEST(GameOverTest, TheSettlementStillOwedIsShownWithItsLinesAndItsRecordRow) {
  const struct {
    const char* name;
    QByteArray frame;
    QString text;
    bool heroShown;
  } cases[] = {
      {"the player is short of gold", Notice(3, 15 - kOwnSeatBit, kOwnSeatBit),
       QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！"), false},
      {"a player quits the game", Notice(1, 15 - kDaveBit),
       QStringLiteral("玩家大卫,退出了游戏！游戏结束！"), true},
      {"the server ends the session", SessionEnd("bye"), QStringLiteral("bye"), false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    GameOverTable t;
    t.SeatFour();
    ASSERT_EQ(t.shop.Prop_GameDllState, 2);
    t.g().juNum = 1;
    t.g().isGaming = true;
    // The score gives the player chests: the chest round follows the hand.
    t.plugin.scoreAnswers = {1};
    t.plugin.score.str[0] = QStringLiteral("道具收益：+300金币");
    t.plugin.score.num[0] = 300;
    t.plugin.score.text[0][0] = QStringLiteral("自己");
    t.socket.Arrive(WonHandFrames() + k.frame);
    // The frames go one a tick; the notice comes (the session's end after a
    // two-second pause) while the chest is picked: the hand is not settled yet.
    t.Ticks(80);
    EXPECT_EQ(t.c().claims.Hero().Num->count(), 0);
    ASSERT_NE(t.Notice(), nullptr);
    ASSERT_TRUE(t.Notice()->isVisible());
    EXPECT_EQ(t.Notice()->Label1->text(), k.text);
    EXPECT_EQ(t.socket.state, sckClosed);

    // The chest round ends on its own: five seconds to pick, the show, and
    // the settlement window two seconds after the hand's panel.
    t.Ticks(400);
    ScoreForm& score = t.c().claims.Score();
    HeroForm& hero = t.c().claims.Hero();
    for (long s = 0; s <= 3; ++s) {
      const QStringList items = Lines(score.State[s]);
      EXPECT_TRUE(items.contains(QStringLiteral("====================")))
          << s << ": " << items.join('|').toStdString();
      EXPECT_FALSE(Lines(score.State[s + 4]).isEmpty()) << s;
      EXPECT_EQ(hero.Grade[s]->count(), 1) << s;
    }
    // The props line, its last eight characters taken as its colour.
    EXPECT_TRUE(Lines(score.State[0]).contains(QStringLiteral("道具收")))
        << Lines(score.State[0]).join('|').toStdString();
    EXPECT_EQ(Lines(hero.Num), QStringList{QStringLiteral("           1")});
    EXPECT_TRUE(score.isVisible());
    EXPECT_EQ(hero.isVisible(), k.heroShown);
    EXPECT_TRUE(t.Notice()->isVisible());
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

// The settlement the chest round owed opens with every seat's balance before
// the hand, though the game's end emptied the seats in between; the record
// keeps the same lines.
TEST(GameOverTest, TheOwedSettlementOpensWithTheBalancesBeforeTheHand) {
  const struct {
    const char* name;
    QByteArray frame;
  } ends[] = {
      {"the player is short of gold", Notice(3, 15 - kOwnSeatBit, kOwnSeatBit)},
      {"a player quits the game", Notice(1, 15 - kDaveBit)},
  };
  // Relative seats 0..3: alice, carol, bob, dave as SeatFour seats them.
  const QStringList opening = {QStringLiteral("初始：500"), QStringLiteral("初始：800"),
                               QStringLiteral("初始：1200"), QStringLiteral("初始：300")};
  for (const auto& k : ends) {
    SCOPED_TRACE(k.name);
    GameOverTable t;
    t.SeatFour();
    t.g().juNum = 1;
    t.g().isGaming = true;
    t.plugin.scoreAnswers = {1};
    t.plugin.score.text[0][0] = QStringLiteral("自己");
    t.socket.Arrive(WonHandFrames() + k.frame);
    t.Ticks(80);
    ASSERT_EQ(t.c().claims.Hero().Num->count(), 0) << "the chest round still owes the settlement";
    ASSERT_TRUE(t.c().mainForm->Nid[3]->text().isEmpty()) << "the departure emptied the seats";
    t.Ticks(400);
    ScoreForm& score = t.c().claims.Score();
    ASSERT_TRUE(score.isVisible());
    classIniFile record;
    record.setINIFileName(t.c().claims.RecordFilePath());
    for (long s = 0; s <= 3; ++s) {
      EXPECT_EQ(Lines(score.State[s]).value(0), opening[s]) << s;
      EXPECT_EQ(record.GetIniKey(HandRecordSection(1), HandRecordLineKey(s, 0)), opening[s]) << s;
    }
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

// The game's end takes every seat's badge with its avatar: a departure
// empties the other seats, and when the player runs short the plug-in, whose
// pictures were the seats' avatars, ends after the settlement.
TEST(GameOverTest, NoBadgeStaysWhereItsAvatarWent) {
  const struct {
    const char* name;
    QByteArray frame;
    bool ownBadge;  // the plug-in still shows the own picture
  } ends[] = {
      {"the player is short of gold", Notice(3, 15 - kOwnSeatBit, kOwnSeatBit), false},
      {"a player quits the game", Notice(1, 15 - kDaveBit), true},
  };
  for (const auto& k : ends) {
    SCOPED_TRACE(k.name);
    GameOverTable t;
    const QByteArray names[4] = {"bob", "carol", "alice", "dave"};
    for (int i = 0; i < 4; ++i) t.Dispatch(NameFrame(1 << i, names[i]));
    for (int i = 0; i < 4; ++i) {
      QByteArray info = UserInfoFrame(i == 2 ? 15 : 1 << i, names[i], QString::fromLatin1(names[i]),
                                      "m1", 1000, /*vip=*/3);
      info[255] = 0;  // the plug-in may show the seat
      t.Dispatch(info);
    }
    ASSERT_EQ(t.shop.Prop_GameDllState, 2);
    MainForm& f = *t.c().mainForm;
    for (long s = 0; s <= 3; ++s) ASSERT_FALSE(f.img_vip[s]->isHidden()) << s;
    t.g().juNum = 1;
    t.g().isGaming = true;
    t.plugin.scoreAnswers = {1};
    t.plugin.score.text[0][0] = QStringLiteral("自己");
    t.socket.Arrive(WonHandFrames() + k.frame);
    t.Ticks(480);
    ASSERT_TRUE(t.c().claims.Score().isVisible());
    EXPECT_EQ(t.shop.Prop_GameDllState > 0, k.ownBadge);
    EXPECT_EQ(!f.img_vip[0]->isHidden(), k.ownBadge);
    for (long s = 1; s <= 3; ++s) EXPECT_TRUE(f.img_vip[s]->isHidden()) << s;
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

// Short of gold with the plug-in's end put off, the plug-in ends once the
// settlement it owed is on screen.
TEST(GameOverTest, ThePlugInPutOffForTheSettlementEndsAfterIt) {
  GameOverTable t;
  t.SeatFour();
  t.g().juNum = 1;
  t.g().isGaming = true;
  t.plugin.scoreAnswers = {1};
  t.plugin.score.text[0][0] = QStringLiteral("自己");
  t.socket.Arrive(WonHandFrames() + Notice(3, 15 - kOwnSeatBit, 0));
  t.Ticks(40);
  ASSERT_TRUE(t.shop.Prop_EndWait);
  EXPECT_EQ(t.plugin.Count("InitExit"), 0);
  t.Ticks(400);
  EXPECT_EQ(t.plugin.Count("InitExit"), 1);
  EXPECT_LE(t.shop.Prop_GameDllState, 0);
  EXPECT_EQ(t.c().claims.Hero().Num->count(), 1);
}

// Whether a status line or the clock still promises the next hand.
std::string Promise(TableFixture& t) {
  MainForm& f = *t.c().mainForm;
  std::string found;
  for (QListWidget* list : f.Sysmsg)
    for (const QString& line : Lines(list))
      if (line == QStringLiteral("游戏将在15秒内开始") ||
          line == QStringLiteral("请点击【继续】按钮继续游戏！"))
        found += "line " + line.toStdString() + "; ";
  if (!f.Number->isHidden()) found += "clock at " + f.Number->text().toStdString() + "; ";
  if (!f.Time_Img->isHidden()) found += "clock picture; ";
  return found;
}

// Once the game is over no clock or status line promises a next hand and
// nothing more goes to the server: whether the hand was settled before the
// end came (its countdown running) or the settlement the props plug-in owed
// comes after it, and after the notice's Cancel, the main loop ticking well
// past every timer.
TEST(GameOverTest, NothingPromisesANextHandAndNothingIsSentOnceTheGameIsOver) {
  const struct {
    const char* name;
    QByteArray frame;
  } ends[] = {
      {"the player is short of gold", Notice(3, 15 - kOwnSeatBit, kOwnSeatBit)},
      {"a player quits the game", Notice(1, 15 - kDaveBit)},
      {"the server ends the session", SessionEnd("bye")},
  };
  for (const bool props : {false, true}) {
    for (const auto& k : ends) {
      SCOPED_TRACE(std::string(k.name) + (props ? ", settlement owed by the plug-in" : ""));
      GameOverTable t;
      if (!props) t.s().Prop_swicth = 0;
      t.SeatFour();
      ASSERT_EQ(t.shop.Prop_GameDllState > 0, props);
      t.g().juNum = 1;
      t.g().isGaming = true;
      t.plugin.scoreAnswers = {1};
      t.plugin.score.text[0][0] = QStringLiteral("自己");
      t.socket.Arrive(WonHandFrames());
      t.Ticks(12);
      if (!props) {
        ASSERT_TRUE(t.c().mainForm->Number->isVisible()) << "the settled hand's countdown runs";
        ASSERT_NE(Promise(t), "");
      }
      t.socket.Arrive(k.frame);
      for (int tick = 0; tick < 200 && t.socket.state != sckClosed; ++tick) t.Ticks(1);
      ASSERT_EQ(t.socket.state, sckClosed);
      // The fake's connection is put back: whatever the client still tries
      // to send from here on is seen.
      t.socket.state = sckConnected;
      const std::size_t sentAtTheEnd = t.socket.sent.size();
      t.Ticks(1200);
      EXPECT_TRUE(t.c().claims.Score().isVisible()) << "the hand is settled on screen";
      EXPECT_EQ(Promise(t), "");
      ASSERT_NE(t.Notice(), nullptr);
      QTest::mouseClick(t.Notice()->imgCancel, Qt::LeftButton);
      t.Ticks(1200);
      EXPECT_EQ(Promise(t), "");
      EXPECT_EQ(t.socket.sent.size(), sentAtTheEnd);
      for (std::size_t i = sentAtTheEnd; i < t.socket.sent.size(); ++i)
        ADD_FAILURE() << "sent id " << static_cast<int>(static_cast<uint8_t>(t.socket.sent[i][3]));
      EXPECT_FALSE(t.ender.ended) << t.ender.reason;
    }
  }
}

// Records the order in which the settlement window shows and the notice is
// raised.
class StackingSpy : public QObject {
 public:
  QStringList seen;
  QObject* score = nullptr;
  QObject* notice = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == score && e->type() == QEvent::Show) seen << "score shown";
    if (watched == notice && e->type() == QEvent::ZOrderChange) seen << "notice raised";
    return false;
  }
};

// The settlement window shows two seconds after the notice: the notice, a
// window on top, is raised above it once it is shown.
TEST(GameOverTest, TheNoticeStaysAboveTheSettlementWindowThatOpensAfterIt) {
  SettleFixture fx;
  fx.g().juNum = 1;
  fx.g().isGaming = true;
  fx.SettleAll(100, -100, 0, 0);
  fx.Rows({{.seatBit = 1, .score = 100, .subtotal = 100},
           {.seatBit = 2, .score = -100, .subtotal = 100},
           {.seatBit = 4},
           {.seatBit = 8}});
  // Through the main loop's tick, as the server's frames come.
  fx.socket.Arrive(Notice(3, 15 - 4, 4));
  fx.clock.Advance(150);
  ASSERT_TRUE(fx.c().windows.OtherExitLoaded());
  OtherExitForm& notice = fx.c().windows.frmOtherExit();
  ASSERT_TRUE(notice.isVisible());
  ScoreForm& score = fx.c().claims.Score();
  ASSERT_FALSE(score.isVisible());
  StackingSpy spy;
  spy.score = &score;
  spy.notice = &notice;
  score.installEventFilter(&spy);
  notice.installEventFilter(&spy);

  fx.clock.Advance(2100);
  QCoreApplication::processEvents();
  ASSERT_TRUE(score.isVisible());
  EXPECT_EQ(spy.seen, (QStringList{"score shown", "notice raised"}));
}

}  // namespace
}  // namespace qv::test
