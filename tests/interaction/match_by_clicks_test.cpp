// The match controls as a newcomer meets them, over the socket and by real
// clicks: a fresh install downloads the announced configuration, the match
// panel opens with its rows laid out, a sign-up's reply sets the prize lines
// by its factor, the run's start opens the ranking, whose 刷新 asks for the
// ranking again, the run's end moves the open list to the next start, and
// both panels close with their X.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include "desk/main_form.h"
#include "interaction/loopback_table.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "match/ranking_fixture.h"
#include "match/shown_list_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"
#include "protocol/match_frames.h"

namespace qv::test {
namespace {

constexpr int32_t kAt = 29000;  // 08:03:20, the first run of match 7

int32_t CIdOf(const QByteArray& fr) {
  return static_cast<int32_t>(static_cast<uint8_t>(fr[16]) | static_cast<uint8_t>(fr[17]) << 8 |
                              static_cast<uint8_t>(fr[18]) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(fr[19])) << 24);
}

// A press as the table's match and ranking buttons take it; the panel's
// slide is let run to its end on the main loop's clock.
void Press(LoopbackTable& t, QWidget* w) {
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
  for (int i = 0; i < 10; ++i) t.Tick();
}

TEST(MatchControls, AFreshInstallDownloadsSignsUpRanksAndFollowsTheRunsByClicks) {
  LoopbackTable t;
  MainForm& f = t.f();
  Match& m = t.c().match;
  MatchControls& u = m.Ui();
  ASSERT_FALSE(QFileInfo::exists(t.appDir.filePath(QStringLiteral("m.xml"))));

  // The announcement of a configuration this install has never kept: it is
  // fetched, while the server time and both lists come.
  const QByteArray xml =
      ShownList::Config({{7, QStringLiteral("春"), kAt}, {9, QStringLiteral("秋"), kAt + 60}})
          .toUtf8();
  t.Deliver(MatchFixture::Frame80("http://h/m.xml",
                                  QCryptographicHash::hash(xml, QCryptographicHash::Md5).toHex()));
  ASSERT_EQ(t.http.requests.size(), 1u);
  EXPECT_EQ(t.http.requests[0].url.toString(), QStringLiteral("http://h/m.xml"));
  MatchTime81 time;
  time.serverTime = kAt - 5;
  t.DeliverMessage(time);
  t.Deliver(MatchFixture::Frame82({{7, kAt, 600, 1}, {9, kAt + 60, 600, 1}}));
  t.Deliver(MatchFixture::Frame74({}));
  EXPECT_TRUE(f.ImgShowMatch->isHidden()) << "no list before the configuration";
  t.http.Reply(200, xml);
  ASSERT_FALSE(f.ImgShowMatch->isHidden());

  // The panel opens with its two rows one under the other, 65 pixels apart,
  // and the first match's detail beside them.
  Press(t, f.ImgShowMatch);
  ASSERT_FALSE(f.Pic_matchDetail->isHidden());
  for (int j = 0; j <= 1; ++j) {
    SCOPED_TRACE(j);
    EXPECT_FALSE(u.ImgMatch[j]->isHidden());
    EXPECT_EQ(u.ImgMatch[j]->pos(), QPoint(15, 55 + 65 * j));
    EXPECT_EQ(u.LblMathName[j]->geometry(), QRect(25, 60 + 65 * j, 175, 25));
    EXPECT_EQ(u.LblMathStart[j]->pos().y(), u.LblMathStart[0]->pos().y() + 65 * j);
  }
  EXPECT_EQ(u.LblMathName[1]->text(), QStringLiteral("Tesk秋"));
  EXPECT_EQ(u.LblShowName->text(), QStringLiteral("Tesk春"));
  EXPECT_GT(u.LblShowName->x(), u.ImgMatch[0]->x() + u.ImgMatch[0]->width() / 2);
  EXPECT_EQ(u.LblPrizeInfo.front()->text(), QStringLiteral("第1名: 1000金币+5个翡翠"));

  // A sign-up by its button; the reply's factor of 3 sets the prize lines.
  ASSERT_FALSE(u.ImgSign->isHidden());
  QTest::mouseClick(u.ImgSign, Qt::LeftButton, {}, QPoint(2, 2));
  const auto signUps = t.Received(CMD_MATCH_SIGNUP, 1);
  ASSERT_EQ(signUps.size(), 1u);
  EXPECT_EQ(CIdOf(signUps[0]), 7);
  MatchSignUp72 reply;
  reply.id = 7;
  reply.start = kAt;
  reply.result = 1;
  reply.count = 5;
  reply.factor = 3;
  reply.text = QStringLiteral("报名成功");
  t.DeliverMessage(reply);
  EXPECT_EQ(u.LblPrizeInfo.front()->text(), QStringLiteral("第1名: 1000金币+15个翡翠"));
  EXPECT_EQ(u.LblPrizeInfo.at(1)->text(), QStringLiteral("第2名: 10金币"));

  // The run begins: the ranking button comes; the ranking opens by it and
  // asks for the first page.
  t.TickUntil(t.clock.NowMs() + 5000);
  MatchState75 begun;
  begun.id = 7;
  begun.start = kAt;
  begun.kind = 1;
  begun.text = QStringLiteral("春赛开始");
  t.DeliverMessage(begun);
  ASSERT_FALSE(f.ImgShowSort->isHidden());
  Press(t, f.ImgShowSort);
  ASSERT_FALSE(f.Pic_sortDetail->isHidden());
  EXPECT_TRUE(f.Pic_matchDetail->isHidden());
  ASSERT_EQ(t.Received(CMD_MATCH_SORT, 1).size(), 1u);
  t.Deliver(RankingFixture::Frame79(7, kAt, 1, {{QStringLiteral("自己"), 30}}));

  // 刷新 is usable again after its pause, and asks for the ranking again.
  t.TickUntil(t.clock.NowMs() + 16000);
  ASSERT_FALSE(u.ImgRefresh->isHidden());
  ASSERT_TRUE(u.ImgRefresh->isEnabled());
  QTest::mouseClick(u.ImgRefresh, Qt::LeftButton, {}, QPoint(2, 2));
  const auto rankings = t.Received(CMD_MATCH_SORT, 2);
  ASSERT_EQ(rankings.size(), 2u) << "刷新 asked for nothing";
  EXPECT_EQ(CIdOf(rankings[1]), 7);
  EXPECT_FALSE(u.ImgRefresh->isEnabled());

  // Its X closes the ranking.
  QTest::mouseClick(u.ImgCloseList[1], Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(f.Pic_sortDetail->isHidden());

  // With the list open again, the run ends and the next start, an hour
  // later, takes its place: the row and the detail show it, open for
  // sign-up again.
  MatchNext83 next;
  next.id = 7;
  next.nextStart = kAt + 3600;
  next.duration = 600;
  t.DeliverMessage(next);
  Press(t, f.ImgShowMatch);
  ASSERT_FALSE(f.Pic_matchDetail->isHidden());
  ASSERT_EQ(u.LblMathName[0]->text(), QStringLiteral("Tesk春"));
  ASSERT_EQ(u.LblMathStart[0]->text(), QStringLiteral("08:03:20"));
  ASSERT_TRUE(u.ImgSign->isHidden()) << "signed up";
  MatchState75 ended;
  ended.id = 7;
  ended.start = kAt;
  ended.kind = 3;
  ended.text = QStringLiteral("春赛结束");
  t.DeliverMessage(ended);
  EXPECT_EQ(u.LblMathName[0]->text(), QStringLiteral("Tesk春"));
  EXPECT_EQ(u.LblMathStart[0]->text(), QStringLiteral("09:03:20"));
  EXPECT_EQ(u.LblShowInfo[0]->text(), QStringLiteral("09:03:20"));
  EXPECT_FALSE(u.ImgSign->isHidden());
  EXPECT_EQ(u.LblMathName[1]->text(), QStringLiteral("Tesk秋"));

  // Its X closes the match panel.
  QTest::mouseClick(u.ImgCloseList[0], Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_TRUE(f.Pic_matchDetail->isHidden());
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

}  // namespace
}  // namespace qv::test
