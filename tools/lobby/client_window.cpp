/*
 * Finds and manages another process's top-level X11 window through the xcb connection that Qt
 * already has open. Every call first fetches that connection, and when the application is not
 * running on X11 each call returns 0 or false. FindWindowOfProcess walks the window tree looking
 * for _NET_WM_PID, WindowAlive and WindowViewable query a window's attributes, and AskToClose
 * sends the standard WM_DELETE_WINDOW client message. Replies are freed by a scope guard, and
 * request errors are discarded.
 */
#include "client_window.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lobby {

namespace {

// Owns one malloc'd xcb reply and frees it on scope exit. A null reply is fine, since
// free(nullptr) does nothing.
template <typename T>
struct Reply {
  T* p = nullptr;
  ~Reply() { std::free(p); }
};

// Errors (a window gone while we look) are dropped rather than left for Qt.
template <typename T, typename Cookie, typename Fn>
T* Take(xcb_connection_t* c, Cookie cookie, Fn fn) {
  xcb_generic_error_t* err = nullptr;
  // On failure the reply function returns null and sets err. err is freed either way, so callers
  // only ever test the reply for null.
  T* r = fn(c, cookie, &err);
  std::free(err);
  return r;
}

// Returns null if the application is not a QGuiApplication, the platform is not X11, or the
// connection has an error.
xcb_connection_t* Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  // only_if_exists = 1 makes the server return NONE for a name that was never interned, instead of
  // creating the atom.
  Reply<xcb_intern_atom_reply_t> r{Take<xcb_intern_atom_reply_t>(
      c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name),
      &xcb_intern_atom_reply)};
  return r.p ? r.p->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

uint32_t FindWindowOfProcess(int64_t pid, uint64_t* area) {
  xcb_connection_t* c = Connection();
  if (!c || pid <= 0) return 0;
  const xcb_atom_t pidAtom = Intern(c, "_NET_WM_PID");
  if (pidAtom == XCB_ATOM_NONE) return 0;  // nobody has ever set one

  // Whole tree: under a reparenting window manager the client's window sits
  // inside a frame. The tree is small enough to walk one window at a time.
  std::vector<xcb_window_t> todo;
  // Seeds the stack with the root window of each screen.
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
    todo.push_back(it.data->root);
  uint32_t best = 0;
  uint64_t bestArea = 0;
  // Depth-first walk using a stack; every child is pushed before its own property is checked, so
  // the descendants of non-matching windows are still searched.
  while (!todo.empty()) {
    const xcb_window_t w = todo.back();
    todo.pop_back();
    Reply<xcb_query_tree_reply_t> tree{
        Take<xcb_query_tree_reply_t>(c, xcb_query_tree(c, w), &xcb_query_tree_reply)};
    if (!tree.p) continue;
    const xcb_window_t* kids = xcb_query_tree_children(tree.p);
    const int n = xcb_query_tree_children_length(tree.p);
    for (int i = 0; i < n; ++i) {
      const xcb_window_t k = kids[i];
      todo.push_back(k);
      // Asks for one 32-bit CARDINAL item. A window without the property returns an empty value
      // and fails the length check below.
      Reply<xcb_get_property_reply_t> prop{Take<xcb_get_property_reply_t>(
          c, xcb_get_property(c, 0, k, pidAtom, XCB_ATOM_CARDINAL, 0, 1), &xcb_get_property_reply)};
      if (!prop.p || prop.p->format != 32 || xcb_get_property_value_length(prop.p) < 4) continue;
      uint32_t owner;
      std::memcpy(&owner, xcb_get_property_value(prop.p), 4);
      if (owner != static_cast<uint64_t>(pid)) continue;
      Reply<xcb_get_window_attributes_reply_t> attrs{Take<xcb_get_window_attributes_reply_t>(
          c, xcb_get_window_attributes(c, k), &xcb_get_window_attributes_reply)};
      // Only windows whose map state is viewable can match, so unmapped windows are skipped.
      if (!attrs.p || attrs.p->map_state != XCB_MAP_STATE_VIEWABLE) continue;
      Reply<xcb_get_geometry_reply_t> geo{
          Take<xcb_get_geometry_reply_t>(c, xcb_get_geometry(c, k), &xcb_get_geometry_reply)};
      if (!geo.p) continue;
      // Widened before multiplying so that, for example, 65535 × 65535 cannot overflow an int.
      const uint64_t area = uint64_t{geo.p->width} * geo.p->height;
      // The first match is taken even if its area is 0. After that only a strictly larger area
      // replaces it, so on a tie the earlier window wins.
      if (!best || area > bestArea) {
        best = k;
        bestArea = area;
      }
    }
  }
  // If nothing matched, 0 is written to *area and 0 is returned.
  if (area) *area = bestArea;
  return best;
}

bool WindowAlive(uint32_t window) {
  xcb_connection_t* c = Connection();
  if (!c || window == 0) return false;
  Reply<xcb_get_window_attributes_reply_t> attrs{Take<xcb_get_window_attributes_reply_t>(
      c, xcb_get_window_attributes(c, window), &xcb_get_window_attributes_reply)};
  // A successful attribute reply is the only test of whether the window still exists.
  return attrs.p != nullptr;
}

bool WindowViewable(uint32_t window) {
  xcb_connection_t* c = Connection();
  if (!c || window == 0) return false;
  Reply<xcb_get_window_attributes_reply_t> attrs{Take<xcb_get_window_attributes_reply_t>(
      c, xcb_get_window_attributes(c, window), &xcb_get_window_attributes_reply)};
  return attrs.p && attrs.p->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool AskToClose(uint32_t window) {
  xcb_connection_t* c = Connection();
  if (!c || window == 0) return false;
  const xcb_atom_t protocols = Intern(c, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = Intern(c, "WM_DELETE_WINDOW");
  if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) return false;
  xcb_client_message_event_t ev;
  std::memset(&ev, 0, sizeof ev);
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = protocols;
  ev.data.data32[0] = deleteWindow;
  ev.data.data32[1] = XCB_CURRENT_TIME;
  xcb_generic_error_t* err =
      xcb_request_check(c, xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                  reinterpret_cast<const char*>(&ev)));
  std::free(err);
  // True means only that the server accepted the send. xcb_request_check waits for that answer,
  // but whether the window closes is up to its client.
  return err == nullptr;
}

}  // namespace lobby
