#pragma once
// The process's resident memory as the kernel reports it, for the memory
// benchmarks.
#include <malloc.h>

#include <QByteArray>
#include <QFile>

namespace qv::bench {

// Resident memory ("VmRSS:") or its high-water mark ("VmHWM:"), in MB.
inline double StatusMb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qstrlen(field)).trimmed().split(' ')[0].toDouble() / 1024.0;
  return 0;
}

// Returns freed memory to the system and the high-water mark to the current
// resident memory.
inline void ResetPeak() {
  malloc_trim(0);
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

}  // namespace qv::bench
