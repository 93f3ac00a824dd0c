// x11probe: the client side of the end-to-end lobby link test, and a few
// X11 helpers the test needs to see what the link did.
//
//   x11probe listen [CAPTION]          window that prints "got 0x<msg> <wp> <lp>"
//   x11probe post CAPTION MSG [WP LP]  find by caption, post
//   x11probe gone                      post, restore and minimise on a window
//                                      that no longer exists; all must fail
//   x11probe restore|minimize CAPTION
//   x11probe unmap CAPTION             unmap behind the owner's back
//   x11probe state CAPTION             "state <viewable|unmapped|unviewable> <topmost|below>"
//   x11probe watchroot                 stands in for a window manager: prints
//                                      "root <atom> <window> <d0>" for client
//                                      messages sent to the root window
//   x11probe clipboard                 "clipboard <text>": the clipboard's text,
//                                      asked of whichever program owns it
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/lobby_messages.h"
#include "platform/x11_lobby_link.h"

namespace {

void Say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString Hex(uint32_t n) { return QStringLiteral("0x") + QString::number(n, 16); }

bool Number(const QString& text, uint32_t* out) {
  bool ok = false;
  const uint v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                     ? text.mid(2).toUInt(&ok, 16)
                     : text.toUInt(&ok, 10);
  if (ok) *out = v;
  return ok;
}

xcb_connection_t* Conn() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

void RoundTrip(xcb_connection_t* c) {
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Prints "ready" once the window is on screen, i.e. others can find it.
class ExposeWatch : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWindow*>(o);
    if (e->type() == QEvent::Expose && !said_ && w->isExposed()) {
      said_ = true;
      Say(QStringLiteral("ready"));
    }
    return false;
  }

 private:
  bool said_ = false;
};

int Listen(QApplication& app, const QString& caption) {
  QWidget window;
  window.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel(QStringLiteral("waiting for messages"));
  layout->addWidget(label);
  window.resize(260, 120);

  qv::X11LobbyLink link;
  link.onMessage = [label](const qv::WindowMessage& m) {
    const QString line = QStringLiteral("got %1 %2 %3").arg(Hex(m.msg)).arg(m.wParam).arg(m.lParam);
    label->setText(line);
    Say(line);
  };
  link.SetOwnWindow(qv::X11LobbyLink::IdOf(&window));
  ExposeWatch watch;
  window.windowHandle()->installEventFilter(&watch);
  window.show();
  return app.exec();
}

// Client messages on the root window, as a window manager would get them.
class RootWatch : public QAbstractNativeEventFilter {
 public:
  explicit RootWatch(xcb_connection_t* c)
      : active_(Intern(c, "_NET_ACTIVE_WINDOW")), change_(Intern(c, "WM_CHANGE_STATE")) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    if ((ev->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
    auto* cm = static_cast<xcb_client_message_event_t*>(message);
    const char* name = cm->type == active_   ? "_NET_ACTIVE_WINDOW"
                       : cm->type == change_ ? "WM_CHANGE_STATE"
                                             : nullptr;
    if (!name) return false;
    Say(QStringLiteral("root %1 %2 %3")
            .arg(QLatin1String(name))
            .arg(cm->window)
            .arg(cm->data.data32[0]));
    return true;
  }

 private:
  xcb_atom_t active_, change_;
};

int WatchRoot(QApplication& app) {
  xcb_connection_t* c = Conn();
  if (!c) return 2;
  RootWatch watch(c);
  app.installNativeEventFilter(&watch);
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
    const xcb_window_t root = it.data->root;
    // Added to whatever Qt already selected on the root, not replacing it.
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
    const uint32_t mask = (a ? a->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(a);
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  }
  RoundTrip(c);
  Say(QStringLiteral("ready"));
  return app.exec();
}

int State(xcb_connection_t* c, uint32_t w) {
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
  if (!a || !t) {
    std::free(a);
    std::free(t);
    Say(QStringLiteral("state gone"));
    return 1;
  }
  const char* map = a->map_state == XCB_MAP_STATE_VIEWABLE   ? "viewable"
                    : a->map_state == XCB_MAP_STATE_UNMAPPED ? "unmapped"
                                                             : "unviewable";
  std::free(a);
  // Topmost: no viewable sibling above it (children come bottom to top).
  xcb_query_tree_reply_t* p = xcb_query_tree_reply(c, xcb_query_tree(c, t->parent), nullptr);
  std::free(t);
  bool topmost = true;
  if (p) {
    const xcb_window_t* kids = xcb_query_tree_children(p);
    const int n = xcb_query_tree_children_length(p);
    int i = 0;
    while (i < n && kids[i] != w) ++i;
    for (++i; i < n; ++i) {
      xcb_get_window_attributes_reply_t* s =
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr);
      if (s && s->map_state == XCB_MAP_STATE_VIEWABLE) topmost = false;
      std::free(s);
    }
    std::free(p);
  }
  Say(QStringLiteral("state %1 %2")
          .arg(QLatin1String(map), QLatin1String(topmost ? "topmost" : "below")));
  return 0;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: x11probe listen [CAPTION] | post CAPTION MSG [WP LP] | gone |\n"
      "       restore CAPTION | minimize CAPTION | unmap CAPTION | state CAPTION | watchroot |\n"
      "       clipboard\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList a = app.arguments().mid(1);
  if (a.isEmpty()) return Usage();
  const QString& mode = a[0];
  if (mode == QLatin1String("listen")) return Listen(app, a.value(1, QStringLiteral("x11probe")));
  if (mode == QLatin1String("watchroot")) return WatchRoot(app);
  if (mode == QLatin1String("clipboard")) {
    // One line: a copied line of text has no line break to split on.
    Say(QStringLiteral("clipboard ") + QApplication::clipboard()->text());
    return 0;
  }

  qv::X11LobbyLink link;
  if (mode == QLatin1String("gone")) {
    // An id of our own that certainly existed and is certainly gone now.
    xcb_connection_t* c = Conn();
    if (!c) return 2;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_destroy_window(c, w);
    RoundTrip(c);
    const bool post = link.PostMessage(w, {qv::kLobbyNewHand, 0, 0});
    const bool restore = link.Restore(w);
    const bool minimize = link.Minimize(w);
    auto word = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    Say(QStringLiteral("gone post=%1 restore=%2 minimize=%3")
            .arg(word(post), word(restore), word(minimize)));
    return post || restore || minimize ? 1 : 0;
  }
  if (a.size() < 2) return Usage();
  const uint32_t w = link.FindWindow(a[1]);
  if (!w) {
    Say(QStringLiteral("notfound"));
    return 1;
  }
  Say(QStringLiteral("found %1").arg(w));
  bool ok = false;
  if (mode == QLatin1String("post")) {
    qv::WindowMessage m;
    if ((a.size() != 3 && a.size() != 5) || !Number(a[2], &m.msg) ||
        (a.size() == 5 && (!Number(a[3], &m.wParam) || !Number(a[4], &m.lParam))))
      return Usage();
    ok = link.PostMessage(w, m);
  } else if (mode == QLatin1String("restore")) {
    ok = link.Restore(w);
  } else if (mode == QLatin1String("minimize")) {
    ok = link.Minimize(w);
  } else if (mode == QLatin1String("unmap")) {
    xcb_connection_t* c = Conn();
    xcb_unmap_window(c, w);
    RoundTrip(c);
    ok = true;
  } else if (mode == QLatin1String("state")) {
    return State(Conn(), w);
  } else {
    return Usage();
  }
  Say(ok ? QStringLiteral("done") : QStringLiteral("failed"));
  return ok ? 0 : 1;
}
