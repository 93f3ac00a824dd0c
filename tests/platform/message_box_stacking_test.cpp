// A control lifted off the table, kept over the table's windows, and the
// client's message boxes: whether the box opens over the lifted control or
// the control is lifted while the box is open, the box stays above it, and a
// click at the box's button reaches the button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/dialogs.h"
#include "platform/lifted_controls.h"
#include "platform/topmost_windows.h"

namespace qv::test {
namespace {

TEST(MessageBoxStacking, ABoxOverALiftedControlTakesTheClickAtItsButton) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "windows stack by their raises on an X display only (platform_stacking_x11)";
  for (const bool liftedFirst : {true, false}) {
    SCOPED_TRACE(liftedFirst ? "lifted before the box opens" : "lifted while the box is open");
    TopmostWindows stacking;
    QWidget table;
    table.setGeometry(0, 0, 640, 480);
    auto* surface = new QWidget(&table);
    surface->setGeometry(0, 0, 640, 480);
    auto* chest = new QPushButton(surface);
    chest->setGeometry(260, 220, 120, 40);
    table.show();
    // A window left open over the table.
    QWidget settlement(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    settlement.setGeometry(table.geometry());
    settlement.show();
    LiftedControls lifted(surface);
    if (liftedFirst) lifted.Lift({chest});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_FALSE(lifted.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "other programs' windows cover it as they cover the table";

    QtDialogs dialogs;
    QString failure = QStringLiteral("the box never opened");
    bool clicked = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      const QPoint at = ok->mapToGlobal(ok->rect().center());
      // The table lies with the chest under the box's button.
      table.move(at - chest->geometry().center());
      settlement.move(table.pos());
      if (!liftedFirst) lifted.Lift({chest});
      if (!QTest::qWaitFor([&] {
            return lifted.isVisible() && lifted.geometry().topLeft() == table.geometry().topLeft();
          })) {
        failure = QStringLiteral("the lifted chest did not follow the table");
        box->done(QMessageBox::Cancel);
        return;
      }
      QCoreApplication::processEvents();
      QWidget* top = QApplication::widgetAt(at);
      failure = top == ok ? QString()
                          : QStringLiteral("the click lands on %1")
                                .arg(top ? top->metaObject()->className() : "nothing");
      if (!top) {
        box->done(QMessageBox::Cancel);
        return;
      }
      QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFromGlobal(at));
      clicked = true;
      if (box->isVisible()) box->done(QMessageBox::Cancel);
    });
    const int answer = dialogs.MsgBox(QStringLiteral("有用户退出，旁观结束！"),
                                      QStringLiteral("Qorvane"), vbOKOnly);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(answer, vbOK) << "the box's button answered";
  }
}

}  // namespace
}  // namespace qv::test
