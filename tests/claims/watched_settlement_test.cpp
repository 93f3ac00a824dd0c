// The start button at a settled hand and before the first: a spectator gets
// the settlement's prompts without a countdown, and its click clears the
// watched table but claims no readiness: no ready mark, no continue picture,
// no ready message.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "claims/hand_record.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "claims/settle_fixture.h"
#include "media/ini_file.h"
#include "media/media.h"
#include "platform/controls.h"
#include "session/protocol.h"
#include "spectator/watcher_fixture.h"

namespace qv::test {
namespace {

using WatchedSettlementTest = SettleTest;

int ReadyFramesSent(const FakeSocket& socket) {
  int n = 0;
  for (const QByteArray& b : socket.sent)
    if (b.size() > 3 && b[3] == CMD_CONTINUE) ++n;
  return n;
}

TEST_F(WatchedSettlementTest, TheSpectatorIsPromptedWithoutACountdown) {
  g.isWatching = true;
  const int64_t totals[4] = {-300, -300, 900, -300};
  for (int i = 0; i < 4; ++i)
    fx.socket.Arrive(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] > 0));
  for (int bit : {4, 2, 1, 8})
    fx.socket.Arrive(RowFrame({.seatBit = bit, .score = bit == 4 ? 900 : -300, .subtotal = 300}));
  for (int tick = 0; tick < 100 && !claims.Score().isVisible(); ++tick) fx.clock.Advance(50);
  ASSERT_TRUE(claims.Score().isVisible()) << "the spectator sees the settlement";
  ASSERT_FALSE(fx.ender.ended) << fx.ender.reason;
  EXPECT_EQ(Lines(f.Sysmsg[0]), QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
  EXPECT_EQ(Lines(f.Sysmsg[1]), QStringList{QStringLiteral("游戏将在15秒内开始")});
  EXPECT_FALSE(t.AnNiuDisabled[2]);
  EXPECT_FALSE(g.NextCountOn);
  EXPECT_TRUE(f.Time_Img->isHidden());
  EXPECT_TRUE(f.Number->isHidden());
  // No countdown runs out for it: nothing clears its table, nothing is sent.
  for (int tick = 0; tick < 400; ++tick) fx.clock.Advance(50);
  EXPECT_TRUE(claims.Score().isVisible());
  EXPECT_EQ(ReadyFramesSent(fx.socket), 0);
}

TEST_F(WatchedSettlementTest, OnlyAPlayersStartClickDeclaresReadiness) {
  struct Case {
    bool watching;
    int16_t hand;  // 0: before the first hand, with the start picture
  } cases[] = {{false, 0}, {false, 3}, {true, 0}, {true, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (k.watching ? "spectator" : "player") << ", hand " << k.hand);
    SettleFixture x;
    MainForm& mf = *x.c().mainForm;
    Media& media = x.c().media;
    x.g().isWatching = k.watching;
    x.g().juNum = k.hand;
    x.g().StartBtnIdle = k.hand == 0;
    x.c().table.AnNiuDisabled[2] = false;
    x.g().readySent = false;
    media.SetPictureFromRes(media.AnNiuPic[k.hand == 0 ? 4 : 6], QStringLiteral("GIF"),
                            *mf.AnNiu[2]);
    const int before = mf.AnNiu[2]->ResId();
    mf.OK[0]->hide();
    mf.AnNiu[2]->show();
    // A tile of the last hand still lies on the table.
    mf.MJ_Image[5]->show();

    QTest::mouseClick(mf.AnNiu[2], Qt::LeftButton);
    ASSERT_FALSE(x.ender.ended) << x.ender.reason;
    EXPECT_TRUE(x.c().table.AnNiuDisabled[2]) << "locked until the next settlement";
    EXPECT_TRUE(x.g().readySent);
    EXPECT_TRUE(mf.MJ_Image[5]->isHidden()) << "the table is cleared for the coming hand";
    EXPECT_EQ(mf.OK[0]->isVisible(), !k.watching);
    EXPECT_EQ(mf.AnNiu[2]->ResId(), k.watching ? before : media.AnNiuPic[6]);
    for (int tick = 0; tick < 100; ++tick) x.clock.Advance(50);
    EXPECT_EQ(ReadyFramesSent(x.socket), k.watching ? 0 : 1);
    // A second click while locked changes nothing more.
    QTest::mouseClick(mf.AnNiu[2], Qt::LeftButton);
    for (int tick = 0; tick < 100; ++tick) x.clock.Advance(50);
    EXPECT_EQ(ReadyFramesSent(x.socket), k.watching ? 0 : 1);
    EXPECT_EQ(mf.AnNiu[2]->ResId(), k.watching ? before : media.AnNiuPic[6]);
  }
}

// A watched table is seated by its four records at once: the settlement and
// the record of every hand name all four players, won or drawn.
TEST(WatchedTableSettlement, EveryHandNamesTheFourWatchedPlayers) {
  const struct {
    const char* name;
    int64_t totals[4];  // seat bits 1, 2, 4, 8
  } hands[] = {
      {"won hand", {300, -100, -100, -100}},
      {"drawn hand", {0, 0, 0, 0}},
  };
  // Relative seats from the watched player at bit 1: left bit 8, top bit 4, right bit 2.
  const QStringList names = {"bob", "dave", "alice", "carol"};
  for (const auto& k : hands) {
    SCOPED_TRACE(k.name);
    watched::Watcher w;
    w.Start();
    w.SeeTheDeal(watched::kWatchedBit);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    for (int i = 0; i < 4; ++i) {
      const int64_t total = k.totals[i];
      w.fx.socket.Arrive(SettleFrame(1 << i, total < 0 ? -total : total, total < 0 ? 0 : 1));
    }
    for (int i = 0; i < 4; ++i)
      w.fx.socket.Arrive(RowFrame({.seatBit = 1 << i,
                                   .score = k.totals[i] < 0 ? -k.totals[i] : k.totals[i],
                                   .negate = k.totals[i] < 0,
                                   .subtotal = 100}));
    ScoreForm& score = w.fx.c().claims.Score();
    for (int tick = 0; tick < 200 && !score.isVisible(); ++tick) w.fx.clock.Advance(50);
    ASSERT_FALSE(w.fx.ender.ended) << w.fx.ender.reason;
    ASSERT_TRUE(score.isVisible()) << "the spectator sees the hand's settlement";
    classIniFile record;
    record.setINIFileName(w.fx.c().claims.RecordFilePath());
    const QString section = HandRecordSection(w.g.juNum);
    for (long s = 0; s <= 3; ++s) {
      EXPECT_EQ(score.ID[s]->text(), names[s]) << s;
      EXPECT_EQ(w.fx.c().claims.Hero().ID[s]->text(), names[s]) << s;
      EXPECT_EQ(record.GetIniKey(section, HandRecordKey("name", s)), names[s]) << s;
    }
  }
}

}  // namespace
}  // namespace qv::test
