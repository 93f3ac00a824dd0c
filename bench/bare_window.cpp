// The start-up baseline: a bare Qt window of the client's size holding 300
// plain widgets; prints "shown" and leaves once it is on screen, by the same
// rule as the client's QORVANE_WHEN_SHOWN=quit.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "platform/when_shown.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.resize(1024, 768);
  for (int i = 0; i < 300; ++i) {
    auto* label = new QLabel(QString::number(i), &window);
    label->setGeometry(i % 20 * 51, i / 20 * 51, 48, 48);
  }
  window.show();
  new qv::WhenShown(window, [] {
    std::puts("shown");
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return app.exec();
}
