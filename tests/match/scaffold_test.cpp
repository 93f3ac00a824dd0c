// The match part receives its messages and owns its panel controls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

TEST(MatchScaffold, EmptyAnnouncementAndEmptyListReachTheMatchPartQuietly) {
  MatchFixture t;
  // Clearing the sent frames first means SentIds counts only what the two frames cause.
  t.socket.sent.clear();
  t.Dispatch(MatchFixture::Frame80("", ""));
  // Neither an empty announcement nor an empty list starts an HTTP request, a loading or a current
  // match, and nothing is sent.
  t.Dispatch(MatchFixture::Frame82({}));
  t.clock.Advance(200);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  EXPECT_TRUE(t.http.requests.empty());
  EXPECT_FALSE(t.match.MatchConfigLoading);
  EXPECT_EQ(t.match.CurMatchNum, 0);
  EXPECT_TRUE(t.SentIds().empty());
}

TEST(MatchScaffold, EveryMatchIdWithAnEmptyBodyIsHandledWithoutError) {
  MatchFixture t;
  // Every match id from 72 to 99 with an empty body must pass without ending the client.
  for (int id = 72; id <= 99; ++id) {
    SCOPED_TRACE(id);
    t.Dispatch(ServerFrame(id));
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

TEST(MatchScaffold, ControlsAreMadeOnceHiddenInTheirPanels) {
  MatchFixture t;
  MainForm& f = *t.c().mainForm;
  MatchControls& ui = t.match.Ui();
  // Ui() hands back the same controls each call, made once and not yet laid out.
  EXPECT_EQ(&ui, &t.match.Ui());
  EXPECT_FALSE(ui.laidOut);
  for (long i = 0; i <= 4; ++i) {
    EXPECT_EQ(ui.ImgMatch[i]->parentWidget(), f.Pic_matchDetail);
    EXPECT_TRUE(ui.LblMathName[i]->isHidden());
  }
  EXPECT_EQ(ui.ImgCloseList[0]->parentWidget(), f.Pic_matchDetail);
  EXPECT_EQ(ui.ImgCloseList[1]->parentWidget(), f.Pic_sortDetail);
  EXPECT_EQ(ui.ListSort->parentWidget(), f.Pic_sortDetail);
  EXPECT_EQ(ui.LblInfoLMatch[6]->parentWidget(), ui.LMatchShow);
  EXPECT_EQ(ui.moveWord1->parentWidget(), f.Pic1);
  ASSERT_EQ(ui.LblPrizeInfo.size(), 1u);
  // Every panel control starts hidden, as do both table buttons that open the panels.
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui.ImgMatchListName, ui.LMatchShow, ui.ListSort, ui.ImgSign, ui.ImgShowSign,
           ui.ImgRefresh, ui.moveWord1, ui.pic_matchinfo, ui.LblPrizeInfo[0]})
    EXPECT_TRUE(w->isHidden());
  EXPECT_TRUE(f.ImgShowMatch->isHidden());
  EXPECT_TRUE(f.ImgShowSort->isHidden());
}

}  // namespace
}  // namespace qv::test
