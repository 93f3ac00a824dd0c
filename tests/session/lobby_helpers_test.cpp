/*
 * Checks the text and window helpers the session uses. AddWrapText splits text into list lines by
 * display width, counting a double-byte character as two; IsSingleByteChar and FillSpace measure
 * and pad; CopyPicture moves a picture between controls. The session's lobby calls find the lobby
 * window by its caption, and WaitSec is checked to advance the fake clock while timers keep
 * firing.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "platform/clock.h"
#include "platform/controls.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

QStringList Items(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

TEST(AddWrapText, WrapsByCharacterWidth) {
  // Each line is indented by one space. A line closes once its width reaches the limit, so a
  // double-byte character may overrun it: nine letters plus 中 make width 11. A NUL ends the text,
  // so nothing after it is wrapped, and a leading NUL gives no lines.
  struct Case {
    QString text;
    int width;
    QStringList lines;
  } cases[] = {
      {QString(25, QChar('a')),
       10,
       {" " + QString(10, QChar('a')), " " + QString(10, QChar('a')),
        " " + QString(5, QChar('a'))}},
      // Nine letters and a double-byte character: one line of width 11.
      {QString(9, QChar('a')) + QStringLiteral("中b"),
       10,
       {" " + QString(9, QChar('a')) + QStringLiteral("中"), " b"}},
      {QStringLiteral("中文中文中文"),
       4,
       {QStringLiteral(" 中文"), QStringLiteral(" 中文"), QStringLiteral(" 中文")}},
      {QStringLiteral("中a中"), 3, {QStringLiteral(" 中a"), QStringLiteral(" 中")}},
      {QString(1, QChar(0)) + QStringLiteral("ab"), 10, {}},
      {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), 10, {QStringLiteral(" ab")}},
      {QString(), 10, {}},
  };
  for (const Case& k : cases) {
    QListWidget list;
    AddWrapText(&list, k.text, k.width);
    EXPECT_EQ(Items(list), k.lines) << k.text.toStdString();
  }
}

TEST(AddWrapText, AppendsBehindExistingItems) {
  QListWidget list;
  list.addItem(QStringLiteral("old"));
  AddWrapText(&list, QStringLiteral("new"), 10);
  EXPECT_EQ(Items(list), (QStringList{QStringLiteral("old"), QStringLiteral(" new")}));
}

TEST(IsSingleByteChar, ByGbkWidth) {
  // Only the first character is measured, so "a中" counts as single-byte and "中a" does not.
  EXPECT_TRUE(IsSingleByteChar(QStringLiteral("a中")));
  EXPECT_FALSE(IsSingleByteChar(QStringLiteral("中a")));
  EXPECT_TRUE(IsSingleByteChar(QStringLiteral("€")));  // code page 936 holds it in one byte
}

TEST(FillSpace, RightAligns) {
  EXPECT_EQ(FillSpace(QStringLiteral("ab"), 5), QStringLiteral("   ab"));
  // Text already at or past the width comes back unchanged and is never cut.
  EXPECT_EQ(FillSpace(QStringLiteral("abcdef"), 5), QStringLiteral("abcdef"));
  EXPECT_EQ(FillSpace(QString(), 2), QStringLiteral("  "));
}

TEST(CopyPicture, TargetTakesThePictureAndComesToTheFront) {
  QWidget parent;
  PictureCtl source(&parent), target(&parent), other(&parent);
  QPixmap pm(4, 3);
  pm.fill(Qt::red);
  source.SetPicture(pm, 612);
  CopyPicture(source, target);
  EXPECT_EQ(target.ResId(), 612);
  EXPECT_EQ(target.Picture().size(), QSize(4, 3));
  // Being last among the parent's children puts the target on top of its siblings.
  EXPECT_EQ(parent.children().last(), &target);
}

class LobbyTest : public ::testing::Test {
 protected:
  ClientFixture fx;
  Session& s = fx.s();
};

TEST_F(LobbyTest, RestoreAndMinimiseActOnTheCaptionedWindow) {
  const WindowId w = fx.lobby.AddWindow(QStringLiteral("Vundo山庄"));
  s.LobbyCaption = QStringLiteral("Vundo山庄");
  s.RestoreLobby();
  s.MinimizeLobby();
  EXPECT_EQ(fx.lobby.restored, std::vector<WindowId>{w});
  EXPECT_EQ(fx.lobby.minimized, std::vector<WindowId>{w});
  EXPECT_FALSE(fx.ender.ended);
}

TEST_F(LobbyTest, AMissingLobbyEndsTheProgram) {
  s.LobbyCaption = QStringLiteral("Vundo山庄");
  // A caption that names no window ends the program through the ender, which throws ProgramEnded.
  EXPECT_THROW(s.RestoreLobby(), ProgramEnded);
  EXPECT_TRUE(fx.ender.ended);
}

TEST_F(LobbyTest, ABlankCaptionDoesNothing) {
  // Empty and whitespace-only captions are skipped without a window lookup, so nothing is restored
  // and the program does not end.
  for (const QString& caption : {QString(), QStringLiteral("   ")}) {
    s.LobbyCaption = caption;
    s.RestoreLobby();
    s.MinimizeLobby();
  }
  EXPECT_FALSE(fx.ender.ended);
  EXPECT_TRUE(fx.lobby.restored.empty());
}

TEST_F(LobbyTest, WaitSecLetsTimersRun) {
  int ticks = 0;
  Timer t(fx.clock, [&] { ++ticks; });
  t.SetInterval(100);
  t.SetEnabled(true);
  s.WaitSec(0.5);
  EXPECT_GT(fx.clock.NowMs(), 500);
  // Five 100 ms intervals fit in half a second, with no real sleep: WaitSec steps the fake clock
  // and runs due timers as it goes.
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(fx.clock.sleptMs, 0);
}

}  // namespace
}  // namespace qv::test
