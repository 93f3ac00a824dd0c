// Fuzz target for the ini reader and writer: each input is the file's bytes.
// The keys of its first sections are looked up through one reading and
// through a reading per key, which must agree; then a key is written, read
// back, and the section deleted again.
//
// Seeds: fuzz/seeds/ini/ (and the build's bin/chat.ini where it was made).
//   build-fuzz/bin/ini_fuzz -max_total_time=60 -max_len=65536 corpus fuzz/seeds/ini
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
  for (const QByteArray& raw : bytes.split('\n')) {
    if (out.size() >= 16) break;
    const QString line = qv::gbk::Decode(raw).trimmed();
    if (open == '[' && line.startsWith(u'[')) out << line.mid(1).section(u']', 0, 0);
    if (open == '=' && line.contains(u'=')) out << line.section(u'=', 0, 0);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static QTemporaryDir& dir = *new QTemporaryDir;
  const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  qv::classIniFile ini;
  ini.setINIFileName(path);
  const qv::classIniFile::Snapshot once = ini.Read();
  const QStringList sections = Names(bytes, '[');
  const QStringList keys = Names(bytes, '=');
  for (const QString& s : sections)
    for (const QString& k : keys)
      if (once.GetIniKey(s, k) != ini.GetIniKey(s, k)) std::abort();

  // A plain key written into a plain section reads back as written.
  const QString section = QStringLiteral("fuzz%1").arg(size % 7);
  ini.WriteIniKeys(section, {{QStringLiteral("a"), QStringLiteral("1")},
                             {QStringLiteral("b"), QStringLiteral("two words")}});
  const qv::classIniFile::Snapshot after = ini.Read();
  if (after.GetIniKey(section, QStringLiteral("a")) != QStringLiteral("1") ||
      after.GetIniKey(section, QStringLiteral("b")) != QStringLiteral("two words"))
    std::abort();
  for (const QString& s : sections) ini.DelIniSec(s);
  if (!sections.isEmpty() && !keys.isEmpty()) ini.DelIniKey(section, keys.front());
  return 0;
}
