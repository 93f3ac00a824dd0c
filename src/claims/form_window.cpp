/*
 * Gives the record windows their shared look and mouse behaviour. MakeFormWindow and SetDesign
 * turn a widget into a frameless, translucent tool window whose background is a pixmap built from
 * BlankDesign and the Draw* helpers. WindowDrag filters mouse events on the window and on chosen
 * handles to move it. ClickHider, installed through HideOnClick, hides the window after a full
 * left click on a control. Because ClickHider consumes every press on its control, those presses
 * never reach the window, so a sign never starts a drag.
 */
#include "claims/form_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "desk/design_picture.h"

namespace qv {

namespace {
const QColor kFrame(0x1c, 0x46, 0x2a);
const QColor kFrameEdge(0x0e, 0x2a, 0x18);
const QColor kCell(0x2c, 0x66, 0x3e);
const QColor kPanel(0x4a, 0x8c, 0x5c);
const QColor kPanelLight(0x8c, 0xc8, 0x96);
const QColor kGold(0xe6, 0xc8, 0x64);

class ClickHider : public QObject {
 public:
  // Parented to the control, so the filter is deleted along with it.
  ClickHider(QWidget* control, QWidget* window) : QObject(control), window_(window) {}

  // Only a left press arms the filter. A left release hides the window only if the filter is armed
  // and the release lands inside the control's own rect, so pressing, sliding off and releasing
  // outside does nothing.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // Swallow every press so none reaches the window and starts a drag.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) armed_ = true;
        return true;
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) return true;
        const bool inside =
            static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
        if (armed_ && inside) window_->hide();
        // Disarmed after every left release, so a later release without a new press cannot hide
        // the window.
        armed_ = false;
        return true;
      }
      default:
        // Non-mouse events pass through untouched, so the control still paints and resizes.
        return false;
    }
  }

 private:
  QWidget* window_;
  bool armed_ = false;
};
}  // namespace

void MakeFormWindow(QWidget& w, int width, int height) {
  w.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  w.setFixedSize(width, height);
  // Converts alpha 200 of 255 into Qt's 0..1 opacity, about 0.78.
  w.setWindowOpacity(200.0 / 255.0);
}

void SetDesign(QWidget& w, QPixmap (*design)()) {
  w.setAutoFillBackground(true);
  SetWindowPictureWhenShown(w, design);
}

QFont FormFont(double pointSize, bool bold) {
  QFont f(QStringLiteral("SimSun"));
  // Families are tried in list order, so the second one is used only when the first is missing.
  f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

void StyleFormLabel(QLabel* label, const QColor& text, double pointSize) {
  label->setAutoFillBackground(false);
  label->setFont(FormFont(pointSize, true));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, text);
  label->setPalette(pal);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QPixmap BlankDesign(int width, int height) {
  QPixmap pm(width, height);
  pm.fill(kFrame);
  QPainter p(&pm);
  p.setPen(QPen(kFrameEdge, 3));
  // The 3-pixel pen is centred on a rect inset by 1.5, so the whole stroke stays inside the
  // pixmap. For a width of 655 the rect runs from 1.5 to 653.5 and the stroke covers 0 to 655.
  p.drawRect(QRectF(1.5, 1.5, width - 3, height - 3));
  return pm;
}

void DrawHeaderCell(QPainter& p, const QRect& r) {
  p.setPen(QPen(kPanelLight, 1));
  p.setBrush(kCell);
  // With a pen, a QRect outline covers width + 1 pixels, so shrinking by one keeps the outline
  // inside r.
  p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 4, 4);
}

void DrawPanel(QPainter& p, const QRect& r) {
  p.setPen(QPen(kPanelLight, 1));
  p.setBrush(kPanel);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawTotalCell(QPainter& p, const QRect& r) {
  p.setPen(QPen(kPanelLight, 1));
  p.setBrush(FormTotalBack());
  p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 4, 4);
}

void DrawOrnament(QPainter& p, int centreX, int top) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kGold, 2));
  // Two 48-pixel gold lines run along the diamond's midline at top + 7. They leave a 24-pixel gap,
  // and the 18-wide diamond sits in that gap. Antialiasing is switched off afterwards so later
  // drawing on the same painter stays aliased.
  p.drawLine(centreX - 60, top + 7, centreX - 12, top + 7);
  p.drawLine(centreX + 12, top + 7, centreX + 60, top + 7);
  QPainterPath diamond;
  diamond.moveTo(centreX, top);
  diamond.lineTo(centreX + 9, top + 7);
  diamond.lineTo(centreX, top + 14);
  diamond.lineTo(centreX - 9, top + 7);
  diamond.closeSubpath();
  p.setBrush(kGold);
  p.drawPath(diamond);
  p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawMinimiseSign(QPainter& p, const QRect& r) {
  DrawHeaderCell(p, r);
  p.setPen(QPen(kGold, 2));
  // The dash sits a third of the height above the bottom. For kDashRect (608, 8, 21, 17) the
  // bottom is 24, so y = 19 and the dash spans x 613 to 623.
  const int y = r.bottom() - r.height() / 3;
  p.drawLine(r.left() + 5, y, r.right() - 5, y);
}

void DrawCloseSign(QPainter& p, const QRect& r) {
  DrawHeaderCell(p, r);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kGold, 2));
  // For kCrossRect (630, 8, 19, 17) the cross fills a 7 x 7 square at (636, 13).
  const QRect x = r.adjusted(6, 5, -6, -5);
  p.drawLine(x.topLeft(), x.bottomRight());
  p.drawLine(x.topRight(), x.bottomLeft());
  p.setRenderHint(QPainter::Antialiasing, false);
}

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {
  // Filtering the window itself catches presses on its bare background; handles are added
  // separately.
  window->installEventFilter(this);
}

// Handle events share this filter. Since they are not window_, the child test below does not apply
// to them.
void WindowDrag::AddHandle(QWidget* handle) { handle->installEventFilter(this); }

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // Only these four event types are mouse events, so the cast below matches them.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* me = static_cast<QMouseEvent*>(event);
  // Presses that children let through reach the window too; only bare
  // background counts there.
  if (watched == window_ && !dragging_ && window_->childAt(me->position().toPoint()) != nullptr)
    return false;
  // Once a drag has started, the child test above is skipped, so moves and the release over a
  // child still reach this switch.
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A further press during a drag keeps the first anchor, so the window does not jump.
      if (!dragging_) {
        dragging_ = true;
        pressGlobal_ = me->globalPosition();
        startPos_ = window_->pos();
      }
      return true;
    case QEvent::MouseMove:
      if (!dragging_) return false;
      if (me->buttons() == Qt::NoButton) {  // the release went elsewhere
        dragging_ = false;
        return false;
      }
      // Global coordinates are used because the window moves under the cursor. Example: window at
      // (100, 50), press at (300, 200), cursor now at (310, 190) moves the window to (110, 40).
      window_->move(startPos_ + (me->globalPosition() - pressGlobal_).toPoint());
      return true;
    default:  // release
      if (!dragging_) return false;
      // Releasing one button while another is still held keeps the drag going; the drag ends only
      // when no button is down.
      if (me->buttons() == Qt::NoButton) dragging_ = false;
      return true;
  }
}

void HideOnClick(QWidget* control, QWidget* window) {
  // The filter is parented to control, so it is freed along with the control.
  control->installEventFilter(new ClickHider(control, window));
}

}  // namespace qv
