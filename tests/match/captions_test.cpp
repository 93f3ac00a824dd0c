// The match button's caption lines and their rotation.
#include <gtest/gtest.h>

#include "match/countdown_fixture.h"

namespace qv::test {
namespace {

// Each test starts with the clock at kT0 and the match name set. The helpers read the match
// button's caption and its "Tag" property. After each change, Tag holds the 0-based index of the
// line to show next, and it wraps to 0 after the last line.
struct Captions : CountdownFixture {
  Captions() {
    match.CurMatchName = QStringLiteral("春季赛");
    TimeIs(kT0);
  }
  inode_pic& button() { return *f().ImgShowMatch; }
  QString Caption() { return button().iCaption(); }
  QString Tag() { return button().property("Tag").toString(); }
};

const QString kConfig = QStringLiteral(
    "<cfg><matchinfo n=\"1\"><m1 id=\"7\" na=\"赛\" rm=\"r\" mtype=\"1\" ex=\"g:100\" ut=\"64\" "
    "utl=\"4\" des=\"n\" rl=\"rules\" pz=\"1;g:1000;1:5|2;g:10\"/></matchinfo></cfg>");

TEST(MatchCaptions, WithoutASignUpTheLinesInviteAndRotate) {
  Captions t;
  ASSERT_TRUE(t.LoadConfig(kConfig));
  t.SetRuns({t.Run(7, kT0 + 600, 600, 0, 0)});
  t.Step();
  // The prize line takes the first place of pz, "g:1000;1:5", keeps only its first part and adds
  // "+..." after it.
  EXPECT_EQ(t.match.MatchTipLines,
            QStringList({QStringLiteral("Tesk春季赛"), QStringLiteral("1000金币+..."),
                         QStringLiteral("点击报名")}));
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
  EXPECT_EQ(t.Tag(), QStringLiteral("1"));
  // Lines change once 14500 ms have passed since the last change. At 14499 ms the first line still
  // shows. The next step, at 15499 ms, shows the second line. Each further 14500 ms step moves one
  // line on, going from the third line back to the first.
  t.Step(13499);
  t.Step(1000);  // 14.499 s on
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
  t.Step(1000);
  EXPECT_EQ(t.Caption(), QStringLiteral("1000金币+..."));
  t.Step(14500);
  EXPECT_EQ(t.Caption(), QStringLiteral("点击报名"));
  EXPECT_EQ(t.Tag(), QStringLiteral("0"));
  t.Step(14500);
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
}

TEST(MatchCaptions, PrizeLineFallsBackWithoutAPrizeText) {
  Captions t;
  t.Step();
  EXPECT_EQ(t.match.MatchTipLines.value(1), QStringLiteral("奖励丰富"));
}

TEST(MatchCaptions, SignedUpRunCountsMinutesToItsStart) {
  Captions t;
  // A start 61 s away reads as 2 minutes, because seconds are rounded up to whole minutes; one
  // second later, 60 s reads as 1.
  CurMatchRec r = t.Run(7, kT0 + 61, 600, 1, 0);
  r.SignNum = 12;
  t.SetRuns({r});
  t.Step();
  EXPECT_EQ(t.match.MatchTipLines,
            QStringList({QStringLiteral("Tesk春季赛"), QStringLiteral("12人已报名"),
                         QStringLiteral("剩2分开始"), QStringLiteral("点击查看详细")}));
  t.Step(1000);
  EXPECT_EQ(t.match.MatchTipLines.value(2), QStringLiteral("剩1分开始"));
  // The lines are rebuilt each step; the caption keeps its turn.
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
  // Seventy more seconds put the start 10 s in the past, yet the line stays at 1 minute, its
  // floor.
  for (int k = 0; k < 70; ++k) t.Step(1000);
  EXPECT_EQ(t.match.MatchTipLines.value(2), QStringLiteral("剩1分开始"));
}

TEST(MatchCaptions, RunningRunShowsScorePlaceAndMinutesLeft) {
  struct Row {
    int32_t rest;  // seconds to the end
    int16_t place;
    const char* minutes;
    const char* placeLine;
  };
  const Row rows[] = {{61, 3, "剩2分结束", "第3名"},
                      {60, 0, "剩1分结束", "无排名"},
                      {0, 1, "剩1分结束", "第1名"},
                      {-30, 1, "剩1分结束", "第1名"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rest);
    Captions t;
    // The run ends rest seconds after kT0. For rest 61 it started at kT0 - 539 and lasts 600 s.
    CurMatchRec r = t.Run(7, kT0 - (600 - row.rest), 600, 1, 1);
    r.score = 12.5;
    r.Place = row.place;
    // The upcoming run listed first does not supply the lines; the running one gives score, place
    // and minutes left. Place 0 gets its own line instead of a number, and an end at or before now
    // still shows 1 minute.
    t.SetRuns({t.Run(6, kT0 + 60, 600, 1, 0), r});
    t.Step();
    EXPECT_EQ(t.match.MatchTipLines,
              QStringList({QStringLiteral("Tesk春季赛"), QStringLiteral("12.5积分"),
                           QString::fromUtf8(row.placeLine), QString::fromUtf8(row.minutes),
                           QStringLiteral("点击查看排名")}));
  }
}

TEST(MatchCaptions, ChangeOfLineSetRestartsAtTheFirstLineAtOnce) {
  Captions t;
  t.SetRuns({t.Run(7, kT0 + 600, 600, 0, 0)});
  t.Step();
  t.Step(14500);
  EXPECT_EQ(t.Caption(), QStringLiteral("奖励丰富"));
  t.match.CurMatch[1].CPstate = 1;
  // Only 1000 ms pass, far short of 14500, yet the grown line set shows its first line at once and
  // CaptionTick restarts at the current time.
  t.Step(1000);
  EXPECT_EQ(t.match.MatchTipLines.size(), 4);
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
  EXPECT_EQ(t.Tag(), QStringLiteral("1"));
  EXPECT_EQ(t.match.CaptionTick, t.clock.NowMs());
  t.match.CurMatch[1].CMstate = 1;
  t.Step(1000);
  EXPECT_EQ(t.match.MatchTipLines.size(), 5);
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
}

TEST(MatchCaptions, DisabledButtonKeepsItsCaption) {
  Captions t;
  t.button().setEnabled(false);
  t.button().SetiCaption(QStringLiteral("Tesk"));
  t.Step();
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk"));
}

// A Tag outside the lines starts the rotation over instead of reading past them.
TEST(MatchCaptions, StrayTagShowsTheFirstLine) {
  Captions t;
  t.Step();
  t.button().setProperty("Tag", QStringLiteral("9"));
  t.Step(14500);
  EXPECT_EQ(t.Caption(), QStringLiteral("Tesk春季赛"));
  EXPECT_EQ(t.Tag(), QStringLiteral("1"));
}

}  // namespace
}  // namespace qv::test
