/*
 * Gives the exit windows their shared look. MakeDialogWindow turns a widget into a frameless,
 * translucent tool window on the exit background, while DialogLabel and DialogButton make its text
 * and picture buttons. OnClick ties a button to a callback through an event filter owned by that
 * button. SetWindowPicture sets the background through the palette's Window brush, and
 * WindowPicture reads that same brush back.
 */
#include "desk/dialog_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "desk/design_picture.h"
#include "platform/controls.h"
#include "platform/plain_text.h"
#include "platform/topmost_windows.h"

namespace qv {

namespace {
const QColor kText(255, 255, 192);
const QColor kPlain(0x2a, 0x3a, 0x5a);

class ClickFilter : public QObject {
 public:
  // The filter is a child of the control, so it is deleted along with it.
  ClickFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      f_();
      // The left-button release is consumed, so the control itself never sees it.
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
  // Both ask the player: nothing lifted over the table may lie on their buttons.
  MarkAsking(w);
  w.setWindowTitle(QStringLiteral("退出"));
  w.setFixedSize(width, height);
  w.setWindowOpacity(200.0 / 255.0);
  // Without auto-fill, the palette's Window brush would not be painted.
  w.setAutoFillBackground(true);
  SetWindowPicture(w, DesignPicture(QStringLiteral("exit_bg.png")));
}

void SetWindowPicture(QWidget& w, const QPixmap& picture) {
  QPalette pal = w.palette();
  if (picture.isNull())
    pal.setColor(QPalette::Window, kPlain);
  else
    pal.setBrush(QPalette::Window, QBrush(picture));
  w.setPalette(pal);
}

// This gives a null picture when the brush is a plain colour rather than a texture.
QPixmap WindowPicture(const QWidget& w) { return w.palette().brush(QPalette::Window).texture(); }

QLabel* DialogLabel(QWidget* parent, int x, int y, int w, int h, bool bold) {
  auto* l = new PlainLabel(parent);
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
  // The buttons keep their designed size whatever their picture's.
  b->SetStretch(true);
  b->setGeometry(x, y, w, h);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

void OnClick(PictureCtl* control, std::function<void()> onClick) {
  control->installEventFilter(new ClickFilter(control, std::move(onClick)));
}

}  // namespace qv
