/*
 * Moves chosen child widgets of a surface into a frameless tool window laid exactly over that
 * surface, so the controls keep the surface's coordinates while they sit above other top-level
 * windows. Lift re-parents them and PutBack returns them. In between, an event filter on the
 * surface, on its window and on each lifted control calls Follow, which places the window, masks
 * it to the controls that show and hides it when nothing should show. paintEvent fills the
 * controls' bare ground by drawing the surface.
 */
#include "platform/lifted_controls.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/topmost_windows.h"

namespace qv {

LiftedControls::LiftedControls(QWidget* surface)
    : QWidget(surface->window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      surface_(surface) {
  KeepOverTable(*this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("lifted"));
  surface->installEventFilter(this);
  // Moving the top-level window moves the surface on screen too. When the surface is itself the
  // window, one filter covers both.
  if (surface->window() != surface) surface->window()->installEventFilter(this);
}

LiftedControls::~LiftedControls() {
  // Returns the controls to the surface before this window, their parent, would destroy them.
  if (surface_) PutBack();
}

bool LiftedControls::Holds(const QWidget* control) const {
  return std::any_of(lifted_.begin(), lifted_.end(),
                     [control](const QPointer<QWidget>& w) { return w.data() == control; });
}

void LiftedControls::Lift(const std::vector<QWidget*>& controls) {
  if (!surface_) return;
  // In their order on the surface, so that they keep it among themselves.
  std::vector<QWidget*> order;
  for (QObject* kid : surface_->children()) {
    auto* w = qobject_cast<QWidget*>(kid);
    if (w && std::find(controls.begin(), controls.end(), w) != controls.end()) order.push_back(w);
  }
  for (QWidget* w : order) {
    const bool hidden = w->isHidden();
    const QRect place = w->geometry();
    // Re-parenting hides a widget, so its visibility and geometry are taken first. The geometry
    // stays valid because this window lies exactly over the surface.
    w->setParent(this);
    w->setGeometry(place);
    w->setVisible(!hidden);
    w->installEventFilter(this);
    lifted_.emplace_back(w);
  }
  Follow();
}

void LiftedControls::PutBack() {
  // The list is emptied before the loop, so anything reached during the re-parenting sees nothing
  // lifted.
  const std::vector<QPointer<QWidget>> lifted = std::move(lifted_);
  lifted_.clear();
  for (const QPointer<QWidget>& w : lifted) {
    // Skips controls that have been deleted or moved to another parent since they were lifted.
    if (!w || w->parentWidget() != this) continue;
    w->removeEventFilter(this);
    // With the surface gone, the controls stay in this window and are destroyed with it.
    if (!surface_) continue;
    const bool hidden = w->isHidden();
    const QRect place = w->geometry();
    // They are added last among the surface's children, so they stack above its other controls.
    w->setParent(surface_);
    w->setGeometry(place);
    w->setVisible(!hidden);
  }
  hide();
  clearMask();
}

bool LiftedControls::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
      // Follow's own show and hide send events to the lifted controls, and those events come back
      // here; reshaping_ stops that loop. The event is never consumed.
      if (!reshaping_ && Lifted()) Follow();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, e);
}

void LiftedControls::Follow() {
  if (!surface_ || !Lifted()) {
    hide();
    return;
  }
  reshaping_ = true;
  const QWidget* top = surface_->window();
  QRegion shape;
  // Example: visible controls at (10,10 80x30) and (100,10 80x30) give a mask of two rectangles,
  // and the gap between them passes its clicks to the table.
  for (const QPointer<QWidget>& w : lifted_)
    if (w && w->parentWidget() == this && !w->isHidden()) shape += w->geometry();
  const bool shows = top->isVisible() && !top->isMinimized() && !shape.isEmpty();
  if (shows) {
    setGeometry(QRect(surface_->mapToGlobal(QPoint(0, 0)), surface_->size()));
    setMask(shape);
    if (!isVisible()) {
      show();
      // Raised only when it first shows, not on every move.
      raise();
    }
  } else {
    hide();
  }
  reshaping_ = false;
}

void LiftedControls::paintEvent(QPaintEvent* e) {
  // What a control leaves bare shows the surface beneath it.
  if (!surface_) return;
  QPainter p(this);
  const QRegion dirty = e->region();
  // Coordinates here equal the surface's, so each dirty region is drawn from the same region of
  // the surface, at the same place.
  surface_->render(&p, dirty.boundingRect().topLeft(), dirty,
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

}  // namespace qv
