#pragma once
// Every file the client reads beside itself goes through here. Only regular
// files are opened, and without blocking: a FIFO or a device under a file's
// name would otherwise stop the only thread on open or read.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace qv {

struct FileBytes {
  enum Status {
    kRead,     // the bytes are the whole file
    kMissing,  // nothing of that name
    kRefused,  // not a regular file, larger than allowed, or unreadable
  };
  Status status = kMissing;
  QByteArray bytes;
};

// The whole file when it is a regular file of at most maxBytes.
FileBytes ReadRegularFile(const QString& path, qint64 maxBytes);

// True when path names a regular file now (for readers that open it
// themselves).
bool IsRegularFile(const QString& path);

// True when something stands under the name that is not a regular file: a
// folder, a FIFO, a device, a link to one of those or a dangling link. Such
// a name is left alone, neither opened nor removed.
bool IsOtherThanRegularFile(const QString& path);

// Opens a regular file for reading into file (for readers that stream it);
// false, with file closed, for anything else (*missing: nothing of that name).
bool OpenRegularFile(QFile& file, const QString& path, bool* missing = nullptr);

}  // namespace qv
