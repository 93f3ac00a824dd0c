// Keys on the table: Esc closes the open panel or toggles the exit window,
// the Alt+C chord, the hide-all key; and the title bar's button looks.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "interaction/input_fixture.h"

namespace qv::test {
namespace {

// Each test starts with four own tiles. Key sends a Windows-style key code to Pic1 (the table
// picture) or to Pic2 when picture is false: 27 is Esc, 18 Alt, 67 C, 112 F1 and 113 F2.
class TableKeys : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override { OwnTurn({0x11, 0x12, 0x13, 0x21}); }
  void Key(int key, bool picture = true) {
    fx.c().AtBoundary([&] { picture ? in.Pic1_KeyDown(key, 0) : in.Pic2_KeyDown(key, 0); });
  }
  // An exit window that is not loaded counts as not shown.
  bool ExitShown() { return fx.c().windows.ExitLoaded() && fx.c().windows.frmExit().isVisible(); }
};

// For example, an 800-wide main window at x 100 and a 300-wide exit window give 100 + 250 = 350.
TEST_F(TableKeys, EscTogglesTheExitWindowCentredOverTheMainWindow) {
  Key(27);
  ASSERT_TRUE(ExitShown());
  const ExitForm& w = fx.c().windows.frmExit();
  EXPECT_EQ(w.x(), f.x() + (f.width() - w.width()) / 2);
  EXPECT_EQ(w.y(), f.y() + (f.height() - w.height()) / 2);
  Key(27);
  EXPECT_FALSE(ExitShown());
}

TEST_F(TableKeys, EscClosesTheOpenPanelFirst) {
  struct Case {
    const char* what;
    bool picture;
    std::vector<QWidget*> open;
    std::vector<QWidget*> stillOpen;
    bool exitShown;
  };
  // On the table, Esc closing the match list alone still opens the exit window, while closing
  // buying as well does not. On the background one Esc closes buying only, and the match list is
  // left alone.
  const Case cases[] = {
      {"match list and buying: both close, no exit window",
       true,
       {f.Pic_matchDetail, f.Pic_buy},
       {},
       false},
      {"only the match list: it closes and the exit window opens",
       true,
       {f.Pic_matchDetail},
       {},
       true},
      {"on the background: buying closes, the bet rules stay",
       false,
       {f.Pic_buy, f.Pic_chipinfo},
       {f.Pic_chipinfo},
       false},
      {"on the background the match list is not its business",
       false,
       {f.Pic_matchDetail},
       {f.Pic_matchDetail},
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (QWidget* p : k.open) p->show();
    Key(27, k.picture);
    // Every panel of the case is hidden again, and so is any exit window, so the next case starts
    // from a bare table.
    for (QWidget* p : k.open) {
      const bool open = std::find(k.stillOpen.begin(), k.stillOpen.end(), p) != k.stillOpen.end();
      EXPECT_EQ(!p->isHidden(), open);
      p->hide();
    }
    EXPECT_EQ(ExitShown(), k.exitShown);
    if (ExitShown()) fx.c().windows.frmExit().hide();
  }
}

TEST_F(TableKeys, AltThenCOpensTheChatHistoryUnlessAnotherKeyCameBetween) {
  Key(18);
  // This Esc finds no panel open, so it opens the exit window, which is hidden before the second
  // chord.
  Key(27);  // Esc does not break the chord
  Key(67);
  EXPECT_EQ(g.AltCKey[0], 0);
  EXPECT_EQ(g.AltCKey[1], 0) << "the chord fired and was reset";
  fx.c().windows.frmExit().hide();
  Key(18);
  Key(113);  // F2 breaks it
  Key(67);
  EXPECT_EQ(g.AltCKey[0], 0);
  // After a breaking key the C leaves AltCKey[1] at 1 and opens nothing.
  EXPECT_EQ(g.AltCKey[1], 1);
}

TEST_F(TableKeys, F1HidesEverythingAndMinimisesBothWindows) {
  fx.c().claims.Score().show();
  f.show();
  Key(112);
  EXPECT_TRUE(g.HideAllMode);
  // F1 on the table sets HideAllMode, zeroes CountDownDef, hides the score window and minimises
  // the lobby.
  EXPECT_EQ(g.CountDownDef, 0) << "from now on a missed turn plays at once";
  EXPECT_FALSE(fx.c().claims.Score().isVisible());
  EXPECT_FALSE(fx.lobby.minimized.empty());
  EXPECT_EQ(g.AltCKey[0], 0);
}

TEST_F(TableKeys, TheMainWindowsF1UnloadsThePlayerCard) {
  in.card.Information();
  ASSERT_TRUE(in.card.CardLoaded());
  // The main window's F1 sets HideAllMode and unloads the player card but leaves CountDownDef at
  // its 10.
  fx.c().AtBoundary([&] { in.Form_KeyDown(112, 0); });
  EXPECT_FALSE(in.card.CardLoaded());
  EXPECT_TRUE(g.HideAllMode);
  EXPECT_EQ(g.CountDownDef, 10) << "only the table's F1 sets the countdown";
}

TEST_F(TableKeys, TitleButtonsShowHoverPressedAndNormalLooks) {
  // Looks are compared by the pixmap cache key; index 0 is the shown look, 1 normal, 2 hover and 3
  // pressed.
  auto res = [](PictureCtl* p) { return p->Picture().cacheKey(); };
  in.TitleButton_MouseMove(true);
  EXPECT_EQ(res(f.ImgClose[0]), res(f.ImgClose[2]));
  in.TitleButton_MouseMove(false);  // only the first hover since the reset changes a look
  EXPECT_EQ(res(f.ImgMin[0]), res(f.ImgMin[1]));
  in.TitleButton_MouseDown(true);
  EXPECT_EQ(res(f.ImgClose[0]), res(f.ImgClose[3]));
  in.TitleButton_MouseUp(true);
  EXPECT_EQ(res(f.ImgClose[0]), res(f.ImgClose[2]));
  // A move over the form itself restores the normal look and sets TitleBtnNormal, which lets the
  // next hover change a look again.
  in.Form_MouseMove();
  EXPECT_EQ(res(f.ImgClose[0]), res(f.ImgClose[1]));
  EXPECT_TRUE(g.TitleBtnNormal);
}

TEST_F(TableKeys, AClickOnTheTableClosesTheWindowsAndTwoPanelsButNotBuying) {
  fx.c().claims.Hero().show();
  fx.c().AtBoundary([&] { in.AnNiu_Click(8); });
  for (QWidget* p : {f.Pic_buy, f.Pic_chipinfo, f.Pic_prizesort}) p->show();
  // A table click hides the hero and exit windows and the bet-rules and prize panels, but buying
  // stays open.
  fx.c().AtBoundary([&] { in.Pic1_Click(); });
  EXPECT_FALSE(fx.c().claims.Hero().isVisible());
  EXPECT_FALSE(ExitShown());
  EXPECT_TRUE(f.Pic_chipinfo->isHidden());
  EXPECT_TRUE(f.Pic_prizesort->isHidden());
  EXPECT_FALSE(f.Pic_buy->isHidden());
}

TEST_F(TableKeys, F1OnTheMessageListUnloadsTheExitWindow) {
  fx.c().AtBoundary([&] { in.AnNiu_Click(8); });
  ASSERT_TRUE(fx.c().windows.ExitLoaded());
  // F1 on the message list unloads the exit window and also does the hide-all step, with
  // CountDownDef 0.
  fx.c().AtBoundary([&] { in.Sysmsg_KeyDown(0, 112, 0); });
  EXPECT_FALSE(fx.c().windows.ExitLoaded());
  EXPECT_EQ(g.CountDownDef, 0);
  EXPECT_TRUE(g.HideAllMode);
}

TEST_F(TableKeys, TheCloseButtonOpensTheExitWindow) {
  fx.c().AtBoundary([&] { in.ImgClose_Click(); });
  EXPECT_TRUE(ExitShown());
}

}  // namespace
}  // namespace qv::test
