// Text that may come from the server, the props plug-in or a file is shown as
// the characters it holds: tooltips and message boxes never obey markup in it.
#include "platform/plain_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "platform/dialogs.h"

namespace qv::test {
namespace {

// Markup that Qt would obey if it guessed the format (the picture names a
// file that does not exist, so a regression fails instead of hanging).
const char* const kMarkup[] = {
    "<img src=/nonexistent/qv.png>",
    "<font size=7>X</font>",
    "<hr>",
    "<b>粗</b> &amp;  two  spaces",
};

// What rich text shows: the text of its document.
QString Shown(const QString& rich) {
  QTextDocument doc;
  doc.setHtml(rich);
  return doc.toPlainText();
}

TEST(PlainTextTest, ATooltipShowsItsTextLiterally) {
  PlainToolTips tips;
  QWidget w;
  w.resize(100, 40);
  w.show();
  for (const char* markup : kMarkup) {
    const QString text = QString::fromUtf8(markup);
    w.setToolTip(text);
    QHelpEvent e(QEvent::ToolTip, QPoint(10, 10), w.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&w, &e);
    ASSERT_TRUE(QToolTip::isVisible()) << markup;
    EXPECT_EQ(Shown(QToolTip::text()), text) << markup;
    QToolTip::hideText();
  }
}

TEST(PlainTextTest, AWidgetWithoutATooltipShowsNone) {
  PlainToolTips tips;
  QWidget w;
  w.show();
  QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), w.mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(&w, &e);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST(PlainTextTest, AMessageBoxShowsItsTextLiterally) {
  QtDialogs dialogs;
  for (const char* markup : kMarkup) {
    const QString text = QString::fromUtf8(markup);
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        format = label->textFormat();
        shown = label->text();
      }
      box->grab();  // drawn, nothing loaded
      box->done(QMessageBox::Ok);
    });
    EXPECT_EQ(dialogs.MsgBox(text, QStringLiteral("Qorvane"), vbOKOnly), vbOK);
    EXPECT_EQ(format, Qt::PlainText) << markup;
    EXPECT_EQ(shown, text) << markup;
  }
}

}  // namespace
}  // namespace qv::test
