// The felt as the player meets it: a click on the bare table, then keys typed
// on the keyboard, which reach whichever control holds the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <variant>
#include <vector>

#include "chat/chat.h"
#include "chat/emoticon_picker.h"
#include "chat/talk_form.h"
#include "claims/claims.h"
#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "interaction/input_fixture.h"

namespace qv::test {
namespace {

// A point of the table with no control on it.
QPoint BareFelt(QWidget* table) {
  for (int y = 20; y < table->height(); y += 10)
    for (int x = 20; x < table->width(); x += 10)
      if (!table->childAt(x, y)) return {x, y};
  return {};
}

class Felt : public ::testing::Test, public InputTable {
 protected:
  void SetUp() override {
    OwnTurn({0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x41, 0x42, 0x43, 0x44, 0x45});
    g.TableEnabled = true;
    f.show();
    QApplication::setActiveWindow(&f);
    bare = BareFelt(f.Pic1);
    ASSERT_FALSE(bare.isNull());
  }
  void ClickFelt() {
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.Pic1, Qt::LeftButton, {}, bare);
    ASSERT_EQ(QApplication::focusWidget(), f.Pic1);
  }
  // A key of the keyboard: the window system hands it to the focused control.
  void Press(Qt::Key key) { QTest::keyClick(f.windowHandle(), key); }
  void Type(const char* text) {
    for (const char* ch = text; *ch; ++ch) QTest::keyClick(f.windowHandle(), *ch);
  }
  bool ExitShown() { return fx.c().windows.ExitLoaded() && fx.c().windows.frmExit().isVisible(); }
  QStringList SentChats() {
    QStringList out;
    for (const QByteArray& frame : Sent())
      if (Id(frame) == CMD_CHAT) out << ReadFrame<msg::Chat>(frame).text;
    return out;
  }

  QPoint bare;
};

// After a click on the felt the first key takes the focus to the chat box and
// is typed there; Esc, F1 and the Alt chord keep their own jobs, and F1 typed
// in the chat box (which keeps the focus) hides everything too, the emoticon
// picker included, which the felt's F1 leaves open.
TEST_F(Felt, KeysAfterAClickOnTheFeltTypeInTheChatBoxOrDoTheirJobs) {
  using Key = std::variant<const char*, Qt::Key>;
  enum Shown { kNothing, kExit, kHistory, kHidden, kHiddenButFaces };
  const struct Case {
    const char* what;
    std::vector<Key> keys;
    const char* box;
    Shown shown;
    QStringList sent;
  } cases[] = {
      {"letters", {"klm"}, "klm", kNothing, {}},
      {"a line and Enter",
       {"hello all", Qt::Key_Return},
       "",
       kNothing,
       {QStringLiteral("自己说道: hello all")}},
      {"a C alone, then a letter", {"cx"}, "cx", kNothing, {}},
      {"Esc", {Qt::Key_Escape}, "", kExit, {}},
      {"Alt then C", {Qt::Key_Alt, "c"}, "", kHistory, {}},
      {"F1", {Qt::Key_F1}, "", kHiddenButFaces, {}},
      {"F1 in the chat box", {"a", Qt::Key_F1}, "a", kHidden, {}},
      {"F2 types nothing", {Qt::Key_F2, "b"}, "b", kNothing, {}},
  };
  ScoreForm& score = fx.c().claims.Score();
  TalkForm& talk = fx.c().chat.Talk();
  frmBiaoqing& faces = fx.c().chat.Biaoqing();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.showNormal();
    g.HideAllMode = false;
    g.CountDownDef = 10;
    g.ChatAllowed = true;
    g.AltCKey.fill(0);
    fx.lobby.minimized.clear();
    f.Chat->clear();
    if (ExitShown()) fx.c().windows.frmExit().hide();
    talk.hide();
    Sent();
    ClickFelt();
    // The click closed them: they open again over the table, which keeps the keys.
    score.show();
    faces.show();
    QCoreApplication::processEvents();  // the window system's activation of them
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(QApplication::focusWidget(), f.Pic1);
    for (const Key& key : k.keys) {
      if (const auto* text = std::get_if<const char*>(&key))
        Type(*text);
      else
        Press(std::get<Qt::Key>(key));
    }
    EXPECT_EQ(f.Chat->text(), QString::fromLatin1(k.box));
    EXPECT_EQ(SentChats(), k.sent);
    EXPECT_EQ(ExitShown(), k.shown == kExit);
    EXPECT_EQ(talk.isVisible(), k.shown == kHistory);
    const bool hidden = k.shown == kHidden || k.shown == kHiddenButFaces;
    EXPECT_EQ(g.HideAllMode, hidden);
    EXPECT_EQ(g.CountDownDef, hidden ? 0 : 10);
    EXPECT_EQ(f.isMinimized(), hidden);
    EXPECT_EQ(fx.lobby.minimized.empty(), !hidden);
    EXPECT_EQ(score.isVisible(), !hidden);
    EXPECT_EQ(faces.isVisible(), k.shown != kHidden);
  }
}

// Message 9 four times settles a drawn hand and shows its settlement; a click
// on the bare table closes it.
TEST_F(Felt, AClickOnTheBareTableClosesTheSettlementWindow) {
  for (int bit : {1, 2, 4, 8}) fx.Dispatch(ServerFrame(CMD_SETTLE, bit, 0, {0, 1}));
  ScoreForm& score = fx.c().claims.Score();
  ASSERT_TRUE(score.isVisible());
  bare = BareFelt(f.Pic1);
  QTest::mouseClick(f.Pic1, Qt::LeftButton, {}, bare);
  EXPECT_FALSE(score.isVisible());
}

}  // namespace
}  // namespace qv::test
