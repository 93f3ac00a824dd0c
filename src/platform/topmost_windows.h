#pragma once
// The stacking of the program's windows, kept also where no window manager
// keeps it, as on a bare X display. From the bottom up:
//  1. the table and the windows left open over it (the settlement window);
//  2. windows kept over the table (KeepOverTable): controls of the table
//     that must not lie under a window left open over it;
//  3. windows that ask or tell the player something (MarkAsking) and modal
//     windows (the message boxes);
//  4. windows marked to stay on top (Qt::WindowStaysOnTopHint).
// Whenever a window of the program is shown or raised, the windows of the
// layers above its own that show are raised after it, layer by layer, each
// layer in the order its windows were last shown or raised themselves. So a
// notice shown on top is not covered by a window that opens later, and a
// window kept over the table is not covered by a window left open over it.
//
// Only the windows on top carry a hint the window manager sees: the others
// reach no further than the table's own windows do, and other programs'
// windows may cover them as they cover the table.
#include <QObject>
#include <QPointer>
#include <array>
#include <vector>

class QWidget;

namespace qv {

// Marks a window to stay above the table and the windows open over it, but
// under the windows that ask the player something and those on top.
void KeepOverTable(QWidget& window);
// Marks a window that asks or tells the player something: no window kept
// over the table covers it.
void MarkAsking(QWidget& window);

class TopmostWindows : public QObject {
 public:
  // Watches every window of the application from now on.
  TopmostWindows();
  ~TopmostWindows() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum Layer { kTable, kOverTable, kAsking, kOnTop, kLayers };
  static Layer LayerOf(const QWidget& w);
  bool ShowsAbove(Layer layer) const;
  void Restack();
  // The windows of each layer above the table, lowest first.
  std::array<std::vector<QPointer<QWidget>>, kLayers> order_;
  bool pending_ = false;
  bool restacking_ = false;
};

}  // namespace qv
