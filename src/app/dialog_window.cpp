/*
 * Shared builders for the exit windows' look: a frameless tool window of fixed size with a partly
 * transparent dark fill, word-wrapping labels in one font with pale yellow text, and picture
 * buttons with a hand cursor. OnClick turns a left-button release on a picture control into a
 * callback through an event filter the control owns.
 */
#include "app/dialog_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/controls.h"

namespace qv {

namespace {
const QColor kText(255, 255, 192);

class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  // Only a left-button release fires the callback and is consumed; presses and other buttons pass
  // on to the control.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      f_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> f_;
};
}  // namespace

void MakeDialogWindow(QWidget& w, int width, int height) {
  w.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  w.setWindowTitle(QStringLiteral("退出"));
  w.setFixedSize(width, height);
  // 200 of 255, about 78% opaque.
  w.setWindowOpacity(200.0 / 255.0);
  w.setAutoFillBackground(true);
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, QColor(0x2a, 0x3a, 0x5a));
  w.setPalette(pal);
}

QLabel* DialogLabel(QWidget* parent, int x, int y, int w, int h, bool bold) {
  auto* l = new QLabel(parent);
  l->setGeometry(x, y, w, h);
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPointSizeF(14.25);
  font.setBold(bold);
  l->setFont(font);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, kText);
  l->setPalette(pal);
  l->setWordWrap(true);
  return l;
}

PictureCtl* DialogButton(QWidget* parent, int x, int y, int w, int h) {
  auto* b = new PictureCtl(parent);
  b->setGeometry(x, y, w, h);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

void OnClick(PictureCtl* control, std::function<void()> onClick) {
  // The filter is parented to the control, so it is deleted with it.
  control->installEventFilter(new ClickFilter(control, std::move(onClick)));
}

}  // namespace qv
