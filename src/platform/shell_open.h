#pragma once
// Opens an address in the desktop's browser. Tests replace it by a recorder.
#include <QUrl>

namespace qv {

class ShellOpen {
 public:
  virtual ~ShellOpen() = default;
  // False when nothing could open it.
  virtual bool Open(const QUrl& url) = 0;
};

// Whether the desktop has a way to open an address: $BROWSER,
// $DEFAULT_BROWSER or xdg-open on the PATH.
bool BrowserAvailable();

class DesktopShellOpen : public ShellOpen {
 public:
  bool Open(const QUrl& url) override;
};

}  // namespace qv
