/*
 * Makes a widget's native window transient for the table's window: once per widget, and again at
 * each show.
 */
#include "platform/owned_window.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWindow>

namespace qv {

namespace {

void SetOwner(QWidget& w, QWidget& table) {
  // Creates the table's native window if it has none yet, so that windowHandle() has a window to
  // point at.
  table.winId();
  if (QWindow* own = w.windowHandle()) own->setTransientParent(table.windowHandle());
}

// Sets the owner on every show: the native window can be remade between shows.
class OwnerOnShow : public QObject {
 public:
  OwnerOnShow(QWidget& w, QWidget& table) : QObject(&w), table_(&table) {
    w.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && table_) SetOwner(*static_cast<QWidget*>(watched), *table_);
    // Returns false, so the show goes on unchanged.
    return false;
  }

 private:
  QPointer<QWidget> table_;
};

}  // namespace

void OwnByTable(QWidget& w, QWidget& table) {
  static const char kOwned[] = "qvOwnedByTable";
  // The property keeps a second call from adding a second filter.
  if (w.property(kOwned).toBool()) return;
  w.setProperty(kOwned, true);
  new OwnerOnShow(w, table);
  if (w.isVisible()) SetOwner(w, table);
}

}  // namespace qv
