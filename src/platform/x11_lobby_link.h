#pragma once
// The lobby link on X11, over the xcb connection Qt already holds.
//
// Conventions shared with the lobby program:
//  - a lobby window is found by its caption: _NET_WM_NAME when the window has
//    one, WM_NAME otherwise, compared exactly;
//  - a window message is a ClientMessage, format 32, of type
//    _QORVANE_WINDOW_MESSAGE with data32 = {msg, wParam, lParam}, sent with an
//    empty event mask so that it reaches the client that created the window;
//  - restore is map + raise + _NET_ACTIVE_WINDOW, minimise is ICCCM
//    WM_CHANGE_STATE(IconicState).
// When Qt does not run on xcb the link is inert: nothing is found, every post
// fails and nothing is received.
#include <memory>

#include "platform/lobby_link.h"

class QWidget;
struct xcb_connection_t;

namespace qv {

class X11LobbyLink : public LobbyLink {
 public:
  X11LobbyLink();
  ~X11LobbyLink() override;
  X11LobbyLink(const X11LobbyLink&) = delete;
  X11LobbyLink& operator=(const X11LobbyLink&) = delete;

  WindowId FindWindow(const QString& caption) override;
  bool PostMessage(WindowId window, const WindowMessage& m) override;
  bool Restore(WindowId window) override;
  bool Minimize(WindowId window) override;
  void SetOwnWindow(WindowId window) override;
  WindowId OwnWindow() const override { return own_; }

  // The native window of a widget's top-level window (created if needed); the
  // value to give SetOwnWindow.
  static WindowId IdOf(QWidget* widget);

 private:
  class Filter;
  friend class Filter;

  xcb_connection_t* Connection();
  uint32_t Atom(const char* name);
  bool WindowExists(WindowId window);
  WindowId RootOf(WindowId window);
  bool SendToRoot(WindowId root, WindowId window, uint32_t type, uint32_t d0, uint32_t d1);
  bool RoundTrip();
  void EnsureFilter();
  bool Deliver(const void* event);

  WindowId own_ = 0;
  uint32_t messageAtom_ = 0;
  std::unique_ptr<Filter> filter_;
};

}  // namespace qv
