#pragma once
// Test doubles of the platform services, and a fixture that builds a Client
// on them.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client.h"
#include "desk/main_form.h"
#include "platform/dialogs.h"
#include "platform/ender.h"
#include "platform/http_get.h"
#include "platform/lobby_link.h"
#include "platform/page_host.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/shell_open.h"
#include "platform/socket.h"
#include "platform/web_pane.h"
#include "support/fake_clock.h"
#include "support/scripted_props_plugin.h"

namespace qv::test {

class FakeLobby : public LobbyLink {
 public:
  struct Posted {
    WindowId window;
    WindowMessage m;
  };
  QMap<QString, WindowId> windows;  // caption -> id
  std::vector<Posted> posted;
  std::vector<WindowId> restored, minimized;
  WindowId own = 0;

  WindowId AddWindow(const QString& caption) {
    const WindowId id = 100 + static_cast<WindowId>(windows.size());
    windows[caption] = id;
    return id;
  }
  WindowId FindWindow(const QString& caption) override { return windows.value(caption, 0); }
  bool Exists(WindowId w) const {
    for (auto id : windows)
      if (id == w) return true;
    return w != 0 && w == own;
  }
  bool PostMessage(WindowId w, const WindowMessage& m) override {
    if (!Exists(w)) return false;
    posted.push_back({w, m});
    return true;
  }
  bool Restore(WindowId w) override {
    if (!Exists(w)) return false;
    restored.push_back(w);
    return true;
  }
  bool Minimize(WindowId w) override {
    if (!Exists(w)) return false;
    minimized.push_back(w);
    return true;
  }
  void SetOwnWindow(WindowId w) override { own = w; }
  WindowId OwnWindow() const override { return own; }
  // The lobby posts a message to the client's main window.
  void Deliver(uint32_t msg, uint32_t wp = 0, uint32_t lp = 0) {
    if (onMessage) onMessage(WindowMessage{msg, wp, lp});
  }
  std::vector<uint32_t> PostedNumbers() const {
    std::vector<uint32_t> out;
    for (auto& p : posted) out.push_back(p.m.msg);
    return out;
  }
};

class FakeDialogs : public Dialogs {
 public:
  struct Shown {
    QString text, title;
    int style;
  };
  std::vector<Shown> shown;
  std::deque<int> answers;  // next results; vbOK when empty
  int MsgBox(const QString& text, const QString& title, int style) override {
    shown.push_back({text, title, style});
    if (answers.empty()) return vbOK;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
};

class FakeEnder : public Ender {
 public:
  bool ended = false;
  std::string reason;
  EndStatus status = EndStatus::Normal;
  std::function<void()> onEnd;  // runs as the program would end
  void End(const std::string& why, EndStatus how) override {
    ended = true;
    reason = why;
    status = how;
    if (onEnd) onEnd();
  }
};

// An in-memory socket: tests push arrivals and read what was sent.
class FakeSocket : public Socket {
 public:
  int state = sckClosed;
  QString host;
  int port = 0;
  QByteArray pending;
  std::vector<QByteArray> sent;
  int connects = 0;
  int closes = 0;
  bool connectsAtOnce = false;  // Connect() reaches the connected state immediately

  void SetRemote(const QString& h, int p) override {
    host = h;
    port = p;
  }
  QString RemoteHost() const override { return host; }
  int RemotePort() const override { return port; }
  void Connect() override {
    ++connects;
    state = connectsAtOnce ? sckConnected : sckConnecting;
  }
  void Close() override {
    ++closes;
    state = sckClosed;
  }
  int State() const override { return state; }
  void SendData(const QByteArray& b) override {
    if (state == sckConnected) sent.push_back(b);
  }
  QByteArray GetData(qint64 maxBytes) override {
    const qint64 n = std::clamp<qint64>(maxBytes, 0, pending.size());
    QByteArray out = pending.left(n);
    pending.remove(0, n);
    return out;
  }
  qint64 BytesWaiting() const override { return pending.size(); }
  // Bytes arrive and the data-arrival event fires.
  void Arrive(const QByteArray& bytes) {
    pending += bytes;
    if (onDataArrival) onDataArrival(static_cast<int>(pending.size()));
  }
  void PeerCloses() {
    state = sckClosing;
    if (onClose) onClose();
  }
};

class FakeScreen : public Screen {
 public:
  QSize size{1280, 1024};
  bool iconifies = true;  // false: a display without a window manager
  QSize PixelSize() override { return size; }
  bool CanIconify() override { return iconifies; }
};

class FakeInstance : public SingleInstance {
 public:
  bool another = false;
  bool AnotherRunning() override { return another; }
};

// Random numbers from a script; 0 once it runs out.
class FakeRandom : public Random {
 public:
  std::deque<double> values;
  double seededWith = -1;
  void Randomize(double seed) override { seededWith = seed; }
  double Rnd() override {
    if (values.empty()) return 0.0;
    const double v = values.front();
    values.pop_front();
    return v;
  }
};

// Records the addresses the client opens in the browser.
class FakeShellOpen : public ShellOpen {
 public:
  std::vector<QUrl> opened;
  bool refuses = false;  // as a desktop without a browser
  void Open(const QUrl& url, std::function<void()> failed) override {
    opened.push_back(url);
    if (refuses) failed();
  }
};

// HTTP GETs that a test answers: each Get is recorded and waits for Reply.
class FakeHttpGet : public HttpGet {
 public:
  struct Request {
    QUrl url;
    qint64 maxBytes = 0;
  };
  std::vector<Request> requests;
  int aborts = 0;
  void Get(const QUrl& url, qint64 maxBytes, Sink sink) override {
    requests.push_back({url, maxBytes});
    sink_ = std::move(sink);
    running_ = true;
  }
  void Abort() override {
    if (running_) ++aborts;
    running_ = false;
    sink_ = {};
  }
  bool Running() const override { return running_; }
  // Answers the running request: the body in one piece (a refused piece
  // fails it), then the end.
  void Reply(int status, const QByteArray& body) {
    if (!running_) return;
    Sink sink = std::move(sink_);
    running_ = false;
    bool ok = status == 200;
    if (ok && !body.isEmpty() && sink.onData) ok = sink.onData(QByteArrayView(body));
    if (sink.onDone) sink.onDone(status, ok, ok ? QString() : QStringLiteral("failed"));
  }
  // Ends the running request without a response.
  void Fail(const QString& why) {
    if (!running_) return;
    Sink sink = std::move(sink_);
    running_ = false;
    if (sink.onDone) sink.onDone(0, false, why);
  }

 private:
  Sink sink_;
  bool running_ = false;
};

// Pages that a test loads: every pane gets a host on its first page, which
// records the addresses opened; the test ends each load with Loaded or Failed.
class FakePageHosts : public PageHosts {
 public:
  struct Page : PageHost {
    WebPane* pane = nullptr;
    std::vector<QString> opened;
    void Open(const QString& url) override { opened.push_back(url); }
  };
  std::vector<Page*> pages;  // in the order the panes got them

  std::unique_ptr<PageHost> Attach(WebPane& pane) override {
    auto page = std::make_unique<Page>();
    page->pane = &pane;
    pages.push_back(page.get());
    return page;
  }
  // The addresses opened in the pane, none before its first page.
  std::vector<QString> Opened(const WebPane* pane) const {
    for (const Page* p : pages)
      if (p->pane == pane) return p->opened;
    return {};
  }
  // The pane's page ends its load: as the engine reports it.
  static void Loaded(WebPane* pane) { pane->PageLoaded(); }
  static void Failed(WebPane* pane) { pane->PageFailed(); }
};

// A Client on fake services.
struct ClientFixture {
  FakeClock clock;
  FakeSocket socket;
  FakeLobby lobby;
  FakeDialogs dialogs;
  FakeEnder ender;
  FakeScreen screen;
  FakeInstance instance;
  FakeRandom random;
  FakeShellOpen shell;
  FakeHttpGet http;
  FakePageHosts pages;
  ScriptedPropsLoader props;  // started by a user info allowing the plug-in
  std::unique_ptr<Client> client;

  QTemporaryDir appDir;

  ClientFixture() {
    Services svc{&clock,  &socket,   &lobby,  &dialogs,     &ender,
                 &screen, &instance, &random, appDir.path()};
    svc.shell = &shell;
    svc.http = &http;
    svc.props = &props;
    client = std::make_unique<Client>(svc);
    client->mainForm->WebBrowser1->SetHosts(&pages);
    client->mainForm->WebBrowser2->SetHosts(&pages);
  }
  Client& c() { return *client; }
  Session& s() { return client->session; }
  GameState& g() { return client->game; }
};

}  // namespace qv::test
