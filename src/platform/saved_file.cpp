#include "platform/saved_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

namespace qv {

namespace {

// True unless a folder stands under the name (looked at, not followed): any
// other name is replaced whole by the rename, never opened.
bool Replaceable(const QByteArray& name, struct stat* st) {
  if (::lstat(name.constData(), st) != 0) return errno == ENOENT;
  return !S_ISDIR(st->st_mode);
}

// A name beside the saved one; the leading dot keeps it out of the names the
// client looks for.
QByteArray TempName(const QByteArray& name) {
  const qsizetype slash = name.lastIndexOf('/');
  return name.left(slash + 1) + '.' + name.mid(slash + 1) + '.' +
         QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

}  // namespace

FileStamp FileStamp::Of(const struct stat& st) {
  FileStamp s;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  return s;
}

bool SavedFile::Open() {
  Cancel();
  failed_ = false;
  const QByteArray name = QFile::encodeName(path_);
  struct stat st {};
  if (name.isEmpty() || name.endsWith('/') || !Replaceable(name, &st)) return false;
  // A regular file keeps its permissions; a new one gets those of any new
  // file (the umask applies to the open's mode).
  const mode_t mode = S_ISREG(st.st_mode) ? (st.st_mode & 07777) : 0666;
  const QByteArray folder = name.left(name.lastIndexOf('/') + 1);
  // Nameless until the commit, so that a run that dies on the way leaves
  // nothing behind.
  int fd =
      ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) fd = OpenNamed(name, mode);
  if (fd < 0) return false;
  if (S_ISREG(st.st_mode)) (void)::fchmod(fd, mode);
  fd_ = fd;
  return true;
}

// Where the folder's file system has no nameless files.
int SavedFile::OpenNamed(const QByteArray& name, mode_t mode) {
  for (int tries = 0; tries < 16; ++tries) {
    QByteArray temp = TempName(name);
    // O_EXCL never follows a link: the new file is always our own.
    const int fd = ::open(temp.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0) {
      temp_ = std::move(temp);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Gives a nameless new file its name beside the saved one.
bool SavedFile::NameIt(const QByteArray& name) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
  for (int tries = 0; tries < 16; ++tries) {
    QByteArray temp = TempName(name);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = std::move(temp);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool SavedFile::Write(QByteArrayView bytes) {
  if (fd_ < 0 || failed_) return false;
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

bool SavedFile::Commit() {
  if (fd_ < 0) return false;
  const QByteArray name = QFile::encodeName(path_);
  const bool written = !failed_ && ::fsync(fd_) == 0 && (!temp_.isEmpty() || NameIt(name));
  struct stat self {};
  committed_ = written && ::fstat(fd_, &self) == 0 ? FileStamp::Of(self) : FileStamp{};
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  struct stat st {};
  // The name is looked at again: it may have become a folder meanwhile.
  if (!written || !closed || !Replaceable(name, &st) ||
      ::rename(temp_.constData(), name.constData()) != 0) {
    if (!temp_.isEmpty()) ::unlink(temp_.constData());
    temp_.clear();
    committed_ = {};
    return false;
  }
  temp_.clear();
  return true;
}

void SavedFile::Cancel() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.isEmpty()) ::unlink(temp_.constData());
  temp_.clear();
}

bool SaveFile(const QString& path, QByteArrayView bytes) {
  SavedFile file(path);
  return file.Open() && file.Write(bytes) && file.Commit();
}

namespace {

bool WriteAt(int fd, qint64 at, const char* p, qsizetype left) {
  while (left > 0) {
    const ssize_t n = ::pwrite(fd, p, static_cast<size_t>(left), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    at += n;
    left -= n;
  }
  return true;
}

}  // namespace

bool AppendToFile(const QString& path, FileStamp& stamp, QByteArrayView bytes,
                  const QList<BytePatch>& patches) {
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty() || !stamp.IsFile()) return false;
  // No link is followed, no FIFO waited on; the open file is then checked to
  // be the very file the stamp describes, unchanged, and nobody else's.
  const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      st.st_uid != ::geteuid() || !(FileStamp::Of(st) == stamp)) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  for (const BytePatch& p : patches) {
    char was = 0;
    if (p.at < 0 || p.at >= stamp.size || ::pread(fd, &was, 1, static_cast<off_t>(p.at)) != 1 ||
        was != p.from) {
      ok = false;
      break;
    }
  }
  // The new bytes first: a run that dies before the patches leaves them
  // unread behind what they replace.
  ok = ok && WriteAt(fd, stamp.size, bytes.data(), bytes.size());
  qsizetype patched = 0;
  for (; ok && patched < patches.size(); ++patched)
    ok = WriteAt(fd, patches[patched].at, &patches[patched].to, 1);
  if (!ok) {
    // Taken back: the file holds whole sections only.
    while (patched-- > 0) (void)WriteAt(fd, patches[patched].at, &patches[patched].from, 1);
    (void)::ftruncate(fd, stamp.size);
  }
  ok = ok && ::fstat(fd, &st) == 0;
  if (ok) stamp = FileStamp::Of(st);
  ::close(fd);
  return ok;
}

}  // namespace qv
