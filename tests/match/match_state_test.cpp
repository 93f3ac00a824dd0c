// Every login starts the match part afresh.
#include <gtest/gtest.h>

#include "match/match_fixture.h"

namespace qv::test {
namespace {

TEST(MatchState, ResetEmptiesEverythingTheServerFillsAndKeepsTheRoom) {
  MatchFixture t;
  Match& m = t.match;
  for (int login = 0; login < 2; ++login) {
    SCOPED_TRACE(login);
    m.CurMatch.assign(3, CurMatchRec{});
    m.CurMatch[1].StratTime = QStringLiteral("08:00:00");
    m.CurMatchNum = 2;
    m.AllMatch.assign(2, MatchRec{});
    m.AllMatchNum = 1;
    m.CurMatchShowNum = 1;
    m.goods.SetMyGoods({{3, 5}});
    m.MatchUrl = QStringLiteral("http://h/m.xml");
    m.Md5_Server = QStringLiteral("00");
    m.MatchConfigReady = m.MatchConfigLoading = m.MatchConfigParsed = true;
    m.MatchListShown = m.MatchListReceived = true;
    m.ServerTime = 99;
    m.TimeReqTick = m.ServerTimeTick = m.RefreshStamp = 7;
    m.AutoSignLead = 60;
    m.SortColWidth[1] = 1;
    m.SortColor[0] = 1;
    m.G_MatchID = 12;
    m.CurMatchName = QStringLiteral("x");
    m.MatchPanelBusy = 3;

    m.initMatchData();

    EXPECT_EQ(m.CurMatchNum, 0);
    ASSERT_EQ(m.CurMatch.size(), 1u);
    EXPECT_TRUE(m.CurMatch[0].StratTime.isEmpty());
    EXPECT_EQ(m.AllMatch.size(), 1u);
    EXPECT_EQ(m.AllMatchNum, 0);
    EXPECT_EQ(m.CurMatchShowNum, 0);
    EXPECT_EQ(m.goods.GetMyGoodsNum(3), 0);
    EXPECT_TRUE(m.MatchUrl.isEmpty());
    EXPECT_TRUE(m.Md5_Server.isEmpty());
    EXPECT_FALSE(m.MatchConfigReady || m.MatchConfigLoading || m.MatchConfigParsed);
    EXPECT_FALSE(m.MatchListShown || m.MatchListReceived);
    EXPECT_EQ(m.ServerTime, 0);
    EXPECT_EQ(m.TimeReqTick + m.ServerTimeTick + m.RefreshStamp, 0);
    EXPECT_EQ(m.AutoSignLead, 0);
    EXPECT_EQ(m.MatchTipLines, QStringList(QString()));
    EXPECT_EQ(m.SortColWidth[1], 160);
    EXPECT_EQ(m.SortColor[0], 0xE5FFu);
    EXPECT_EQ(m.SortRowHeight, 28);
    // The room and the panels' own state stay.
    EXPECT_EQ(m.G_MatchID, 12);
    EXPECT_EQ(m.CurMatchName, QStringLiteral("x"));
    EXPECT_EQ(m.MatchPanelBusy, 3);
  }
}

}  // namespace
}  // namespace qv::test
