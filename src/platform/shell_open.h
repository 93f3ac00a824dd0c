#pragma once
// Opens an address in the desktop's browser. Tests replace it by a recorder.
#include <QObject>
#include <QUrl>
#include <functional>

namespace qv {

class ShellOpen {
 public:
  virtual ~ShellOpen() = default;
  // Hands the address on. `failed` runs once when nothing took it: at once
  // when there is no way to open an address, or later, from the event loop,
  // when the opener gives up.
  virtual void Open(const QUrl& url, std::function<void()> failed) = 0;
};

// Whether the desktop has a way to open an address: $BROWSER,
// $DEFAULT_BROWSER or xdg-open on the PATH.
bool BrowserAvailable();

// Runs the opener (xdg-open, else the browser the environment names) on the
// address and watches its exit status: xdg-open exits non-zero when it finds
// no browser, which is otherwise a click that does nothing.
class DesktopShellOpen : public ShellOpen {
 public:
  DesktopShellOpen() = default;
  DesktopShellOpen(const DesktopShellOpen&) = delete;
  DesktopShellOpen& operator=(const DesktopShellOpen&) = delete;
  // Openers still running are let go unheard: their callers may be gone.
  ~DesktopShellOpen() override;
  void Open(const QUrl& url, std::function<void()> failed) override;
  // Openers started whose end has not been heard yet.
  int OpenersRunning() const { return running_count_; }

 private:
  QObject running_;  // parent of the opener processes still running
  int running_count_ = 0;
};

}  // namespace qv
