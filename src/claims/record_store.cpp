#include "claims/record_store.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "claims/hand_record.h"
#include "platform/regular_file.h"

namespace qv {

namespace {

constexpr qint64 kChunk = 64 * 1024;
// Enough of a line to tell a header and its name; a longer header names no hand.
constexpr qsizetype kHeadBytes = 1024;

// The hand of a section name written as HandRecordSection writes it (the
// name matched without regard to case, as every reader matches it).
std::optional<int16_t> HandOf(const QString& name) {
  static const QString prefix = QStringLiteral("juNum:");
  if (!name.startsWith(prefix, Qt::CaseInsensitive)) return std::nullopt;
  const QStringView rest = QStringView(name).mid(prefix.size());
  bool ok = false;
  const int n = rest.toInt(&ok);
  if (!ok || n < INT16_MIN || n > INT16_MAX || QString::number(n) != rest) return std::nullopt;
  return static_cast<int16_t>(n);
}

// Copies up to limit bytes (all that is left for -1) from in to out; the
// number copied, or -1 when the save failed.
qint64 Copy(QFile& in, SavedFile& out, qint64 limit, char* last) {
  QByteArray chunk(kChunk, Qt::Uninitialized);
  qint64 copied = 0;
  while (limit < 0 || copied < limit) {
    const qint64 want = limit < 0 ? kChunk : std::min(kChunk, limit - copied);
    const qint64 n = in.read(chunk.data(), want);
    if (n < 0) return -1;
    if (n == 0) break;
    if (!out.Write(QByteArrayView(chunk.constData(), n))) return -1;
    *last = chunk[n - 1];
    copied += n;
  }
  return copied;
}

}  // namespace

void RecordStore::Forget() {
  at_.clear();
  shadowed_.clear();
  shadowedCount_ = 0;
  endsLine_ = true;
  stamp_ = {};
}

void RecordStore::Refresh() {
  struct stat st {};
  if (::stat(QFile::encodeName(path_).constData(), &st) != 0) {
    const int error = errno;
    Forget();
    // Nothing (or a dangling link) under the name; a link that leads nowhere
    // in a loop is replaced as any link is.
    known_ = error == ENOENT;
    kind_ = error == ENOENT ? Kind::kMissing : error == ELOOP ? Kind::kOther : Kind::kUnreadable;
    return;
  }
  if (!S_ISREG(st.st_mode)) {  // never opened, never written through
    Forget();
    known_ = false;
    kind_ = Kind::kOther;
    return;
  }
  const FileStamp now = FileStamp::Of(st);
  if (known_ && now == stamp_) return;
  // Changed since: whatever the file is now, the client did not leave it so.
  Forget();
  stamp_ = now;
  known_ = true;
  if (st.st_size > kMaxForeignBytes) {
    kind_ = Kind::kOversized;
    return;
  }
  QFile file;
  bool missing = false;
  if (!OpenRegularFile(file, path_, &missing)) {
    kind_ = missing ? Kind::kMissing : Kind::kUnreadable;
    stamp_ = {};
    known_ = false;
    return;
  }
  Scan(file);
  kind_ = Kind::kIndexed;
  if (shadowedCount_ > kMaxShadowed) {
    const FileStamp seen = stamp_;
    Forget();
    stamp_ = seen;
    kind_ = Kind::kOversized;
  }
  // A file that changed while it was read is read again at the next use.
  struct stat after {};
  if (::fstat(file.handle(), &after) != 0 || !(FileStamp::Of(after) == now)) known_ = false;
}

// Finds the first section of each hand, and where the later ones stand.
// Read a chunk at a time: the memory it takes is the chunk and the index,
// whatever the file holds.
void RecordStore::Scan(QFile& file) {
  QByteArray chunk(kChunk, Qt::Uninitialized);
  QByteArray head;  // the start of a line begun in an earlier chunk
  head.reserve(kHeadBytes);
  bool carried = false;
  qint64 pos = 0, lineStart = 0;
  char last = '\n';
  std::optional<int16_t> current;
  const auto endLine = [&](QByteArrayView line, qint64 next) {
    line = line.first(std::min(line.size(), kHeadBytes));
    if (line.endsWith('\r')) line.chop(1);
    if (const auto name = classIniFile::SectionHeader(line)) {
      if (current) at_[*current].size = lineStart - at_[*current].start;
      current.reset();
      if (const auto hand = HandOf(*name)) {
        const qsizetype colon = line.indexOf(':');
        const qint64 at = colon < 0 ? -1 : lineStart + colon;
        if (!at_.contains(*hand)) {
          current = hand;
          at_.insert(*hand, {lineStart, 0, at});
        } else if (++shadowedCount_ <= kMaxShadowed) {
          shadowed_[*hand].append(at);
        }
      }
    }
    lineStart = next;
  };
  for (;;) {
    const qint64 n = file.read(chunk.data(), kChunk);
    if (n <= 0) break;
    const char* p = chunk.constData();
    last = p[n - 1];
    for (qsizetype i = 0; i < n;) {
      const void* nl = std::memchr(p + i, '\n', static_cast<size_t>(n - i));
      const qsizetype end = nl ? static_cast<const char*>(nl) - p : n;
      if (nl && !carried) {
        // Most lines lie whole in the chunk: looked at where they stand.
        endLine(QByteArrayView(p + i, end - i), pos + end + 1);
      } else {
        if (head.size() < kHeadBytes)
          head.append(p + i, std::min(end - i, kHeadBytes - head.size()));
        carried = !nl;
        if (nl) {
          endLine(head, pos + end + 1);
          head.clear();
        }
      }
      if (!nl) break;
      i = end + 1;
    }
    pos += n;
    if (pos > kMaxForeignBytes) break;  // it grew while being read
  }
  if (pos > lineStart) endLine(head, pos);
  if (current) at_[*current].size = pos - at_[*current].start;
  endsLine_ = last == '\n';
}

void RecordStore::Save(int16_t n, const classIniFile::Entries& entries) {
  if (entries.isEmpty()) return;
  Refresh();
  if (kind_ == Kind::kUnreadable) return;
  const QString section = HandRecordSection(n);
  if (kind_ == Kind::kIndexed && known_) {
    if (SaveAtEnd(n, section, entries)) return;
    // Not to be written in place (a link, another's file), or changed by
    // others: then looked through again.
    Refresh();
    if (kind_ == Kind::kUnreadable) return;
  }
  SaveWhole(n, section, entries);
}

bool RecordStore::SaveAtEnd(int16_t n, const QString& section,
                            const classIniFile::Entries& entries) {
  QByteArray old;
  QList<BytePatch> retire;
  if (const auto found = at_.constFind(n); found != at_.cend()) {
    if (found->size <= kMaxSectionBytes) {
      QFile in;
      if (!OpenRegularFile(in, path_) || !in.seek(found->start)) return false;
      old = in.read(found->size);
      if (old.size() != found->size) return false;
    }
    retire.append({found->colon, ':', '-'});
    for (const qint64 at : shadowed_.value(n)) retire.append({at, ':', '-'});
    for (const BytePatch& p : retire)
      if (p.at < 0) return false;
  }
  QByteArray bytes = classIniFile::WithKeys(old, section, entries);
  const qsizetype colon = bytes.indexOf(':');
  if (colon < 0 || colon > bytes.indexOf('\n')) return false;
  const qsizetype lead = endsLine_ ? 0 : 2;
  if (lead) bytes.prepend("\r\n");
  FileStamp after = stamp_;
  if (!AppendToFile(path_, after, bytes, retire)) return false;
  const qint64 start = stamp_.size + lead;
  at_[n] = {start, bytes.size() - lead, start + colon};
  shadowedCount_ -= shadowed_.take(n).size();
  endsLine_ = true;
  stamp_ = after;
  return true;
}

void RecordStore::SaveWhole(int16_t n, const QString& section,
                            const classIniFile::Entries& entries) {
  SavedFile out(path_);
  if (!out.Open()) return;
  QFile in;
  const bool readable = kind_ == Kind::kIndexed && OpenRegularFile(in, path_);
  const auto found = readable ? at_.constFind(n) : at_.cend();
  char last = '\n';
  if (found != at_.cend()) {
    // The hand's section rewritten in its place, the rest copied as it stands.
    const Span span = *found;
    bool ok = Copy(in, out, span.start, &last) == span.start;
    QByteArray old;
    if (ok && span.size <= kMaxSectionBytes) {
      old = in.read(span.size);
      ok = old.size() == span.size;
    }
    const QByteArray bytes = classIniFile::WithKeys(old, section, entries);
    ok = ok && in.seek(span.start + span.size) && out.Write(bytes);
    const qint64 rest = ok ? Copy(in, out, -1, &last) : -1;
    // A file that changed on the way is left as it is.
    if (!ok || rest < 0 || span.start + span.size + rest != stamp_.size || !out.Commit()) {
      known_ = false;
      return;
    }
    const qint64 delta = bytes.size() - span.size;
    const auto moved = [&](qint64 at) { return at > span.start ? at + delta : at; };
    for (Span& s : at_) {
      s.start = moved(s.start);
      if (s.colon >= 0) s.colon = moved(s.colon);
    }
    for (QList<qint64>& later : shadowed_)
      for (qint64& at : later)
        if (at >= 0) at = moved(at);
    const qsizetype colon = bytes.indexOf(':');
    at_[n] = {span.start, bytes.size(),
              colon >= 0 && colon < bytes.indexOf('\n') ? span.start + colon : -1};
    if (rest > 0)
      endsLine_ = last == '\n';
    else
      endsLine_ = bytes.isEmpty() || bytes.endsWith('\n');
  } else {
    // The file as it stands (none, one too large to read or not a regular
    // file: nothing), then the hand's section.
    qint64 copied = 0;
    if (readable) {
      copied = Copy(in, out, -1, &last);
      if (copied != stamp_.size) {
        known_ = false;
        return;
      }
    } else {
      Forget();
    }
    QByteArray bytes = classIniFile::WithKeys(QByteArray(), section, entries);
    const qsizetype lead = last != '\n' ? 2 : 0;
    if (lead) bytes.prepend("\r\n");
    if (!out.Write(bytes) || !out.Commit()) {
      known_ = false;
      return;
    }
    at_[n] = {copied + lead, bytes.size() - lead, copied + bytes.indexOf(':')};
    endsLine_ = true;
  }
  stamp_ = out.Committed();
  kind_ = Kind::kIndexed;
  known_ = stamp_.IsFile();
}

classIniFile::Snapshot RecordStore::Load(int16_t n) {
  Refresh();
  const auto found = kind_ == Kind::kIndexed ? at_.constFind(n) : at_.cend();
  if (found == at_.cend() || found->size > kMaxSectionBytes) return {};
  QFile file;
  if (!OpenRegularFile(file, path_) || !file.seek(found->start)) return {};
  return classIniFile::Parse(file.read(found->size));
}

}  // namespace qv
