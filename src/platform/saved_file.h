#pragma once
// Every file the client writes beside itself goes through here. The bytes go
// to a new file of the same folder, which then takes the name in one rename:
// whatever stood under the name (a symbolic link, a FIFO) is replaced by the
// new regular file, never opened or written through; a folder under the name
// refuses the save.
#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qv {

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

 private:
  int OpenNamed(const QByteArray& name, mode_t mode);
  bool NameIt(const QByteArray& name);

  QString path_;
  QByteArray temp_;  // the new file's encoded path, once it has one
  int fd_ = -1;
  bool failed_ = false;
};

// One whole save of bytes under path.
bool SaveFile(const QString& path, QByteArrayView bytes);

}  // namespace qv
