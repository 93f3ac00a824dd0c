// qorvane-web: the page program of the client's web panes. The client starts
// it with its first page and keeps it; each pane's page is a view of its own,
// placed inside the pane's native window, so the client itself never loads the
// browser engine and its GL stack.
//
// Commands on stdin, one a line, a pane named by a number the client chose:
//   pane ID WINID W H   a view inside the native window WINID, W x H pixels
//   size ID W H         the pane's new size
//   open ID URL         open the percent-encoded http or https address
// Answers on stdout: "loaded ID" and "failed ID" as each load ends.
// The program ends when stdin closes: the client is gone.
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QSocketNotifier>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>
#include <map>

#include "platform/web_address.h"
#include "platform/web_engine_view.h"

namespace {

void Answer(const char* what, int id) {
  std::printf("%s %d\n", what, id);
  std::fflush(stdout);
}

// Keeps a view's window inside the pane's window: the engine gives the view a
// new native window when it sets up its GL surface, which starts out as a
// window of its own.
class PaneKeeper : public QObject {
 public:
  // pane is kept for the program's run: the view's window is its child.
  PaneKeeper(QWindow* pane, QWidget* view) : QObject(view), pane_(pane), view_(view) {}
  void Place() {
    QWindow* own = view_->windowHandle();
    if (!own || own->parent() == pane_) return;
    own->setParent(pane_);
    own->setPosition(0, 0);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WinIdChange)
      Place();
    else if (e->type() == QEvent::Show)
      QMetaObject::invokeMethod(this, &PaneKeeper::Place, Qt::QueuedConnection);
    return false;
  }

 private:
  QWindow* pane_;
  QWidget* view_;
};

class Host {
 public:
  Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  // The engine wants its views gone before the application.
  ~Host() {
    for (auto& kv : views_) delete kv.second;
  }

  void Command(const QByteArray& line) {
    const QList<QByteArray> w = line.simplified().split(' ');
    if (w.size() < 2) return;
    bool ok = false;
    const int id = w[1].toInt(&ok);
    if (!ok) return;
    if (w[0] == "pane" && w.size() == 5) {
      Pane(id, w[2].toULongLong(), Side(w[3]), Side(w[4]));
    } else if (w[0] == "size" && w.size() == 4) {
      if (QWebEngineView* v = Find(id)) v->resize(Side(w[2]), Side(w[3]));
    } else if (w[0] == "open" && w.size() == 3) {
      const QUrl url = QUrl::fromEncoded(w[2], QUrl::StrictMode);
      QWebEngineView* v = Find(id);
      if (v && qv::IsWebAddress(url.toString(QUrl::FullyEncoded))) v->setUrl(url);
    }
  }

 private:
  static int Side(const QByteArray& n) { return qBound(1, n.toInt(), 8192); }

  QWebEngineView* Find(int id) const {
    const auto it = views_.find(id);
    return it == views_.end() ? nullptr : it->second;
  }

  void Pane(int id, WId window, int w, int h) {
    if (Find(id) || window == 0) return;
    QWebEngineView* v =
        qv::NewGuardedView([id] { Answer("loaded", id); }, [id] { Answer("failed", id); });
    v->setWindowFlag(Qt::FramelessWindowHint);
    v->setGeometry(0, 0, w, h);
    v->winId();
    // On a platform without foreign windows the view stays a window of its own.
    if (QWindow* pane = QWindow::fromWinId(window)) {
      auto* keeper = new PaneKeeper(pane, v);
      v->installEventFilter(keeper);
      keeper->Place();
    }
    v->show();
    views_[id] = v;
  }

  std::map<int, QWebEngineView*> views_;
};

}  // namespace

int main(int argc, char** argv) {
  // The engine shares its GL contexts; set before the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  Host host;
  QByteArray pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buf[4096];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      input.setEnabled(false);
      // Not quit(): a view placed in the client's window, which has gone with
      // the client, refuses to close and would keep the program running.
      QCoreApplication::exit(0);
      return;
    }
    pending.append(buf, n);
    for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
      host.Command(pending.left(end));
      pending.remove(0, end + 1);
    }
    // A line longer than any command the client sends is dropped.
    if (pending.size() > 64 * 1024) pending.clear();
  });
  return QApplication::exec();
}
