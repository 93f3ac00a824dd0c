// Every login starts the match part afresh.
#include <gtest/gtest.h>

#include "match/match_fixture.h"
#include "protocol/received_goods.h"

namespace qv::test {
namespace {

// Each login the server accepts starts the match part afresh: the current
// matches and the goods it sent for the last one are gone, the second time
// as the first.
TEST(MatchState, EveryAcceptedLoginEmptiesWhatTheServerFilledAndKeepsTheRoom) {
  MatchFixture t;
  Match& m = t.match;
  for (int login = 0; login < 2; ++login) {
    SCOPED_TRACE(login);
    // The server's announcement, current matches and goods of this login.
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", "0123456789abcdef0123456789abcdef"));
    t.Dispatch(MatchFixture::Frame82({{7, 29000, 600, 1}, {9, 29600, 600, 1}}));
    msg::GoodsList goods;
    goods.entries = {{3, 5}, {8, 2}};
    t.Dispatch(FromFrame(goods.Encode()));
    ASSERT_EQ(m.CurMatchNum, 2);
    ASSERT_EQ(m.goods.GetMyGoodsNum(3), 5);
    m.AllMatch.assign(2, MatchRec{});
    m.AllMatchNum = 1;
    m.CurMatchShowNum = 1;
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

    t.Dispatch(ServerFrame(CMD_LOGIN, 0, 0, {0, 10, 0, 1}));

    EXPECT_EQ(m.CurMatchNum, 0);
    ASSERT_EQ(m.CurMatch.size(), 1u);
    EXPECT_TRUE(m.CurMatch[0].StratTime.isEmpty());
    EXPECT_EQ(m.AllMatch.size(), 1u);
    EXPECT_EQ(m.AllMatchNum, 0);
    EXPECT_EQ(m.CurMatchShowNum, 0);
    EXPECT_EQ(m.goods.GetMyGoodsNum(3), 0);
    EXPECT_EQ(m.goods.GetMyGoodsNum(8), 0);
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
