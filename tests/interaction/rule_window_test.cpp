// The rules window: the text of rule.ini, centring, and dragging by the background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

#include "desk/main_form.h"
#include "interaction/rule_form.h"
#include "platform/gbk.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

// Each test builds a fresh client fixture. rule.ini is written into the fixture's app directory
// before Open is called, and the tests read the labels straight after constructing the form.
class RuleWindowTest : public ::testing::Test {
 protected:
  ClientFixture f;
  // WriteRules, QFile::remove and the tests all use this one path, so each case replaces or
  // deletes the same file.
  QString RulePath() { return QDir(f.appDir.path()).filePath("rule.ini"); }
  void WriteRules(const QByteArray& bytes) {
    QFile file(RulePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes when it goes out of scope, so the bytes are on disk before Open builds the
    // form.
    file.write(bytes);
  }
  std::unique_ptr<RuleForm> Open() {
    Client& cl = f.c();
    // The main form passed in Deps is the window the rules window centres over.
    return std::make_unique<RuleForm>(
        RuleForm::Deps{cl, cl.svc, cl.game, cl.mainForm.get(), cl.media, cl.windows});
  }
};

TEST_F(RuleWindowTest, ShowsAGbkFileWithItsLineBreaks) {
  // The text mixes CRLF breaks, an empty line and a lone LF, so the label must keep both kinds of
  // break exactly as they were written.
  const QString text =
      QStringLiteral("一、庄家先打牌。\r\n二、红中可以开杠。\r\n\r\n3. End of rules\n");
  // The file holds GBK bytes, not UTF-8, so the comparison only passes if the form decodes GBK.
  WriteRules(gbk::Encode(text));
  auto w = Open();
  EXPECT_EQ(w->Label2->text(), text);
  EXPECT_EQ(w->Label1->text(), QStringLiteral("规则"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("规则"));
  EXPECT_EQ(w->size(), QSize(335, 533));
  EXPECT_FALSE(w->isVisible());
}

TEST_F(RuleWindowTest, FilesThatGiveNoTextLeaveTheTextEmpty) {
  struct Case {
    const char* what;
    // Any negative size means nothing is written after the remove.
    qint64 size;  // -1: no file
  };
  for (const Case& k :
       {Case{"missing", -1}, Case{"empty", 0}, Case{"oversized", RuleForm::kMaxFileBytes + 1}}) {
    SCOPED_TRACE(k.what);
    // The file is removed at the top of every pass so that an earlier case's file cannot leak into
    // the "missing" case.
    QFile::remove(RulePath());
    if (k.size >= 0) WriteRules(QByteArray(k.size, 'a'));
    auto w = Open();
    EXPECT_TRUE(w->Label2->text().isEmpty());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("规则"));
  }
  QFile::remove(RulePath());
  WriteRules(QByteArray(RuleForm::kMaxFileBytes, 'a'));
  // Each 'a' is one byte and one character, so a text length of kMaxFileBytes shows that the whole
  // file at exactly the limit was read.
  EXPECT_EQ(Open()->Label2->text().size(), RuleForm::kMaxFileBytes);  // the limit itself is read
}

TEST_F(RuleWindowTest, AnUnreadableFileLeavesTheTextEmpty) {
  // A directory named rule.ini exists at the path but cannot be read as a file.
  ASSERT_TRUE(QDir(f.appDir.path()).mkdir("rule.ini"));
  auto w = Open();
  EXPECT_TRUE(w->Label2->text().isEmpty());
  // Failing to read the file must not end the client.
  EXPECT_FALSE(f.ender.ended);
}

TEST_F(RuleWindowTest, OpensCentredOverTheMainWindow) {
  f.c().mainForm->setGeometry(100, 60, 800, 600);
  auto w = Open();
  // Worked example: x is 100 + 465/2 = 332 and y is 60 + 67/2 = 93, using integer halves of the
  // spare width and height.
  EXPECT_EQ(w->pos(), QPoint(100 + (800 - 335) / 2, 60 + (600 - 533) / 2));
}

void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  // The global position is derived from the widget-local point, as a real event would carry both.
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Press at `at` on `target`, move the pointer by (40, 25), release.
void Drag(QWidget* target, QWidget* window, QPointF at, Qt::MouseButton button) {
  Mouse(target, QEvent::MouseButtonPress, at, button, button);
  // The press goes to the target, but the move and release go to the window in window coordinates.
  // A press on a label therefore continues as a drag over the window.
  const QPointF to = target->mapTo(window, at) + QPointF(40, 25);
  Mouse(window, QEvent::MouseMove, to, Qt::NoButton, button);
  Mouse(window, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

TEST_F(RuleWindowTest, DraggingTheBareBackgroundMovesTheWindow) {
  auto w = Open();
  w->show();
  const QPoint start = w->pos();
  // (5, 5) is a point on the window itself, outside both labels.
  Drag(w.get(), w.get(), QPointF(5, 5), Qt::LeftButton);
  EXPECT_EQ(w->pos(), start + QPoint(40, 25));
}

TEST_F(RuleWindowTest, DraggingTheLabelsOrWithOtherButtonsMovesNothing) {
  auto w = Open();
  w->show();
  const QPoint start = w->pos();
  Drag(w->Label1, w.get(), QPointF(10, 5), Qt::LeftButton);
  Drag(w->Label2, w.get(), QPointF(30, 30), Qt::LeftButton);
  Drag(w.get(), w.get(), QPointF(5, 5), Qt::RightButton);
  // The one check covers all three drags, so none of them may move the window at all.
  EXPECT_EQ(w->pos(), start);
}

}  // namespace
}  // namespace qv::test
