#include "platform/screen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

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

// "qorvane.lock" for the program folder /x/y becomes "qorvane-<tag>.lock",
// the tag taken from the folder's own path.
QString NameForFolder(const QString& name, const QString& programDir) {
  QString folder = QFileInfo(programDir).canonicalFilePath();
  if (folder.isEmpty()) folder = QDir(programDir).absolutePath();
  const QByteArray tag =
      QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString suffix = dot > 0 ? name.mid(dot) : QString();
  return stem + u'-' + QString::fromLatin1(tag) + suffix;
}

// The user's runtime folder when the session has one; else the program's
// folder (never the shared temporary folder, where Qt would make one).
QString LockPath(const QString& name, const QString& programDir) {
  const QString program =
      programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (IsPrivateFolder(runtime)) return QDir(runtime).filePath(NameForFolder(name, program));
  }
  return QDir(program).filePath(name);
}

// True when the name still stands for the open file fd (it has not been
// removed or replaced since it was opened).
bool Names(int fd, const QByteArray& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The process id on the lock's first line; 0 when there is none.
pid_t HolderId(int fd) {
  char text[64];
  const ssize_t n = ::pread(fd, text, sizeof text, 0);
  if (n <= 0) return 0;
  const QByteArray all(text, static_cast<qsizetype>(n));
  const qsizetype nl = all.indexOf('\n');
  if (nl <= 0) return 0;
  bool ok = false;
  const qlonglong id = all.left(nl).toLongLong(&ok);
  return ok && id > 0 && id <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(id) : 0;
}

bool Runs(pid_t id) { return ::kill(id, 0) == 0 || errno == EPERM; }

// What a lock holds, in the form other lock files of Qt programs have: the
// process id, the program's name and the machine's.
QByteArray Contents() {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  QByteArray program = n > 0 ? QByteArray(exe, static_cast<qsizetype>(n)) : QByteArray("qorvane");
  program = program.mid(program.lastIndexOf('/') + 1);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n' + program + '\n' + host +
         '\n';
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += n;
  }
  return true;
}

QString Why(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// One look at the lock's name.
enum class Look {
  kTaken,    // made and held by this run
  kLive,     // a running copy holds it
  kAgain,    // something was cleared away or changed under the name: look again
  kWait,     // a copy is between making the file and writing its id
  kWithout,  // it can be neither made nor replaced
};

// A fresh lock file: hold it, then write the id into it.
Look Take(int fd, const QByteArray& path, QString* why, int* held) {
  // A start clearing away a lock it found without an id may have opened
  // this file before it was held: look again once it is done.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return Look::kWait;
  }
  if (!WriteAll(fd, Contents())) {
    const int error = errno;
    if (Names(fd, path)) ::unlink(path.constData());
    ::close(fd);
    *why = QStringLiteral("cannot be written (%1)").arg(Why(error));
    return Look::kWithout;
  }
  // Taken for a stale lock and removed before the id was in.
  if (!Names(fd, path)) {
    ::close(fd);
    return Look::kAgain;
  }
  *held = fd;
  return Look::kTaken;
}

// Whatever stands under the name already.
Look Existing(const QByteArray& path, QString* why) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) {
    if (errno == ENOENT) return Look::kAgain;
    *why = QStringLiteral("cannot be looked at (%1)").arg(Why(errno));
    return Look::kWithout;
  }
  if (st.st_uid != ::geteuid()) {
    *why = QStringLiteral("belongs to another account");
    return Look::kWithout;
  }
  if (S_ISDIR(st.st_mode)) {
    if (::rmdir(path.constData()) == 0) return Look::kAgain;
    *why = QStringLiteral("is a folder that cannot be removed (%1)").arg(Why(errno));
    return Look::kWithout;
  }
  if (!S_ISREG(st.st_mode)) {
    // A FIFO, socket, device or link: the name itself goes, never what a
    // link points at.
    if (::unlink(path.constData()) == 0) return Look::kAgain;
    *why = QStringLiteral("cannot be replaced (%1)").arg(Why(errno));
    return Look::kWithout;
  }
  const int fd =
      ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Look::kAgain;
    // A lock of ours that cannot be read has no id to read: a copy never
    // makes one so.
    if (errno == EACCES && ::unlink(path.constData()) == 0) return Look::kAgain;
    *why = QStringLiteral("cannot be read (%1)").arg(Why(errno));
    return Look::kWithout;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != st.st_dev ||
      opened.st_ino != st.st_ino) {
    ::close(fd);
    return Look::kAgain;
  }
  const bool refused = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  const int lockError = errno;
  const pid_t holder = HolderId(fd);
  if (refused && lockError == EWOULDBLOCK) {
    ::close(fd);
    return holder && Runs(holder) ? Look::kLive : Look::kWait;
  }
  // Where the file system has no such locks, the id alone tells.
  if (refused && holder && Runs(holder)) {
    ::close(fd);
    return Look::kLive;
  }
  // Nobody holds it: the run that made it has ended. It goes while this
  // start holds it, so that two starts never both clear it away.
  const bool removed = !Names(fd, path) || ::unlink(path.constData()) == 0;
  const int removeError = errno;
  ::close(fd);
  if (removed) return Look::kAgain;
  *why = QStringLiteral("is left by a run that has ended and cannot be removed (%1)")
             .arg(Why(removeError));
  return Look::kWithout;
}

}  // namespace

LockFileInstance::LockFileInstance(const QString& name, const QString& programDir, Tell tell)
    : path_(LockPath(name, programDir)), tell_(std::move(tell)) {
  if (!tell_)
    tell_ = [](const QString& line) {
      std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
      std::fflush(stderr);
    };
}

LockFileInstance::~LockFileInstance() {
  if (fd_ < 0) return;
  const QByteArray path = QFile::encodeName(path_);
  if (Names(fd_, path)) ::unlink(path.constData());
  ::close(fd_);
}

bool LockFileInstance::AnotherRunning() {
  if (fd_ >= 0) return false;  // we hold it already
  const QByteArray path = QFile::encodeName(path_);
  // A start racing this one may take, clear or still be writing the lock:
  // a few looks, a short wait after each that finds it mid-write.
  constexpr int kLooks = 50;
  QString why = QStringLiteral("is held by a process that has written no running process id");
  for (int look = 0; look < kLooks; ++look) {
    const int fd = ::open(path.constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    Look seen;
    if (fd >= 0) {
      seen = Take(fd, path, &why, &fd_);
    } else if (errno == EEXIST) {
      seen = Existing(path, &why);
    } else {
      why = QStringLiteral("cannot be made (%1)").arg(Why(errno));
      seen = Look::kWithout;
    }
    switch (seen) {
      case Look::kTaken:
        return false;
      case Look::kLive:
        return true;
      case Look::kWithout:
        tell_(QStringLiteral("qorvane: starting without the single-copy lock: %1 %2")
                  .arg(path_, why));
        return false;
      case Look::kWait:
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        break;
      case Look::kAgain:
        break;
    }
  }
  tell_(QStringLiteral("qorvane: starting without the single-copy lock: %1 %2").arg(path_, why));
  return false;
}

}  // namespace qv
