// The server's answer to a sign-up (72) and a withdrawal (73).
#include <gtest/gtest.h>

#include <QDateTime>

#include "desk/main_form.h"
#include "match/message_fixture.h"
#include "match/shown_list_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

constexpr int32_t kAt = 29000;  // 08:03:20

MatchSignUp72 SignUp(int32_t id, int32_t start, uint8_t result, int32_t count,
                     const QString& text = QStringLiteral("报名成功")) {
  MatchSignUp72 m;
  m.id = id;
  m.start = start;
  m.result = result;
  m.count = count;
  m.text = text;
  return m;
}

MatchWithdraw73 Withdraw(int32_t id, uint8_t result, const QString& text) {
  MatchWithdraw73 m;
  m.id = id;
  m.result = result;
  m.text = text;
  return m;
}

TEST(SignUpMessagesTest, TheReplyMovesTheRunByItsStart) {
  struct Case {
    const char* name;
    const char* stratTime;  // before the reply
    const char* nextTime;
    int32_t start;
    uint8_t result;
    const char* stratAfter;
    uint8_t cpState;
    uint8_t cmState;
    int32_t signNum;
    bool signTick;
  };
  // Before each reply: CPstate 0, CMstate 1, SignNum 9.
  const Case cases[] = {
      {"the current start", "08:03:20", "", kAt, 1, "08:03:20", 1, 1, 5, true},
      {"the next start", "08:03:20", "08:04:20", kAt + 60, 1, "08:04:20", 1, 0, 5, true},
      {"a later start", "08:03:20", "", kAt + 60, 1, "08:04:20", 1, 0, 9, true},
      {"an earlier start", "08:03:20", "", kAt - 60, 1, "08:03:20", 0, 1, 9, false},
      {"no current start", "", "08:05:00", kAt, 1, "", 0, 1, 9, false},
      {"refused", "08:03:20", "", kAt, 0, "08:03:20", 0, 1, 9, false},
      {"refused, next start", "08:03:20", "08:04:20", kAt + 60, 2, "08:03:20", 0, 1, 9, false},
  };
  // Accepted (result 1): the current start stays with CPstate 1, the next start moves up and takes
  // the count, a later start moves up but keeps 9; an earlier start, no current start or a refusal
  // (0 or 2) changes nothing; SignTick is now only when taken.
  for (const Case& c : cases) {
    MessageTable t;
    CurMatchRec& r = t.Run(7, kAt);
    r.StratTime = QString::fromUtf8(c.stratTime);
    r.NextTime = QString::fromUtf8(c.nextTime);
    r.CMstate = 1;
    r.SignNum = 9;
    t.clock.Advance(1234);
    const int mark = t.Mark();
    t.Send(SignUp(7, c.start, c.result, 5));
    const CurMatchRec& after = t.match.CurMatch.at(1);
    EXPECT_EQ(after.StratTime, QString::fromUtf8(c.stratAfter)) << c.name;
    EXPECT_EQ(after.CPstate, c.cpState) << c.name;
    EXPECT_EQ(after.CMstate, c.cmState) << c.name;
    EXPECT_EQ(after.SignNum, c.signNum) << c.name;
    EXPECT_EQ(after.SignTick, c.signTick ? t.clock.NowMs() : 0) << c.name;
    EXPECT_EQ(after.NextTime, QString::fromUtf8(c.nextTime)) << c.name;
    // Every reply for a known match is shown, taken or not.
    const QString startText = QDateTime::fromSecsSinceEpoch(c.start, Qt::UTC).toString("HH:mm:ss");
    EXPECT_EQ(t.Since(mark), QStringLiteral("报名(") + startText + QStringLiteral(")：报名成功"))
        << c.name;
  }
}

TEST(SignUpMessagesTest, AnEntrantCountPastSixteenBitsStopsAtTheTop) {
  MessageTable t;
  t.Run(7, kAt);
  // Both 40000 and 65535 stop at 32767 instead of wrapping to a negative count.
  t.Send(SignUp(7, kAt, 1, 40000));
  EXPECT_EQ(t.match.CurMatch.at(1).SignNum, 32767);
  t.Send(SignUp(7, kAt, 1, 65535));
  EXPECT_EQ(t.match.CurMatch.at(1).SignNum, 32767);
}

TEST(SignUpMessagesTest, AnEmptyTextStillShowsTheStart) {
  MessageTable t;
  t.Run(7, kAt);
  const int mark = t.Mark();
  t.Send(SignUp(7, kAt, 0, 0, QString()));
  // With no text only the prefix with the start is shown.
  EXPECT_EQ(t.Since(mark), QStringLiteral("报名(08:03:20)："));
}

TEST(SignUpMessagesTest, AnUnknownMatchShowsNothing) {
  MessageTable t;
  t.Run(7, kAt);
  const int mark = t.Mark();
  // Neither reply for match 8 shows a line or changes the run of match 7.
  t.Send(SignUp(8, kAt, 1, 5));
  t.Send(Withdraw(8, 1, QStringLiteral("已退出")));
  EXPECT_EQ(t.Since(mark), QString());
  EXPECT_EQ(t.match.CurMatch.at(1).SignNum, 0);
  EXPECT_EQ(t.match.CurMatch.at(1).CPstate, 0);
}

TEST(SignUpMessagesTest, WithoutAShownListBothCloseTheMatchEntry) {
  for (int id : {72, 73}) {
    for (bool ready : {false, true}) {
      MessageTable t;
      t.Run(7, kAt);
      MainForm& f = *t.c().mainForm;
      f.ImgShowMatch->show();
      f.ImgOpenMatchBtn->show();
      // Each case has either a configuration not ready or a list not shown; either one makes both
      // replies close the match entry and hide both buttons without showing or counting anything.
      t.match.MatchConfigReady = ready;
      t.match.MatchListShown = !ready;
      const int mark = t.Mark();
      if (id == 72)
        t.Send(SignUp(7, kAt, 1, 5));
      else
        t.Send(Withdraw(7, 1, QStringLiteral("已退出")));
      EXPECT_FALSE(t.match.MatchConfigReady) << id;
      EXPECT_FALSE(t.match.MatchListShown) << id;
      EXPECT_TRUE(f.ImgShowMatch->isHidden()) << id;
      EXPECT_TRUE(f.ImgOpenMatchBtn->isHidden()) << id;
      EXPECT_EQ(t.match.CurMatch.at(1).SignNum, 0) << id;
      EXPECT_EQ(t.Since(mark), QString()) << id;
    }
  }
}

TEST(SignUpMessagesTest, AWithdrawalClearsTheSignUp) {
  struct Case {
    uint8_t result;
    const char* text;
    uint8_t cpState;
    const char* shown;
  };
  // Result 1 clears CPstate and stamps SignTick with now; result 0 leaves both; an empty text
  // shows nothing.
  const Case cases[] = {
      {1, "已退出比赛", 0, "已退出比赛"},
      {0, "不能退出", 1, "不能退出"},
      {1, "", 0, ""},  // a blank text is not shown
  };
  for (const Case& c : cases) {
    MessageTable t;
    CurMatchRec& r = t.Run(7, kAt);
    r.CPstate = 1;
    r.SignTick = 5;
    t.clock.Advance(700);
    const int mark = t.Mark();
    t.Send(Withdraw(7, c.result, QString::fromUtf8(c.text)));
    EXPECT_EQ(t.match.CurMatch.at(1).CPstate, c.cpState) << c.text;
    EXPECT_EQ(t.match.CurMatch.at(1).SignTick, c.result == 1 ? t.clock.NowMs() : 5) << c.text;
    EXPECT_EQ(t.Since(mark), QString::fromUtf8(c.shown)) << c.text;
  }
}

// The open detail is redrawn by a reply about the run it shows and by no
// other: matches 7 and 8 share a name and a start, and the panel shows 7.
TEST(SignUpMessagesTest, TheOpenDetailFollowsRepliesAboutItsOwnRunOnly) {
  enum Look { Greyed, Stamp, Button };
  struct Case {
    const char* name;
    // Greyed keeps the sign button at 544, Stamp hides it and shows the stamp at 526, and Button
    // brings the sign button back at 527.
    bool signedUp;  // the player signed up for 7 first; else clicks the button
    int msg;
    int32_t id;
    Look look;
  } cases[] = {
      {"sign-up of the shown run", false, 72, 7, Stamp},
      {"sign-up of the run alike", false, 72, 8, Greyed},
      {"withdrawal from the shown run", true, 73, 7, Button},
      {"withdrawal from the run alike", false, 73, 8, Greyed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Matches 7 and 8 share a name and a start, so the detail can only tell them apart by id; the
    // panel opens on 7.
    ShownList t({{7, QStringLiteral("同"), kAt},
                 {8, QStringLiteral("同"), kAt},
                 {9, QStringLiteral("别"), kAt + 60}});
    t.PressMatchButton();
    MatchControls& u = t.u();
    ASSERT_EQ(t.ShownName(), QStringLiteral("Tesk同"));
    ASSERT_EQ(ShownList::Tag(u.LblShowName), QStringLiteral("1"));
    if (k.signedUp) {
      t.Send(SignUp(7, kAt, 1, 1));
      ASSERT_FALSE(u.ImgShowSign->isHidden());
    } else {
      // A click on the sign button turns it to 544 before any reply arrives.
      ShownList::Click(u.ImgSign);
      ASSERT_EQ(u.ImgSign->ResId(), 544);
    }
    if (k.msg == 72)
      t.Send(SignUp(k.id, kAt, 1, 3));
    else
      t.Send(Withdraw(k.id, 1, QStringLiteral("已退出")));
    switch (k.look) {
      case Greyed:
        EXPECT_FALSE(u.ImgSign->isHidden());
        EXPECT_EQ(u.ImgSign->ResId(), 544);
        EXPECT_TRUE(u.ImgShowSign->isHidden());
        break;
      case Stamp:
        EXPECT_TRUE(u.ImgSign->isHidden());
        EXPECT_FALSE(u.ImgShowSign->isHidden());
        EXPECT_EQ(u.ImgShowSign->ResId(), 526);
        break;
      case Button:
        EXPECT_FALSE(u.ImgSign->isHidden());
        EXPECT_EQ(u.ImgSign->ResId(), 527);
        EXPECT_TRUE(u.ImgShowSign->isHidden());
        break;
    }
  }
}

}  // namespace
}  // namespace qv::test
