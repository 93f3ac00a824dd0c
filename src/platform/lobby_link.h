#pragma once
// The link with the lobby program's window: find it by caption, post it window
// messages, restore or minimise it, and receive the messages it posts to the
// client's own main window.
#include <QString>
#include <cstdint>
#include <functional>

namespace qv {

using WindowId = uint32_t;  // 0 = no window

struct WindowMessage {
  uint32_t msg = 0;
  uint32_t wParam = 0;
  uint32_t lParam = 0;
};

class LobbyLink {
 public:
  virtual ~LobbyLink() = default;
  // The top-level window whose caption equals the text, or 0.
  virtual WindowId FindWindow(const QString& caption) = 0;
  // Posts a message; false when the window does not exist.
  virtual bool PostMessage(WindowId window, const WindowMessage& m) = 0;
  // Restore and minimise; return once the request has reached the display.
  virtual bool Restore(WindowId window) = 0;
  virtual bool Minimize(WindowId window) = 0;
  // The window that receives the lobby's messages (the main window).
  virtual void SetOwnWindow(WindowId window) = 0;
  virtual WindowId OwnWindow() const = 0;

  // Messages that reached the own window.
  std::function<void(const WindowMessage&)> onMessage;
};

}  // namespace qv
