#include "platform/screen.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>

namespace qv {

QSize RealScreen::PixelSize() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1024, 768);
}

LockFileInstance::LockFileInstance(const QString& name)
    : path_(QDir(QDir::tempPath()).filePath(name)) {}

LockFileInstance::~LockFileInstance() = default;

bool LockFileInstance::AnotherRunning() {
  if (lock_) return false;  // we hold it already
  auto lock = std::make_unique<QLockFile>(path_);
  lock->setStaleLockTime(0);  // a lock left by a crashed run is stale once its process is gone
  if (!lock->tryLock(0)) return true;
  lock_ = std::move(lock);
  return false;
}

}  // namespace qv
