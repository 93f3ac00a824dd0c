#include "media/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <optional>

#include "platform/gbk.h"

namespace qv {

namespace {

constexpr int kValueBytes = 1023;

QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (QByteArray line : f.readAll().split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    lines << gbk::Decode(line);
  }
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void WriteLines(const QString& path, const QStringList& lines) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;  // silent, like the platform call
  for (const QString& line : lines) {
    f.write(gbk::Encode(line));
    f.write("\r\n");
  }
  f.commit();
}

// The section name of a "[name]" line.
std::optional<QString> SectionOf(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QChar('['))) return std::nullopt;
  const qsizetype end = t.indexOf(QChar(']'));
  return (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
}

// The key of a "key=value" line.
std::optional<QString> KeyOf(const QString& line) {
  const QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(QChar(';'))) return std::nullopt;
  const qsizetype eq = t.indexOf(QChar('='));
  if (eq < 0) return std::nullopt;
  return t.left(eq).trimmed();
}

// What may stand in a line of the file.
QString Printable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar ch : text) {
    if (ch.category() != QChar::Other_Control)
      out.append(ch);
    else if (ch != QChar(0))  // NULs read back as nothing anyway
      out.append(QChar(' '));
  }
  return out;
}

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of a section's header line, and the end (exclusive) of its lines.
struct Span {
  int header = -1;
  int end = -1;
};

Span FindSection(const QStringList& lines, const QString& section) {
  Span s;
  for (int i = 0; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i]);
    if (!name) continue;
    if (s.header >= 0) {
      s.end = i;
      return s;
    }
    if (Same(*name, section.trimmed())) s.header = i;
  }
  if (s.header >= 0) s.end = static_cast<int>(lines.size());
  return s;
}

int FindKey(const QStringList& lines, const Span& s, const QString& key) {
  for (int i = s.header + 1; i < s.end; ++i) {
    const auto k = KeyOf(lines[i]);
    if (k && Same(*k, key.trimmed())) return i;
  }
  return -1;
}

// The value as the platform returns it: blanks trimmed, one pair of matching
// quotes removed, at most 1023 bytes.
QString ValueOf(const QString& line) {
  QString v = line.mid(line.indexOf(QChar('=')) + 1).trimmed();
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
  QByteArray bytes = gbk::Encode(v);
  if (bytes.size() > kValueBytes) {
    bytes.truncate(kValueBytes);
    return gbk::Decode(bytes);
  }
  return v;
}

}  // namespace

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
  const QStringList lines = ReadLines(path_);
  const Span s = FindSection(lines, section);
  if (s.header < 0) return QString();
  const int at = FindKey(lines, s, key);
  if (at < 0) return QString();
  // The caller trims the whole buffer and drops NULs.
  QString v = ValueOf(lines[at]).trimmed();
  v.remove(QChar(0));
  return v;
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) {
  WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const QString& section, const Entries& entries) {
  QStringList lines = ReadLines(path_);
  const QString name = Printable(section).trimmed();
  Span s = FindSection(lines, name);
  for (const auto& [rawKey, value] : entries) {
    const QString key = Printable(rawKey).trimmed();
    const QString entry = key + QChar('=') + Printable(value);
    if (s.header < 0) {
      s.header = static_cast<int>(lines.size());
      lines << QChar('[') + name + QChar(']') << entry;
      s.end = static_cast<int>(lines.size());
      continue;
    }
    const int at = FindKey(lines, s, key);
    if (at >= 0) {
      lines[at] = entry;
      continue;
    }
    int insert = s.end;
    while (insert > s.header + 1 && lines[insert - 1].trimmed().isEmpty()) --insert;
    lines.insert(insert, entry);
    ++s.end;
  }
  WriteLines(path_, lines);
}

void classIniFile::DelIniKey(const QString& section, const QString& key) {
  QStringList lines = ReadLines(path_);
  const Span s = FindSection(lines, section);
  if (s.header < 0) return;
  const int at = FindKey(lines, s, key);
  if (at < 0) return;
  lines.removeAt(at);
  WriteLines(path_, lines);
}

void classIniFile::DelIniSec(const QString& section) {
  QStringList lines = ReadLines(path_);
  const Span s = FindSection(lines, section);
  if (s.header < 0) return;
  lines.erase(lines.begin() + s.header, lines.begin() + s.end);
  WriteLines(path_, lines);
}

QString classIniFile::BuildPath(const QString& folder, const QString& file) {
  QString f = folder, n = file;
  while (f.endsWith(QChar('\\'))) f.chop(1);
  while (n.startsWith(QChar('\\'))) n.remove(0, 1);
  return f + QChar('\\') + n;
}

}  // namespace qv
