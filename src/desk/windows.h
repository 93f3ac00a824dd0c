#pragma once
// The secondary windows of the table: loaded (created) on first use, unloaded
// on request. The app wires their buttons when they load.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace qv {

class ExitForm;
class OtherExitForm;

class Windows {
 public:
  Windows();
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  ExitForm& frmExit();
  OtherExitForm& frmOtherExit();
  bool ExitLoaded() const { return exit_ != nullptr; }
  bool OtherExitLoaded() const { return otherExit_ != nullptr; }
  void UnloadExit();
  void UnloadOtherExit();
  // Run once as each window loads.
  std::function<void(ExitForm&)> onExitLoaded;
  std::function<void(OtherExitForm&)> onOtherExitLoaded;

  // Unloads a window: hidden at once, deleted by the event loop once its own
  // handler has returned, and by DeleteUnloaded at the latest.
  template <typename W>
  void Unload(std::unique_ptr<W>& w) {
    if (!w) return;
    if constexpr (std::is_base_of_v<QWidget, W>) w->hide();
    std::erase_if(unloaded_, [](const QPointer<QObject>& p) { return p.isNull(); });
    unloaded_.emplace_back(w.get());
    w.release()->deleteLater();
  }
  // Deletes the unloaded windows now, in the order they were unloaded; for
  // the program's end, where no handler of theirs is running.
  void DeleteUnloaded();
  // Deletes the loaded and the unloaded windows now: they hold timers and the
  // parts of the client, so they go before those do.
  void DeleteAll();

 private:
  std::vector<QPointer<QObject>> unloaded_;
  std::unique_ptr<ExitForm> exit_;
  std::unique_ptr<OtherExitForm> otherExit_;
};

}  // namespace qv
