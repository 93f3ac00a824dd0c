#include "media/ini_file.h"

#include <QHash>
#include <QStringList>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gbk.h"
#include "platform/regular_file.h"
#include "platform/saved_file.h"

namespace qv {

namespace {

constexpr int kValueBytes = 1023;
constexpr qint64 kMaxFileBytes = classIniFile::kMaxFileBytes;

// The file's lines as spans of its bytes, without their line ends; an
// end-of-hand save decodes only the section it changes.
struct RawLines {
  QByteArray bytes;
  std::vector<std::pair<qsizetype, qsizetype>> at;  // start, length
  int size() const { return static_cast<int>(at.size()); }
  QString Decode(int i) const {
    return gbk::Decode(reinterpret_cast<const uint8_t*>(bytes.constData()) + at[i].first,
                       static_cast<std::size_t>(at[i].second));
  }
  // Whether line i reads back as its own bytes: characters below 0x80 and
  // no NUL (decoding stops at one).
  bool IsPlain(int i) const {
    const char* p = bytes.constData() + at[i].first;
    for (qsizetype k = 0; k < at[i].second; ++k) {
      const auto c = static_cast<uint8_t>(p[k]);
      if (c == 0 || c >= 0x80) return false;
    }
    return true;
  }
  // Appends line i as it stands, with a CRLF end.
  void CopyTo(int i, QByteArray& out) const {
    out.append(bytes.constData() + at[i].first, at[i].second);
    out += "\r\n";
  }
};

// The lines of a file's bytes.
RawLines SplitLines(QByteArray bytes) {
  RawLines r;
  r.bytes = std::move(bytes);
  const QByteArray& all = r.bytes;
  r.at.reserve(all.count('\n') + 1);
  for (qsizetype start = 0;;) {
    qsizetype end = all.indexOf('\n', start);
    const bool last = end < 0;
    if (last) end = all.size();
    qsizetype n = end - start;
    if (n > 0 && all[end - 1] == '\r') --n;
    r.at.emplace_back(start, n);
    if (last) break;
    start = end + 1;
  }
  if (!r.at.empty() && r.at.back().second == 0) r.at.pop_back();
  return r;
}

// The file's lines; none for a missing file, nullopt for a name that is not
// a regular file of at most kMaxFileBytes (it must not be rewritten either).
std::optional<RawLines> ReadRaw(const QString& path) {
  FileBytes file = ReadRegularFile(path, kMaxFileBytes);
  if (file.status == FileBytes::kMissing) return RawLines{};
  if (file.status != FileBytes::kRead) return std::nullopt;
  return SplitLines(std::move(file.bytes));
}

std::optional<QStringList> ReadLines(const QString& path) {
  const std::optional<RawLines> raw = ReadRaw(path);
  if (!raw) return std::nullopt;
  QStringList lines;
  lines.reserve(raw->size());
  for (int i = 0; i < raw->size(); ++i) lines << raw->Decode(i);
  return lines;
}

QByteArray Encoded(const QStringList& lines) {
  QByteArray out;
  for (const QString& line : lines) {
    out += gbk::Encode(line);
    out += "\r\n";
  }
  return out;
}

// Silent, like the platform call. A link under the name was read through and
// is replaced by a regular file holding what it read: the player's records
// go on, and nothing outside the folder is written.
void WriteBytes(const QString& path, const QByteArray& bytes) { SaveFile(path, bytes); }

void WriteLines(const QString& path, const QStringList& lines) { WriteBytes(path, Encoded(lines)); }

// The folded key of line i read from its bytes, for the common line of a
// plain ASCII key or of no key at all; a line of other bytes before its '='
// must be decoded to tell.
enum class PlainKey { kNone, kKey, kDecode };
PlainKey PlainKeyAt(const RawLines& file, int i, QString* key) {
  const char* p = file.bytes.constData() + file.at[i].first;
  const qsizetype n = file.at[i].second;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  qsizetype first = 0;
  while (first < n && blank(p[first])) ++first;
  if (first == n || p[first] == ';') return PlainKey::kNone;
  // No decoded character is '=' but the byte itself (GBK's second bytes start at 0x40).
  const void* eq = std::memchr(p + first, '=', static_cast<size_t>(n - first));
  if (!eq) return PlainKey::kNone;
  qsizetype end = static_cast<const char*>(eq) - p;
  while (end > first && blank(p[end - 1])) --end;
  key->resize(end - first);
  QChar* out = key->data();
  for (qsizetype k = first; k < end; ++k) {
    const auto c = static_cast<uint8_t>(p[k]);
    if (c >= 0x80 || c == 0) return PlainKey::kDecode;
    *out++ = QChar(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
  return PlainKey::kKey;
}

// The section name of a "[name]" line.
std::optional<QString> SectionOf(const QString& line) {
  // Most lines are keys: look at the first non-blank before copying.
  qsizetype first = 0;
  while (first < line.size() && line[first].isSpace()) ++first;
  if (first == line.size() || line[first] != QChar('[')) return std::nullopt;
  const QString t = line.trimmed();
  if (!t.startsWith(QChar('['))) return std::nullopt;
  const qsizetype end = t.indexOf(QChar(']'));
  return (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
}

// False for most lines that are no section header, looking at a byte or two.
bool MayBeHeader(const char* p, qsizetype n) {
  qsizetype k = 0;
  while (k < n && (p[k] == ' ' || (p[k] >= '\t' && p[k] <= '\r'))) ++k;
  // A key line starts with a plain character; a wide blank may stand before a '['.
  return k < n && (p[k] == '[' || static_cast<uint8_t>(p[k]) >= 0x80);
}

// The section name of line i of a file, decoding only lines that can be headers.
std::optional<QString> SectionAt(const RawLines& file, int i) {
  if (!MayBeHeader(file.bytes.constData() + file.at[i].first, file.at[i].second))
    return std::nullopt;
  return SectionOf(file.Decode(i));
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

// A name as Same compares it: each character folded on its own.
QString Folded(const QString& name) {
  // Most names are plain ASCII: folded without the round trip through UCS-4.
  bool ascii = true;
  for (const QChar ch : name)
    if (ch.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    QString out = name;
    for (QChar& ch : out)
      if (ch >= QChar('A') && ch <= QChar('Z')) ch = QChar(ch.unicode() + ('a' - 'A'));
    return out;
  }
  QList<uint> code = name.toUcs4();
  for (uint& ch : code) ch = QChar::toCaseFolded(static_cast<char32_t>(ch));
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(code.constData()), code.size());
}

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
// quotes removed, at most 1023 bytes. A line read from at most that many
// bytes holds no longer value (no decoded character takes more bytes again).
QString ValueOf(const QString& line, qsizetype lineBytes = kValueBytes + 1) {
  QString v = line.mid(line.indexOf(QChar('=')) + 1).trimmed();
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  if (lineBytes <= kValueBytes) return v;
  QByteArray bytes = gbk::Encode(v);
  if (bytes.size() > kValueBytes) {
    bytes.truncate(kValueBytes);
    return gbk::Decode(bytes);
  }
  return v;
}

}  // namespace

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
  return Read().GetIniKey(section, key);
}

classIniFile::Snapshot classIniFile::Read() const {
  std::optional<RawLines> raw = ReadRaw(path_);
  if (!raw) return {};
  return Snapshot::Of(std::move(raw->bytes));
}

classIniFile::Snapshot classIniFile::Parse(const QByteArray& bytes) {
  if (bytes.size() > kMaxFileBytes) return {};
  return Snapshot::Of(bytes);
}

classIniFile::Snapshot classIniFile::Snapshot::Of(QByteArray bytes) {
  Snapshot snap;
  const RawLines file = SplitLines(std::move(bytes));
  // As the lookups of one key find it: the first section of a name, and the
  // first key of a name within it. Only the bytes and where each key's line
  // stands are kept: a value is decoded when it is looked up.
  QHash<QString, Line>* keys = nullptr;
  for (int i = 0; i < file.size(); ++i) {
    if (const auto name = SectionAt(file, i)) {
      const QString current = Folded(*name);
      keys = snap.sections_.contains(current) ? nullptr : &snap.sections_[current];
      continue;
    }
    if (!keys) continue;
    QString key;
    const PlainKey plain = PlainKeyAt(file, i, &key);
    if (plain == PlainKey::kNone) continue;
    if (plain == PlainKey::kDecode) {
      const auto k = KeyOf(file.Decode(i));
      if (!k) continue;
      key = Folded(*k);
    }
    // A key's line holds at least its '=': a line of size 0 is one not set yet.
    Line& line = (*keys)[key];
    if (line.size == 0)
      line = {static_cast<quint32>(file.at[i].first), static_cast<quint32>(file.at[i].second)};
  }
  snap.bytes_ = file.bytes;
  return snap;
}

qsizetype classIniFile::Snapshot::KeyCount(const QString& section) const {
  const auto s = sections_.constFind(Folded(section.trimmed()));
  return s == sections_.cend() ? 0 : s->size();
}

QString classIniFile::Snapshot::GetIniKey(const QString& section, const QString& key) const {
  const auto s = sections_.constFind(Folded(section.trimmed()));
  if (s == sections_.cend()) return QString();
  const auto at = s->constFind(Folded(key.trimmed()));
  if (at == s->cend()) return QString();
  const QString line = gbk::Decode(reinterpret_cast<const uint8_t*>(bytes_.constData()) + at->start,
                                   static_cast<std::size_t>(at->size));
  // The caller trims the whole buffer and drops NULs.
  QString v = ValueOf(line, at->size).trimmed();
  v.remove(QChar(0));
  return v;
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) {
  WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const QString& section, const Entries& entries) {
  if (entries.isEmpty()) return;
  std::optional<RawLines> read = ReadRaw(path_);
  if (!read) return;
  WriteBytes(path_, WithKeys(read->bytes, section, entries));
}

std::optional<QString> classIniFile::SectionHeader(QByteArrayView line) {
  if (!MayBeHeader(line.data(), line.size())) return std::nullopt;
  return SectionOf(
      gbk::Decode(reinterpret_cast<const uint8_t*>(line.data()), static_cast<size_t>(line.size())));
}

QByteArray classIniFile::WithKeys(const QByteArray& bytes, const QString& section,
                                  const Entries& entries) {
  const RawLines file = SplitLines(bytes);
  const QString name = Printable(section).trimmed();
  // Only the section's own lines are decoded and changed; the others are
  // copied as they stand.
  int header = -1, end = file.size();
  for (int i = 0; i < file.size(); ++i) {
    const auto found = SectionAt(file, i);
    if (!found) continue;
    if (header >= 0) {
      end = i;
      break;
    }
    if (Same(*found, name)) header = i;
  }
  // The section's lines up to its last one that is not blank (the blank
  // lines after it stay after every key added): each a line of the file, or
  // the text that replaces or follows it.
  struct Line {
    int raw = -1;  // the file's line, while unchanged
    QString text;
  };
  std::vector<Line> lines;
  int last = end;
  if (header >= 0) {
    while (last > header + 1 && file.Decode(last - 1).trimmed().isEmpty()) --last;
    lines.reserve(static_cast<size_t>(last - header) + static_cast<size_t>(entries.size()) + 1);
    for (int i = header; i < last; ++i) lines.push_back({i, {}});
  }
  // Where the first line of each key written stands, found in one pass over
  // the section: a key search per written key would be quadratic in a long
  // section. Lines are only ever added after every key line, so the places
  // found stay right.
  QHash<QString, int> at;
  for (const auto& [rawKey, value] : entries) at.insert(Folded(Printable(rawKey).trimmed()), -1);
  for (size_t n = 1; n < lines.size(); ++n) {
    QString key;
    const PlainKey plain = PlainKeyAt(file, lines[n].raw, &key);
    if (plain == PlainKey::kNone) continue;
    if (plain == PlainKey::kDecode) {
      const auto k = KeyOf(file.Decode(lines[n].raw));
      if (!k) continue;
      key = Folded(*k);
    }
    const auto wanted = at.find(key);
    if (wanted != at.end() && *wanted < 0) *wanted = static_cast<int>(n);
  }
  for (const auto& [rawKey, value] : entries) {
    const QString key = Printable(rawKey).trimmed();
    const QString entry = key + QChar('=') + Printable(value);
    if (lines.empty()) lines.push_back({-1, QChar('[') + name + QChar(']')});
    const auto found = at.constFind(Folded(key));
    if (found != at.cend() && *found >= 0) {
      lines[static_cast<size_t>(*found)] = {-1, entry};
      continue;
    }
    lines.push_back({-1, entry});
    // The line now answers for its own key (which a key holding '=' is not).
    if (const auto k = KeyOf(entry)) {
      const auto own = at.find(Folded(*k));
      if (own != at.end() && *own < 0) *own = static_cast<int>(lines.size()) - 1;
    }
  }
  QByteArray out;
  out.reserve(file.bytes.size() + 64 * static_cast<qsizetype>(entries.size()) + 64);
  const int before = header >= 0 ? header : file.size();
  for (int i = 0; i < before; ++i) file.CopyTo(i, out);
  // The section's lines as decoding and encoding them again gives them: a
  // line of plain characters stands as it is.
  const auto put = [&](int i) {
    if (file.IsPlain(i))
      file.CopyTo(i, out);
    else
      out += gbk::Encode(file.Decode(i)) + "\r\n";
  };
  for (const Line& line : lines) {
    if (line.raw >= 0) {
      put(line.raw);
    } else {
      out += gbk::Encode(line.text);
      out += "\r\n";
    }
  }
  if (header >= 0) {
    for (int i = last; i < end; ++i) put(i);
    for (int i = end; i < file.size(); ++i) file.CopyTo(i, out);
  }
  return out;
}

void classIniFile::DelIniKey(const QString& section, const QString& key) {
  std::optional<QStringList> read = ReadLines(path_);
  if (!read) return;
  QStringList& lines = *read;
  const Span s = FindSection(lines, section);
  if (s.header < 0) return;
  const int at = FindKey(lines, s, key);
  if (at < 0) return;
  lines.removeAt(at);
  WriteLines(path_, lines);
}

void classIniFile::DelIniSec(const QString& section) {
  std::optional<QStringList> read = ReadLines(path_);
  if (!read) return;
  QStringList& lines = *read;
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
