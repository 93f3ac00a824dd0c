#include "interaction/chord_watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "interaction/input_router.h"

namespace qv {

namespace {
constexpr int kAlt = 18, kEsc = 27;

// A press a control leaves unused goes on to its parents: only the control
// that holds the focus (or a window with no focused control) pressed it.
bool FirstReceiver(const QWidget& w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus == &w : w.isWindow();
}
}  // namespace

ChordWatch::ChordWatch(QWidget& window, std::function<bool(const QObject*)> isTable,
                       std::function<bool(int key)> complete)
    : window_(window), isTable_(std::move(isTable)), complete_(std::move(complete)) {
  qApp->installEventFilter(this);
}

ChordWatch::~ChordWatch() {
  if (qApp) qApp->removeEventFilter(this);
}

bool ChordWatch::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
  const auto& w = *static_cast<QWidget*>(o);
  if (!FirstReceiver(w)) return false;
  const int key = KeyCodeOf(*static_cast<QKeyEvent*>(e));
  // Esc neither arms nor breaks the chord, as on the table.
  if (key == kEsc) return false;
  if (isTable_(o)) {
    tableAlt_ = key == kAlt;
    return false;
  }
  // An Alt held down repeats where the focus went: the chord stays armed.
  if (!tableAlt_ || key == kAlt) return false;
  tableAlt_ = false;
  return w.window() == &window_ && complete_(key);
}

}  // namespace qv
