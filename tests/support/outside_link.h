#pragma once
// A file outside the program's folder, holding known bytes, and a symbolic
// link to it under a name beside the program: the shape in which a save must
// never write through the link.
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace qv::test {

class OutsideLink {
 public:
  // Writes bytes to the outside file and links linkPath to it.
  bool Make(const QString& linkPath, const QByteArray& bytes) {
    QFile f(target_);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
    f.close();
    return ::symlink(QFile::encodeName(target_).constData(),
                     QFile::encodeName(linkPath).constData()) == 0;
  }
  // What the outside file holds now.
  QByteArray Read() const {
    QFile f(target_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }

 private:
  QTemporaryDir dir_;
  QString target_ = dir_.filePath(QStringLiteral("victim"));
};

}  // namespace qv::test
