#include "interaction/chord_watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "interaction/input_router.h"

namespace qv {

ChordWatch::ChordWatch(QWidget& window, std::function<bool(const QObject*)> feedsItself,
                       std::function<bool(int key)> feed)
    : window_(window), feedsItself_(std::move(feedsItself)), feed_(std::move(feed)) {
  qApp->installEventFilter(this);
}

ChordWatch::~ChordWatch() {
  if (qApp) qApp->removeEventFilter(this);
}

bool ChordWatch::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
  const auto* w = static_cast<QWidget*>(o);
  // A press a control passes up reaches its parents too; feeding it again
  // changes nothing, as the chord's halves only ever arm or reset.
  if (w->window() != &window_ || (feedsItself_ && feedsItself_(o))) return false;
  return feed_(KeyCodeOf(*static_cast<QKeyEvent*>(e)));
}

}  // namespace qv
