// Dated start texts ("MM-dd hh:mm:ss") carry no year: they are ordered in the
// year of the computer's calendar, also before the server has sent its clock.
#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "match/match_fixture.h"
#include "protocol/match_frames.h"

namespace qv::test {
namespace {

const QByteArray kConfig =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg><matchinfo n=\"1\"><m1 id=\"7\" na=\"a\" "
    "rm=\"\" mtype=\"1\" "
    "ex=\"\" ut=\"4\" utl=\"4\" des=\"\" rl=\"\" pz=\"1;g:1\"/></matchinfo></cfg>";

constexpr int32_t kLeapDay = 1709200800;    // 2024-02-29 10:00:00
constexpr int32_t kDayBefore = 1709114400;  // 2024-02-28 10:00:00

// A client in a dated match room that has not heard the server's clock: the
// announced configuration is downloaded and the current run comes by
// message 82, starting on the leap day.
struct Unclocked : MatchFixture {
  explicit Unclocked(int year) {
    clock.calendarYear = year;
    match.G_MatchType = 2;  // a room whose starts show their day
    Dispatch(Frame80("http://h/m.xml",
                     QCryptographicHash::hash(kConfig, QCryptographicHash::Md5).toHex()));
    http.Reply(200, kConfig);
    EXPECT_TRUE(match.MatchConfigReady);
    Dispatch(Frame82({{7, kLeapDay, 600, 1}}));
    EXPECT_EQ(match.ServerTime, 0) << "no message 81";
  }
  const CurMatchRec& Run() { return match.CurMatch.at(1); }
};

TEST(CalendarYear, TheLeapDayIsOrderedInALeapYearOfTheComputersCalendar) {
  struct Case {
    int year;
    const char* start;  // after the player's list
    const char* next;
  };
  const Case cases[] = {
      {2024, "02-28 10:00:00", "02-29 10:00:00"},
      // No leap day this year: the two starts cannot be ordered, nothing moves.
      {2026, "02-29 10:00:00", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.year);
    Unclocked t(k.year);
    ASSERT_EQ(t.Run().StratTime, QStringLiteral("02-29 10:00:00"));
    t.Dispatch(MatchFixture::Frame74({{7, kDayBefore, 0}}));
    EXPECT_EQ(t.Run().StratTime, QString::fromLatin1(k.start));
    EXPECT_EQ(t.Run().NextTime, QString::fromLatin1(k.next));
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

// A sign-up reply for a later start than the one known moves the run to it.
TEST(CalendarYear, ASignUpForTheLeapDayMovesTheRunToIt) {
  Unclocked t(2024);
  t.Dispatch(MatchFixture::Frame74({{7, kDayBefore, 0}}));
  ASSERT_EQ(t.Run().StratTime, QStringLiteral("02-28 10:00:00"));
  MatchSignUp72 m;
  m.id = 7;
  m.start = kLeapDay + 3600;  // a start not in the list
  m.result = 1;
  m.count = 4;
  m.text = QStringLiteral("报名成功");
  t.Dispatch(BuildFrame(m));
  EXPECT_EQ(t.Run().StratTime, QStringLiteral("02-29 11:00:00"));
  EXPECT_EQ(t.Run().CPstate, 1);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

}  // namespace
}  // namespace qv::test
