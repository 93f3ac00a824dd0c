#include "platform/x11_lobby_link.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/event_boundary.h"

namespace qv {

namespace {

constexpr char kMessageAtomName[] = "_QORVANE_WINDOW_MESSAGE";
constexpr uint32_t kIconicState = 3;
constexpr uint32_t kSourcePager = 2;  // _NET_ACTIVE_WINDOW: "from a pager", obeyed as is
constexpr uint32_t kRootMask =
    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;

// Replies and errors are malloc'ed by xcb.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// Takes a reply and drops any error, so that a window vanishing halfway does
// not end up as a warning in Qt's event queue.
template <typename Reply, typename Cookie, typename Fn>
XcbPtr<Reply> TakeReply(xcb_connection_t* c, Cookie cookie, Fn fn) {
  xcb_generic_error_t* err = nullptr;
  XcbPtr<Reply> reply(fn(c, cookie, &err));
  std::free(err);
  return reply;
}

XcbPtr<xcb_get_property_reply_t> TakeProperty(xcb_connection_t* c,
                                              xcb_get_property_cookie_t cookie) {
  return TakeReply<xcb_get_property_reply_t>(c, cookie, &xcb_get_property_reply);
}

// The text of a name property, or nothing when the window lacks it.
std::optional<QString> DecodeName(xcb_get_property_reply_t* r, uint32_t utf8Atom) {
  if (!r || r->type == XCB_ATOM_NONE || r->format != 8) return std::nullopt;
  const char* bytes = static_cast<const char*>(xcb_get_property_value(r));
  const int n = xcb_get_property_value_length(r);
  if (r->type == utf8Atom) return QString::fromUtf8(bytes, n);
  // STRING is Latin-1; COMPOUND_TEXT without escape sequences is too, and a
  // caption that needs escapes would not be written that way by anyone we talk to.
  return QString::fromLatin1(bytes, n);
}

bool HasProperty(xcb_connection_t* c, uint32_t window, uint32_t atom) {
  if (atom == XCB_ATOM_NONE) return false;
  auto r = TakeProperty(c, xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
  return r && r->type != XCB_ATOM_NONE;
}

bool RequestOk(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* err = xcb_request_check(c, cookie);
  std::free(err);
  return err == nullptr;
}

}  // namespace

// Sees every xcb event before Qt handles it.
class X11LobbyLink::Filter : public QAbstractNativeEventFilter {
 public:
  explicit Filter(X11LobbyLink& link) : link_(link) {}
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    return link_.Deliver(message);
  }

 private:
  X11LobbyLink& link_;
};

X11LobbyLink::X11LobbyLink() { EnsureFilter(); }

X11LobbyLink::~X11LobbyLink() {
  // The filter's own destructor unregisters it from the event dispatcher.
  filter_.reset();
}

xcb_connection_t* X11LobbyLink::Connection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return nullptr;
  xcb_connection_t* c = x11->connection();
  if (!c || xcb_connection_has_error(c)) return nullptr;
  return c;
}

uint32_t X11LobbyLink::Atom(const char* name) {
  xcb_connection_t* c = Connection();
  if (!c) return XCB_ATOM_NONE;
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  auto reply = TakeReply<xcb_intern_atom_reply_t>(c, cookie, &xcb_intern_atom_reply);
  return reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
}

void X11LobbyLink::EnsureFilter() {
  if (filter_ || !Connection()) return;
  // Interned before any event can arrive, so the filter never has to make a
  // request from inside Qt's event processing.
  messageAtom_ = Atom(kMessageAtomName);
  if (messageAtom_ == XCB_ATOM_NONE) return;
  filter_ = std::make_unique<Filter>(*this);
  QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}

void X11LobbyLink::SetOwnWindow(WindowId window) {
  own_ = window;
  EnsureFilter();
}

bool X11LobbyLink::Deliver(const void* event) {
  auto* generic = static_cast<const xcb_generic_event_t*>(event);
  if ((generic->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
  auto* cm = static_cast<const xcb_client_message_event_t*>(event);
  if (own_ == 0 || messageAtom_ == XCB_ATOM_NONE || cm->type != messageAtom_ ||
      cm->window != own_ || cm->format != 32)
    return false;
  const WindowMessage m{cm->data.data32[0], cm->data.data32[1], cm->data.data32[2]};
  // A copy, so that the handler may replace onMessage (or drop the link) safely.
  auto handler = onMessage;
  if (handler) RunAtBoundary([&] { handler(m); }, nullptr);
  return true;
}

WindowId X11LobbyLink::IdOf(QWidget* widget) {
  if (!widget) return 0;
  return static_cast<WindowId>(widget->window()->winId());
}

bool X11LobbyLink::WindowExists(WindowId window) {
  xcb_connection_t* c = Connection();
  if (!c || window == 0) return false;
  auto reply = TakeReply<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes(c, window),
                                                            &xcb_get_window_attributes_reply);
  return reply != nullptr;
}

WindowId X11LobbyLink::RootOf(WindowId window) {
  xcb_connection_t* c = Connection();
  if (!c || window == 0) return 0;
  auto reply =
      TakeReply<xcb_get_geometry_reply_t>(c, xcb_get_geometry(c, window), &xcb_get_geometry_reply);
  return reply ? reply->root : 0;
}

bool X11LobbyLink::RoundTrip() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  auto reply =
      TakeReply<xcb_get_input_focus_reply_t>(c, xcb_get_input_focus(c), &xcb_get_input_focus_reply);
  return reply != nullptr;
}

WindowId X11LobbyLink::FindWindow(const QString& caption) {
  xcb_connection_t* c = Connection();
  if (!c || caption.isEmpty()) return 0;
  const uint32_t utf8 = Atom("UTF8_STRING");
  const uint32_t netName = Atom("_NET_WM_NAME");
  // A matching name has at most as many bytes as the caption in UTF-8 (Latin-1
  // is never longer), so anything with bytes left over is not a match.
  const uint32_t longs = static_cast<uint32_t>(caption.toUtf8().size() / 4 + 1);

  // Breadth first, level by level, with all requests of a level in flight at
  // once: a desktop has hundreds of windows, and one round trip each would be
  // slow. Top-level windows (and, under a reparenting window manager, the
  // frames) come first, the topmost of each level first. The whole tree is
  // searched unless a match is a window manager's client window.
  const uint32_t wmState = Atom("WM_STATE");
  WindowId fallback = 0;
  std::vector<xcb_window_t> parents;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
    parents.push_back(it.data->root);

  while (!parents.empty()) {
    std::vector<xcb_query_tree_cookie_t> trees;
    trees.reserve(parents.size());
    for (xcb_window_t p : parents) trees.push_back(xcb_query_tree(c, p));
    std::vector<xcb_window_t> level;
    for (auto cookie : trees) {
      auto tree = TakeReply<xcb_query_tree_reply_t>(c, cookie, &xcb_query_tree_reply);
      if (!tree) continue;
      const xcb_window_t* kids = xcb_query_tree_children(tree.get());
      for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
        level.push_back(kids[i]);
    }

    struct Pending {
      xcb_get_property_cookie_t net, old;
    };
    std::vector<Pending> names;
    names.reserve(level.size());
    for (xcb_window_t w : level)
      names.push_back(
          {xcb_get_property(c, 0, w, netName, XCB_GET_PROPERTY_TYPE_ANY, 0, longs),
           xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, longs)});
    std::vector<WindowId> matches;
    for (std::size_t i = 0; i < level.size(); ++i) {
      // Every reply is taken, or xcb would keep them queued.
      auto net = TakeProperty(c, names[i].net);
      auto old = TakeProperty(c, names[i].old);
      std::optional<QString> name;
      xcb_get_property_reply_t* used = nullptr;
      if ((name = DecodeName(net.get(), utf8)))
        used = net.get();
      else if ((name = DecodeName(old.get(), utf8)))
        used = old.get();
      if (name && used->bytes_after == 0 && *name == caption) matches.push_back(level[i]);
    }
    for (WindowId w : matches) {
      // A window manager marks the clients' own windows with WM_STATE; one
      // that gave its frame the same caption must not win over the client,
      // whose creator is the one that receives the messages.
      if (HasProperty(c, w, wmState)) return w;
      if (!fallback) fallback = w;
    }
    parents = std::move(level);
  }
  // No window manager (or none that marks clients): the first match.
  return fallback;
}

bool X11LobbyLink::PostMessage(WindowId window, const WindowMessage& m) {
  xcb_connection_t* c = Connection();
  if (!c || messageAtom_ == XCB_ATOM_NONE || !WindowExists(window)) return false;
  xcb_client_message_event_t ev;
  std::memset(&ev, 0, sizeof ev);
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = messageAtom_;
  ev.data.data32[0] = m.msg;
  ev.data.data32[1] = m.wParam;
  ev.data.data32[2] = m.lParam;
  // No event mask: the event goes to the client that created the window.
  auto cookie = xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                       reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
  // Checked, so that a window gone since the look-up yields false instead of
  // an asynchronous error.
  return RequestOk(c, cookie);
}

bool X11LobbyLink::SendToRoot(WindowId root, WindowId window, uint32_t type, uint32_t d0,
                              uint32_t d1) {
  xcb_connection_t* c = Connection();
  if (!c || type == XCB_ATOM_NONE) return false;
  xcb_client_message_event_t ev;
  std::memset(&ev, 0, sizeof ev);
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = type;
  ev.data.data32[0] = d0;
  ev.data.data32[1] = d1;
  return RequestOk(
      c, xcb_send_event_checked(c, 0, root, kRootMask, reinterpret_cast<const char*>(&ev)));
}

bool X11LobbyLink::Restore(WindowId window) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const WindowId root = RootOf(window);
  if (root == 0) return false;
  const uint32_t activeAtom = Atom("_NET_ACTIVE_WINDOW");
  auto map = xcb_map_window_checked(c, window);
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  auto raise = xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  // The first check waits for the server, so the rest are answered at once.
  const bool mapped = RequestOk(c, map);
  const bool raised = RequestOk(c, raise);
  const bool activated = SendToRoot(root, window, activeAtom, kSourcePager, XCB_CURRENT_TIME);
  return mapped && raised && activated && RoundTrip();
}

bool X11LobbyLink::Minimize(WindowId window) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const WindowId root = RootOf(window);
  if (root == 0) return false;
  const uint32_t changeState = Atom("WM_CHANGE_STATE");
  return SendToRoot(root, window, changeState, kIconicState, 0) && RoundTrip();
}

}  // namespace qv
