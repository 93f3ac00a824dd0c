// A freshly started client answers the player: the table's controls are
// wired to their handlers when the client is made, with no table seated yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "desk/exit_form.h"
#include "desk/main_form.h"
#include "interaction/interaction.h"
#include "interaction/sound_settings_form.h"
#include "platform/controls.h"
#include "support/table_fixture.h"

namespace qv::test {
namespace {

TEST(InteractionPart, AFreshClientAnswersClicksAndKeysOnTheTable) {
  TableFixture fx;
  MainForm& f = *fx.c().mainForm;
  f.show();
  QApplication::setActiveWindow(&f);
  QTest::mouseClick(f.AnNiu[3], Qt::LeftButton);
  EXPECT_TRUE(fx.c().interaction.VosSet().isVisible()) << "the sound settings open";
  QTest::mouseClick(f.AnNiu[3], Qt::LeftButton);
  EXPECT_FALSE(fx.c().interaction.VosSet().isVisible());

  f.Pic1->setFocus();
  QTest::keyClick(f.Pic1, Qt::Key_Escape);
  ASSERT_TRUE(fx.c().windows.ExitLoaded());
  EXPECT_TRUE(fx.c().windows.frmExit().isVisible()) << "Esc on the table opens the exit window";
  QTest::keyClick(f.Pic1, Qt::Key_A);
  EXPECT_TRUE(f.Chat->hasFocus()) << "other keys on the table go to the chat box";
}

}  // namespace
}  // namespace qv::test
