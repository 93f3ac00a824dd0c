/*
 * Loads the network module from the program's directory at the first request, looks up its two
 * factory functions and hands out the objects they make. LazyHttpGet puts this off until its first
 * Get. When the module is missing, it turns each transfer into a failure that is reported later
 * from the event loop.
 */
#include "platform/network_module.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QTimer>

namespace qv {

namespace {

using MakeHttpGet = HttpGet* (*)();
using MakeUrlFetch = UrlFetch* (*)();

struct Module {
  MakeHttpGet httpGet = nullptr;
  MakeUrlFetch urlFetch = nullptr;
  QString error;
};

// Loaded once and kept: the objects it made use its code to their end.
const Module& Loaded() {
  static const Module module = [] {
    Module m;
    const QByteArray path =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/libqorvane-net.so"))
            .toLocal8Bit();
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      m.error = QString::fromLocal8Bit(dlerror());
      return m;
    }
    m.httpGet = reinterpret_cast<MakeHttpGet>(dlsym(handle, "qorvane_net_http_get"));
    m.urlFetch = reinterpret_cast<MakeUrlFetch>(dlsym(handle, "qorvane_net_url_fetch"));
    // Both factories must be found; otherwise neither is used, and the error names the file.
    if (!m.httpGet || !m.urlFetch) m.error = QStringLiteral("not the network module: ") + path;
    return m;
  }();
  return module;
}

}  // namespace

std::unique_ptr<HttpGet> NewHttpGet() {
  const Module& m = Loaded();
  return std::unique_ptr<HttpGet>(m.httpGet && m.urlFetch ? m.httpGet() : nullptr);
}

std::unique_ptr<UrlFetch> NewUrlFetch() {
  const Module& m = Loaded();
  return std::unique_ptr<UrlFetch>(m.httpGet && m.urlFetch ? m.urlFetch() : nullptr);
}

QString NetworkModuleError() { return Loaded().error; }

void LazyHttpGet::Get(const QUrl& url, qint64 maxBytes, Sink sink) {
  // Ends any earlier transfer, whether real or a pending failure, without calling its sink.
  Abort();
  if (!real_) real_ = NewHttpGet();
  if (real_) return real_->Get(url, maxBytes, std::move(sink));
  // It fails from the event loop, as a transfer does, never inside Get.
  failing_ = std::make_shared<Sink>(std::move(sink));
  // Only a weak reference is captured. Abort, a new Get or destruction releases failing_, and the
  // queued call then finds nothing to report.
  QTimer::singleShot(0, [this, weak = std::weak_ptr<Sink>(failing_)] {
    const std::shared_ptr<Sink> held = weak.lock();
    if (!held) return;  // aborted, or this is gone
    const Sink sink = std::move(*held);
    // Cleared before onDone, so Running() is false there and onDone may start a new Get.
    failing_.reset();
    if (sink.onDone) sink.onDone(0, false, NetworkModuleError());
  });
}

void LazyHttpGet::Abort() {
  failing_.reset();
  if (real_) real_->Abort();
}

// A pending failure counts as running until it is reported.
bool LazyHttpGet::Running() const { return failing_ || (real_ && real_->Running()); }

}  // namespace qv
