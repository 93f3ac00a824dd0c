#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

namespace {

// A descriptor of the regular file at path, or -1; *missing tells a name
// that does not exist from one that is refused.
int OpenRegular(const QString& path, bool* missing) {
  *missing = false;
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (name.isEmpty() || ::stat(name.constData(), &st) != 0) {
    *missing = errno == ENOENT || errno == ENOTDIR || name.isEmpty();
    return -1;
  }
  if (!S_ISREG(st.st_mode)) return -1;
  // The name may be swapped between the look and the open: the open never
  // waits (a FIFO without a writer returns at once) and what it opened is
  // looked at again.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *missing = errno == ENOENT;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool IsRegularFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  return !name.isEmpty() && ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsOtherThanRegularFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (name.isEmpty() || ::lstat(name.constData(), &st) != 0) return false;  // nothing there
  return !IsRegularFile(path);
}

bool OpenRegularFile(QFile& file, const QString& path, bool* missing) {
  bool absent = false;
  const int fd = OpenRegular(path, &absent);
  if (missing) *missing = absent;
  if (fd < 0) return false;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

FileBytes ReadRegularFile(const QString& path, qint64 maxBytes) {
  FileBytes out;
  QFile file;
  bool missing = false;
  if (!OpenRegularFile(file, path, &missing)) {
    out.status = missing ? FileBytes::kMissing : FileBytes::kRefused;
    return out;
  }
  out.status = FileBytes::kRefused;
  if (file.size() > maxBytes) return out;
  // Read to the end in pieces: the file may have grown since its size was read.
  QByteArray bytes;
  bytes.reserve(file.size());
  char piece[1 << 16];
  for (;;) {
    const qint64 n = file.read(piece, sizeof piece);
    if (n < 0) return out;
    if (n == 0) break;
    if (bytes.size() + n > maxBytes) return out;
    bytes.append(piece, n);
  }
  out.status = FileBytes::kRead;
  out.bytes = std::move(bytes);
  return out;
}

}  // namespace qv
