// Fuzz target for the ini reader and writer: each input is the file's bytes.
// The keys of its first sections are looked up in the bytes as read in
// memory, and must read the same from the file on disk; then a key is
// written, read back, and the section deleted again. The file lives in a
// memory-backed folder where there is one, so that each input costs its
// parsing rather than the disk's commits.
//
// Seeds: fuzz/seeds/ini/ (and the build's bin/chat.ini where it was made).
//   build-fuzz/bin/ini_fuzz -max_total_time=60 -max_len=65536 corpus fuzz/seeds/ini
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/ini_file.h"
#include "platform/gbk.h"

namespace {

// Section and key names of the file, as its lines spell them (a sample).
QStringList Names(const QByteArray& bytes, char open) {
  QStringList out;
  // Line by line, up to the sample: splitting a long file whole would cost
  // more than reading it.
  for (qsizetype start = 0; start <= bytes.size() && out.size() < 16;) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    const QString line = qv::gbk::Decode(bytes.mid(start, end - start)).trimmed();
    start = end + 1;
    if (open == '[' && line.startsWith(u'[')) out << line.mid(1).section(u']', 0, 0);
    if (open == '=' && line.contains(u'=')) out << line.section(u'=', 0, 0);
  }
  return out;
}

QTemporaryDir& Folder() {
  const QString shm = QStringLiteral("/dev/shm");
  static QTemporaryDir& dir = *new QTemporaryDir(
      QDir(shm).exists() ? shm + QStringLiteral("/ini_fuzz-XXXXXX")
                         : QDir::tempPath() + QStringLiteral("/ini_fuzz-XXXXXX"));
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const QString path = Folder().filePath(QStringLiteral("fuzz.ini"));
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  qv::classIniFile ini;
  ini.setINIFileName(path);
  const qv::classIniFile::Snapshot inMemory = qv::classIniFile::Parse(bytes);
  const qv::classIniFile::Snapshot onDisk = ini.Read();
  const QStringList sections = Names(bytes, '[');
  const QStringList keys = Names(bytes, '=');
  for (const QString& s : sections) {
    if (inMemory.KeyCount(s) != onDisk.KeyCount(s)) std::abort();
    for (const QString& k : keys)
      if (inMemory.GetIniKey(s, k) != onDisk.GetIniKey(s, k)) std::abort();
  }
  // One key looked up on its own reads the file again.
  if (!sections.isEmpty() && !keys.isEmpty() &&
      ini.GetIniKey(sections.front(), keys.front()) !=
          inMemory.GetIniKey(sections.front(), keys.front()))
    std::abort();

  // A plain key written into a plain section reads back as written.
  const QString section = QStringLiteral("fuzz%1").arg(size % 7);
  ini.WriteIniKeys(section, {{QStringLiteral("a"), QStringLiteral("1")},
                             {QStringLiteral("b"), QStringLiteral("two words")}});
  const qv::classIniFile::Snapshot after = ini.Read();
  if (after.GetIniKey(section, QStringLiteral("a")) != QStringLiteral("1") ||
      after.GetIniKey(section, QStringLiteral("b")) != QStringLiteral("two words"))
    std::abort();
  if (!keys.isEmpty()) ini.DelIniKey(section, keys.front());
  if (!sections.isEmpty()) ini.DelIniSec(sections.front());
  ini.DelIniSec(section);
  return 0;
}
