#include "say.h"

#include <cstdio>

namespace lobby {

void Say(const QString& line) {
  const QByteArray bytes = line.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

QString Hex(uint32_t n) { return QStringLiteral("0x") + QString::number(n, 16); }

bool ParseNumber(const QString& text, uint32_t* out) {
  const QString t = text.trimmed();
  bool ok = false;
  // Base 0 would read a leading 0 as octal, which nobody means here.
  const bool hex = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const uint v = hex ? t.mid(2).toUInt(&ok, 16) : t.toUInt(&ok, 10);
  if (ok) *out = v;
  return ok;
}

}  // namespace lobby
