#include "platform/shell_open.h"

#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace qv {

// Without a browser to hand the address to, Qt would print the address in
// its warning; the member page's address carries the credential.
bool BrowserAvailable() {
  if (!qEnvironmentVariableIsEmpty("BROWSER") || !qEnvironmentVariableIsEmpty("DEFAULT_BROWSER"))
    return true;
  return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

namespace {
QString OpenerProgram() {
  const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!xdg.isEmpty()) return xdg;
  if (!qEnvironmentVariableIsEmpty("DEFAULT_BROWSER"))
    return qEnvironmentVariable("DEFAULT_BROWSER");
  return qEnvironmentVariable("BROWSER");
}
}  // namespace

DesktopShellOpen::~DesktopShellOpen() {
  for (QObject* child : running_.children()) child->disconnect();
}

void DesktopShellOpen::Open(const QUrl& url, std::function<void()> failed) {
  const QString program = OpenerProgram();
  if (program.isEmpty()) {
    if (failed) failed();
    return;
  }
  auto* opener = new QProcess(&running_);
  // The opener's complaints name the address, credential and all: they go
  // nowhere.
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  opener->setStandardInputFile(QProcess::nullDevice());
  ++running_count_;
  // The end is heard once: a process that fails to start reports no finish,
  // one that crashes may report both.
  auto heard = std::make_shared<bool>(false);
  auto ended = [this, opener, heard, failed = std::move(failed)](bool ok) {
    if (*heard) return;
    *heard = true;
    --running_count_;
    opener->deleteLater();
    if (!ok && failed) failed();
  };
  QObject::connect(opener, &QProcess::finished, opener,
                   [ended](int code, QProcess::ExitStatus status) {
                     ended(status == QProcess::NormalExit && code == 0);
                   });
  QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) ended(false);
  });
  opener->start(program, {url.toString(QUrl::FullyEncoded)});
}

}  // namespace qv
