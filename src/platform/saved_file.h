#pragma once
// Every file the client writes beside itself goes through here. The bytes go
// to a new file of the same folder, which then takes the name in one rename:
// whatever stood under the name (a symbolic link, a FIFO) is replaced by the
// new regular file, never opened or written through; a folder under the name
// refuses the save.
#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qv {

// A file as the client last left it: which file, its size and the time of
// its last change. A file that is no longer so has been changed by others.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;  // -1: no file
  timespec mtime{};
  static FileStamp Of(const struct stat& st);
  bool IsFile() const { return size >= 0; }
  bool SameFile(const FileStamp& o) const { return IsFile() && dev == o.dev && ino == o.ino; }
  bool operator==(const FileStamp& o) const {
    return SameFile(o) && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

class SavedFile {
 public:
  SavedFile() = default;
  explicit SavedFile(const QString& path) : path_(path) {}
  ~SavedFile() { Cancel(); }
  SavedFile(const SavedFile&) = delete;
  SavedFile& operator=(const SavedFile&) = delete;

  void SetPath(const QString& path) { path_ = path; }
  // Creates the new file beside the name; false when the name is refused or
  // the folder takes no file.
  bool Open();
  bool IsOpen() const { return fd_ >= 0; }
  // False once any write failed; the save is then refused at Commit.
  bool Write(QByteArrayView bytes);
  // The new file takes the name; false, with the name untouched, otherwise.
  bool Commit();
  // Drops the new file; the name keeps what it held.
  void Cancel();
  // The file that took the name at the last Commit.
  const FileStamp& Committed() const { return committed_; }

 private:
  int OpenNamed(const QByteArray& name, mode_t mode);
  bool NameIt(const QByteArray& name);

  QString path_;
  QByteArray temp_;  // the new file's encoded path, once it has one
  int fd_ = -1;
  bool failed_ = false;
  FileStamp committed_;
};

// One whole save of bytes under path.
bool SaveFile(const QString& path, QByteArrayView bytes);

// One byte of a file changed in place: the byte at offset at, which must
// hold from, becomes to.
struct BytePatch {
  qint64 at = 0;
  char from = 0;
  char to = 0;
};

// Adds bytes at the end of the file under path, then changes the bytes of
// patches, only when the name itself (not a link) is still exactly the
// regular file of stamp, this user's own and under no other name (a hard
// link). Stamp then describes the changed file. False, with the file as it
// was, otherwise; the caller then saves whole.
bool AppendToFile(const QString& path, FileStamp& stamp, QByteArrayView bytes,
                  const QList<BytePatch>& patches = {});
}  // namespace qv
