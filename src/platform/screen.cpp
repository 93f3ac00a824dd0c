#include "platform/screen.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>
#include <cstdlib>
#include <string>

#include "platform/regular_file.h"

namespace qv {

QSize RealScreen::PixelSize() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1024, 768);
}

bool RealScreen::CanIconify() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  // Other platforms minimise windows themselves.
  if (!c || xcb_connection_has_error(c)) return true;
  // A window manager owns the selection WM_Sn of the screen it manages.
  int n = 0;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++n) {
    const std::string name = "WM_S" + std::to_string(n);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t a = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    if (a == XCB_ATOM_NONE) continue;  // never interned: nobody owns it
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    if (owned) return true;
  }
  return false;
}

namespace {

// A folder only this user can write to: no other account can put anything
// under the lock's name there.
bool IsPrivateFolder(const QString& path) {
  struct stat st {};
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

// The user's runtime folder when the session has one; else the program's
// folder (never the shared temporary folder, where Qt would make one).
QString LockFolder(const QString& programDir) {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (IsPrivateFolder(runtime)) return runtime;
  }
  return programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
}

}  // namespace

LockFileInstance::LockFileInstance(const QString& name, const QString& programDir)
    : path_(QDir(LockFolder(programDir)).filePath(name)) {}

LockFileInstance::~LockFileInstance() = default;

bool LockFileInstance::AnotherRunning() {
  if (lock_) return false;  // we hold it already
  // The lock is read to see whether its holder still runs: a FIFO under its
  // name would stop the start-up on that read. A name that is not a regular
  // file cannot be taken, as if another run held it.
  if (IsOtherThanRegularFile(path_)) return true;
  auto lock = std::make_unique<QLockFile>(path_);
  lock->setStaleLockTime(0);  // a lock left by a crashed run is stale once its process is gone
  if (!lock->tryLock(0)) return true;
  lock_ = std::move(lock);
  return false;
}

}  // namespace qv
