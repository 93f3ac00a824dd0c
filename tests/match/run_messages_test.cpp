// The next run (83), the sign-up count (87), the champion (89), the lead of
// the automatic sign-up (90) and coins won or paid (91, 92).
#include <gtest/gtest.h>

#include <QLabel>

#include "desk/main_form.h"
#include "game/game_state.h"
#include "match/message_fixture.h"
#include "match/shown_list_fixture.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

// 29000 seconds are 28800 (8 hours) plus 200 (3 minutes 20 seconds), hence 08:03:20 as a time of
// day.
constexpr int32_t kAt = 29000;  // 08:03:20
const QString kStart = QStringLiteral("08:03:20");

MatchNext83 Next(int32_t id, int32_t start, int32_t duration) {
  MatchNext83 m;
  m.id = id;
  m.nextStart = start;
  m.duration = duration;
  return m;
}

// msgId 91 moves the player's own coins and 92 those of the seat whose account is given in text,
// as the tests below use them.
MatchCoins91 Coins(int16_t msgId, uint8_t sign, double amount, const QString& text) {
  MatchCoins91 m;
  m.msgId = msgId;
  m.sign = sign;
  m.amount = amount;
  m.text = text;
  return m;
}

struct RunTable : MessageTable {
  CurMatchRec& rec;
  // One current run of match 7 at kAt with both states 1, twelve sign-ups and a nonzero sign tick,
  // so each test can see which of them a message resets.
  RunTable() : rec(Run(7, kAt)) {
    rec.CPstate = 1;
    rec.CMstate = 1;
    rec.SignNum = 12;
    rec.SignTick = 99;
  }
};

// Right after a run began (getCmd75_3 1) the announced run stays the next
// one; otherwise it replaces the current run.
TEST(RunMessagesTest, TheNextRunMovesUpUnlessARunJustBegan) {
  struct Case {
    int16_t getCmd;
    int32_t start;
    const char* strat;
    const char* next;
    uint8_t cpState;
  };
  // getCmd 1 keeps the current start and fills the next time; 0 and 3 move the announced start
  // into the current run; a start of -1 means no next run, so with 1 the current run stays and
  // otherwise its start is emptied.
  const Case cases[] = {
      {1, kAt + 3600, "08:03:20", "09:03:20", 1},
      {0, kAt + 3600, "09:03:20", "", 0},
      {3, kAt + 3600, "09:03:20", "", 0},
      {1, -1, "08:03:20", "", 1},  // FF FF FF FF: no next run
      {0, -1, "", "", 0},
  };
  for (const Case& c : cases) {
    RunTable t;
    t.match.getCmd75_3 = c.getCmd;
    t.Send(Next(7, c.start, 3661));
    const CurMatchRec& r = t.match.CurMatch.at(1);
    EXPECT_EQ(r.StratTime, QString::fromUtf8(c.strat)) << c.getCmd << " " << c.start;
    EXPECT_EQ(r.NextTime, QString::fromUtf8(c.next)) << c.getCmd << " " << c.start;
    EXPECT_EQ(r.CPstate, c.cpState) << c.getCmd;
    // Whatever kind was set, a 83 for the known match leaves getCmd75_3 at 0.
    EXPECT_EQ(t.match.getCmd75_3, 0) << c.getCmd;
    if (c.getCmd == 1) {
      // With getCmd 1 the 3661 seconds (1 hour, 1 minute, 1 second) go to the next-run fields
      // while the current run keeps its 600 seconds, state and count.
      EXPECT_EQ(r.NextDuration, 3661);
      EXPECT_EQ(r.NextStrDuration, QStringLiteral("1小时1分1秒"));
      EXPECT_EQ(r.Duration, 600);
      EXPECT_EQ(r.CMstate, 1);
      EXPECT_EQ(r.SignNum, 12);
    } else {
      // Otherwise the run is replaced: 3661 becomes the current duration, the next-run fields are
      // empty and CMstate, count and tick go back to 0.
      EXPECT_EQ(r.Duration, 3661);
      EXPECT_EQ(r.DurationText, QStringLiteral("1小时1分1秒"));
      EXPECT_EQ(r.NextDuration, 0);
      EXPECT_TRUE(r.NextStrDuration.isEmpty());
      EXPECT_EQ(r.CMstate, 0);
      EXPECT_EQ(r.SignNum, 0);
      EXPECT_EQ(r.SignTick, 0);
    }
  }
}

TEST(RunMessagesTest, TheNextRunOfAnUnknownMatchOrWithoutConfiguration) {
  RunTable t;
  // Match 8 has no current run, so its 83 changes nothing and leaves getCmd75_3 at 3 for a later
  // message about the right match.
  t.match.getCmd75_3 = 3;
  t.Send(Next(8, kAt + 3600, 600));
  EXPECT_EQ(t.match.CurMatch.at(1).StratTime, kStart);
  EXPECT_EQ(t.match.getCmd75_3, 3) << "an unknown match leaves the kind for the right one";

  MainForm& f = *t.c().mainForm;
  f.ImgShowMatch->show();
  // Without a ready configuration the start is left as it was, the list is marked not shown and
  // the match button is hidden.
  t.match.MatchConfigReady = false;
  t.Send(Next(7, kAt + 3600, 600));
  EXPECT_EQ(t.match.CurMatch.at(1).StratTime, kStart);
  EXPECT_FALSE(t.match.MatchListShown);
  EXPECT_TRUE(f.ImgShowMatch->isHidden());
}

TEST(RunMessagesTest, TheSignUpCountCountsForTheCurrentRunOnly) {
  struct Case {
    int32_t id;
    int32_t start;
    int32_t count;
    int32_t signNum;
  };
  // Only a count with the current run's id and exact start is taken: a start 60 seconds later or
  // id 8 leaves 12, and 40000 stops at 32767, the top of a signed 16-bit value.
  const Case cases[] = {
      {7, kAt, 30, 30},
      {7, kAt, 40000, 32767},  // past 16 signed bits
      {7, kAt + 60, 30, 12},
      {8, kAt, 30, 12},
  };
  for (const Case& c : cases) {
    RunTable t;
    MatchSigns87 m;
    m.id = c.id;
    m.start = c.start;
    m.count = c.count;
    t.Send(m);
    EXPECT_EQ(t.match.CurMatch.at(1).SignNum, c.signNum) << c.count;
  }
}

TEST(RunMessagesTest, TheChampionIsAnnouncedWithTheCallForTheNextRun) {
  struct Case {
    const char* name;
    const char* sortTime;
    const char* strat;
    bool call;
  };
  // The champion fields are filled every time; the call for sign-ups joins the banner only when
  // the run's SortTime equals the champion's start 07:00:00 and the run has a start text.
  const Case cases[] = {
      {"ranking of the finished run", "07:00:00", "08:03:20", true},
      {"ranking of another run", "06:00:00", "08:03:20", false},
      {"no current run", "07:00:00", "", false},
  };
  for (const Case& c : cases) {
    RunTable t;
    t.rec.SortTime = QString::fromUtf8(c.sortTime);
    t.rec.StratTime = QString::fromUtf8(c.strat);
    const int mark = t.Mark();
    MatchChampion89 m;
    m.id = 7;
    m.start = 25200;  // 07:00:00
    m.nick = QStringLiteral("小明");
    m.prize = QStringLiteral("500金币");
    t.Send(m);
    const CurMatchRec& r = t.match.CurMatch.at(1);
    EXPECT_EQ(r.LStratTime, QStringLiteral("07:00:00")) << c.name;
    EXPECT_EQ(r.LFirstName, QStringLiteral("小明")) << c.name;
    EXPECT_EQ(r.LFirstPri, QStringLiteral("500金币")) << c.name;
    EXPECT_TRUE(r.CLastFlg) << c.name;
    // The message line is the same in all three cases; only the banner depends on the run.
    EXPECT_EQ(t.Since(mark),
              QStringLiteral("冠军(07:00:00)：小明冠军奖励：500金币下一场比赛开始接受报名!"))
        << c.name;
    QStringList banner{
        QStringLiteral("07:00:00的比赛已经结束，玩家小明夺得了冠军，获得了500金币奖励！")};
    if (c.call)
      banner << QString::fromUtf8(c.strat) +
                    QStringLiteral("的比赛开始接受报名，请大家点击左上按钮参与报名！");
    EXPECT_EQ(t.BannerTexts(), banner) << c.name;
    EXPECT_FALSE(t.match.Ui().moveWord1->isHidden()) << c.name;
  }
}

TEST(RunMessagesTest, AChampionOfAnUnknownMatchIsNotAnnounced) {
  RunTable t;
  const int mark = t.Mark();
  MatchChampion89 m;
  m.id = 8;
  m.nick = QStringLiteral("小明");
  t.Send(m);
  // Match 8 has no current run, so no line, no banner and CLastFlg stays false.
  EXPECT_EQ(t.Since(mark), QString());
  EXPECT_TRUE(t.BannerTexts().isEmpty());
  EXPECT_FALSE(t.match.CurMatch.at(1).CLastFlg);
}

// Id 0 names no match, not even a current match whose id was left 0.
TEST(RunMessagesTest, AChampionForMatchIdZeroIsNotAnnounced) {
  MessageTable t;
  // An 82 frame creates a current run whose id is 0, which a lookup by id 0 would find.
  t.socket.Arrive(MatchFixture::Frame82({{0, 29000, 600, 1}}));
  t.clock.Advance(100);
  ASSERT_EQ(t.match.CurMatchNum, 1);
  ASSERT_EQ(t.match.CurMatch.at(1).CId, 0);
  const int mark = t.Mark();
  MatchChampion89 m;
  m.start = 25200;
  m.nick = QStringLiteral("小明");
  t.socket.Arrive(FromFrame(m.Encode()));
  t.clock.Advance(100);
  // Even with that run present, the champion with a start of 25200 produces no line, no banner and
  // no recorded start.
  EXPECT_EQ(t.Since(mark), QString());
  EXPECT_TRUE(t.BannerTexts().isEmpty());
  EXPECT_FALSE(t.match.CurMatch.at(1).CLastFlg);
  EXPECT_TRUE(t.match.CurMatch.at(1).LStratTime.isEmpty());
}

TEST(RunMessagesTest, TheAutomaticSignUpLead) {
  RunTable t;
  MatchAutoSign90 m;
  m.lead = 60;
  t.Send(m);
  EXPECT_EQ(t.match.AutoSignLead, 60);
  // With the top bit set the lead reads 0 rather than a negative lead.
  m.lead = -5;  // top bit set: no automatic sign-up
  t.Send(m);
  EXPECT_EQ(t.match.AutoSignLead, 0);
}

TEST(RunMessagesTest, OwnCoinsNeverGoBelowZero) {
  struct Case {
    uint8_t sign;
    double amount;
    const char* text;
    const char* cash;
    const char* line;
  };
  // Own gold before: 500.
  const Case cases[] = {
      {0, 500, "您获得了%d金币", "1000金币", "您获得了500金币"},
      {1, 200, "扣除%D金币，剩%d", "300金币", "扣除200金币，剩200"},
      {1, 501, "扣除%d金币", "0金币", "扣除501金币"},
      {2, 4294967296.0, "", "0金币", ""},
      {0, 4294967296.0, "%d", "4294967796金币", "4294967296"},
  };
  // Sign 0 adds (500 + 500 shows 1000), signs 1 and 2 subtract but stop at 0 (500 − 501 and 500 −
  // 4294967296 both show 0), and a gain of 4294967296 shows 4294967796 unwrapped; in the line both
  // %d and %D become the amount, and an empty text shows nothing.
  for (const Case& c : cases) {
    RunTable t;
    t.SeatFourPlayers();
    ASSERT_EQ(t.c().game.Detail[0].gold, 500);
    const int mark = t.Mark();
    t.Send(Coins(91, c.sign, c.amount, QString::fromUtf8(c.text)));
    EXPECT_EQ(t.c().mainForm->Cash[0]->text(), QString::fromUtf8(c.cash)) << c.text;
    EXPECT_GE(t.c().game.Detail[0].gold, 0) << c.text;
    EXPECT_EQ(t.Since(mark), QString::fromUtf8(c.line)) << c.text;
  }
}

TEST(RunMessagesTest, ASeatsCoinsByItsAccount) {
  RunTable t;
  t.SeatFourPlayers();
  GameState& g = t.c().game;
  // Bob's seat is found among seats 1 to 3 by uid, since 92 names a seat by its account.
  long bob = 0;
  for (long s = 1; s <= 3; ++s)
    if (g.Detail[s].uid == QStringLiteral("bob")) bob = s;
  ASSERT_GT(bob, 0);
  const double others[4] = {g.Detail[0].gold, g.Detail[1].gold, g.Detail[2].gold, g.Detail[3].gold};
  // Taking 2000 from bob stops at 0; adding 300 afterwards gives exactly 300.
  t.Send(Coins(92, 1, 2000, QStringLiteral("bob")));
  EXPECT_EQ(g.Detail[bob].gold, 0);
  EXPECT_EQ(t.c().mainForm->Cash[bob]->text(), QStringLiteral("0金币"));
  t.Send(Coins(92, 0, 300, QStringLiteral("bob")));
  EXPECT_EQ(t.c().mainForm->Cash[bob]->text(), QStringLiteral("300金币"));
  // Own account and unknown accounts: no seat changes.
  t.Send(Coins(92, 0, 300, QStringLiteral("alice")));
  t.Send(Coins(92, 0, 300, QStringLiteral("nobody")));
  // Neither the own account alice nor an unknown account changes any seat, seat 0 included.
  for (long s = 0; s <= 3; ++s) {
    if (s != bob) {
      EXPECT_EQ(g.Detail[s].gold, others[s]) << s;
    }
  }
  EXPECT_EQ(g.Detail[bob].gold, 300);
}

// The open detail of match 7 redrawn by the messages that change its run:
// the prize factor (88), the sign-up count with its factor (87) and the next
// run moving up (83); one about another run leaves it alone.
TEST(RunMessagesTest, TheOpenDetailShowsTheRunAsTheMessagesChangeIt) {
  MatchFactor88 factor;
  factor.id = 7;
  factor.start = kAt;
  factor.factor = 4;
  // Same match and factor but a start 60 seconds later, so it belongs to another run.
  MatchFactor88 otherRun = factor;
  otherRun.start = kAt + 60;
  MatchSigns87 count;
  count.id = 7;
  count.start = kAt;
  count.count = 3;
  count.factor = 6;
  struct Case {
    const char* name;
    QByteArray frame;
    const char* start;
    const char* prize;
  } cases[] = {
      {"88: a factor of 4", BuildFrame(factor), "08:03:20", "第1名: 1000金币+20个翡翠"},
      {"88: another run's factor", BuildFrame(otherRun), "08:03:20", "第1名: 1000金币+5个翡翠"},
      {"87: a count with a factor of 6", BuildFrame(count), "08:03:20", "第1名: 1000金币+30个翡翠"},
      {"83: the next run moves up", BuildFrame(Next(7, kAt + 3600, 600)), "09:03:20",
       "第1名: 1000金币+5个翡翠"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Opens the panel on match 7, the first entry; each prize line reads 5 jade times the factor,
    // 4 giving 20 and 6 giving 30, while another run's factor leaves the 5 of rate 1.
    ShownList t({{7, QStringLiteral("春"), kAt}, {9, QStringLiteral("秋"), kAt + 60}});
    t.PressMatchButton();
    ASSERT_EQ(t.ShownName(), QStringLiteral("Tesk春"));
    t.Dispatch(k.frame);
    EXPECT_EQ(t.ShownName(), QStringLiteral("Tesk春"));
    EXPECT_EQ(t.ShownStart(), QString::fromUtf8(k.start));
    EXPECT_EQ(t.FirstPrize(), QString::fromUtf8(k.prize));
  }
}

}  // namespace
}  // namespace qv::test
