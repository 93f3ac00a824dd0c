#include "platform/saved_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

namespace qv {

namespace {

// True when nothing, a regular file or a symbolic link (looked at, not
// followed) stands under the name: those may be replaced.
bool Replaceable(const QByteArray& name, struct stat* st) {
  if (::lstat(name.constData(), st) != 0) return errno == ENOENT;
  return S_ISREG(st->st_mode) || S_ISLNK(st->st_mode);
}

}  // namespace

bool SavedFile::Open() {
  Cancel();
  failed_ = false;
  const QByteArray name = QFile::encodeName(path_);
  struct stat st {};
  if (name.isEmpty() || name.endsWith('/') || !Replaceable(name, &st)) return false;
  // A regular file keeps its permissions; a new one gets those of any new
  // file (the umask applies to the open's mode).
  const mode_t mode = S_ISREG(st.st_mode) ? (st.st_mode & 07777) : 0666;
  const qsizetype slash = name.lastIndexOf('/');
  const QByteArray folder = name.left(slash + 1);
  const QByteArray base = name.mid(slash + 1);
  for (int tries = 0; tries < 16; ++tries) {
    // A leading dot keeps it out of the names the client looks for.
    QByteArray temp =
        folder + '.' + base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    // O_EXCL never follows a link: the new file is always our own.
    const int fd = ::open(temp.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0) {
      if (S_ISREG(st.st_mode)) (void)::fchmod(fd, mode);
      fd_ = fd;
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
  const bool written = !failed_ && ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  const QByteArray name = QFile::encodeName(path_);
  struct stat st {};
  // The name is looked at again: it may have become a folder or a FIFO meanwhile.
  if (!written || !closed || !Replaceable(name, &st) ||
      ::rename(temp_.constData(), name.constData()) != 0) {
    ::unlink(temp_.constData());
    temp_.clear();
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

}  // namespace qv
