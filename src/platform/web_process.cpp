#include "platform/web_process.h"

#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/web_pane.h"

namespace qv {

// A pane's page in the program: placed with the pane's first page, follows
// the pane's size.
class WebProcess::Page : public QObject, public PageHost {
 public:
  Page(WebProcess& owner, WebPane& pane, int id) : owner_(owner), pane_(pane), id_(id) {
    pane_.installEventFilter(this);
  }
  ~Page() override { owner_.pages_.erase(id_); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  void Open(const QString& url) override {
    if (!owner_.Start()) {
      pane_.PageFailed();
      return;
    }
    if (!placed_) {
      // The pane needs a window of its own for the page to sit in.
      const WId window = pane_.winId();
      owner_.Send("pane " + QByteArray::number(id_) + ' ' + QByteArray::number(window) + ' ' +
                  Size());
      placed_ = true;
    }
    owner_.Send("open " + QByteArray::number(id_) + ' ' +
                QUrl(url, QUrl::StrictMode).toEncoded(QUrl::FullyEncoded));
  }

  void Report(const QByteArray& what) {
    if (what == "loaded")
      pane_.PageLoaded();
    else if (what == "failed")
      pane_.PageFailed();
  }
  // The program ended: its view went with it.
  void Lost() { placed_ = false; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &pane_ && e->type() == QEvent::Resize && placed_)
      owner_.Send("size " + QByteArray::number(id_) + ' ' + Size());
    return false;
  }

 private:
  QByteArray Size() const {
    return QByteArray::number(pane_.width()) + ' ' + QByteArray::number(pane_.height());
  }

  WebProcess& owner_;
  WebPane& pane_;
  const int id_;
  bool placed_ = false;
};

WebProcess::WebProcess(QString program) : program_(std::move(program)) {}

WebProcess::~WebProcess() {
  if (!process_) return;
  process_->disconnect(this);
  // Closing its input ends the program; it gets a moment before it is killed.
  process_->closeWriteChannel();
  if (!process_->waitForFinished(1000)) {
    process_->kill();
    process_->waitForFinished(1000);
  }
}

std::unique_ptr<PageHost> WebProcess::Attach(WebPane& pane) {
  if (!QFileInfo(program_).isExecutable()) return nullptr;
  const int id = nextId_++;
  auto page = std::make_unique<Page>(*this, pane, id);
  pages_[id] = page.get();
  return page;
}

bool WebProcess::Running() const { return process_ && process_->state() != QProcess::NotRunning; }

bool WebProcess::Start() {
  if (Running()) return true;
  delete process_;
  pending_.clear();
  process_ = new QProcess(this);
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  connect(process_, &QProcess::readyReadStandardOutput, this, &WebProcess::Read);
  connect(process_, &QProcess::finished, this, &WebProcess::Ended);
  process_->start(program_, {});
  return process_->waitForStarted(5000);
}

void WebProcess::Send(const QByteArray& line) {
  if (Running()) process_->write(line + '\n');
}

void WebProcess::Read() {
  pending_ += process_->readAllStandardOutput();
  for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
    const QList<QByteArray> w = pending_.left(end).simplified().split(' ');
    pending_.remove(0, end + 1);
    bool ok = false;
    const int id = w.size() == 2 ? w[1].toInt(&ok) : 0;
    // A pane may go, its page's answers still on their way.
    if (const auto it = pages_.find(id); ok && it != pages_.end()) it->second->Report(w[0]);
  }
  if (pending_.size() > 4096) pending_.clear();
}

void WebProcess::Ended() {
  for (auto& kv : pages_) kv.second->Lost();
}

}  // namespace qv
