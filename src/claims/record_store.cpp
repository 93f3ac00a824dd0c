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

void RecordStore::Refresh() {
  struct stat st {};
  if (::stat(QFile::encodeName(path_).constData(), &st) != 0) {
    own_ = {};
    at_.clear();
    stamp_ = {};
    known_ = true;
    kind_ = errno == ENOENT ? Kind::kMissing : Kind::kRefused;
    return;
  }
  if (!S_ISREG(st.st_mode)) {  // never opened, never written over
    own_ = {};
    at_.clear();
    stamp_ = {};
    known_ = false;
    kind_ = Kind::kRefused;
    return;
  }
  const FileStamp now = FileStamp::Of(st);
  if (known_ && now == stamp_) return;
  // Changed since: whatever the file is now, the client did not leave it so.
  own_ = {};
  at_.clear();
  stamp_ = now;
  known_ = true;
  if (st.st_size > kMaxForeignBytes) {
    kind_ = Kind::kOversized;
    return;
  }
  QFile file;
  bool missing = false;
  if (!OpenRegularFile(file, path_, &missing)) {
    kind_ = missing ? Kind::kMissing : Kind::kRefused;
    stamp_ = {};
    known_ = false;
    return;
  }
  Scan(file);
  kind_ = Kind::kIndexed;
  // A file that changed while it was read is read again at the next use.
  struct stat after {};
  if (::fstat(file.handle(), &after) != 0 || !(FileStamp::Of(after) == now)) known_ = false;
}

// Finds the first section of each hand. Read a chunk at a time: the memory
// it takes is the chunk and the index, whatever the file holds.
void RecordStore::Scan(QFile& file) {
  QByteArray chunk(kChunk, Qt::Uninitialized);
  QByteArray head;
  head.reserve(kHeadBytes);
  qint64 pos = 0, lineStart = 0;
  std::optional<int16_t> current;
  const auto endLine = [&](qint64 next) {
    QByteArrayView line(head);
    if (line.endsWith('\r')) line.chop(1);
    if (const auto name = classIniFile::SectionHeader(line)) {
      if (current) at_[*current].size = lineStart - at_[*current].start;
      current.reset();
      const auto hand = HandOf(*name);
      if (hand && !at_.contains(*hand)) {
        current = hand;
        at_.insert(*hand, {lineStart, 0});
      }
    }
    head.clear();
    lineStart = next;
  };
  for (;;) {
    const qint64 n = file.read(chunk.data(), kChunk);
    if (n <= 0) break;
    const char* p = chunk.constData();
    for (qsizetype i = 0; i < n;) {
      const void* nl = std::memchr(p + i, '\n', static_cast<size_t>(n - i));
      const qsizetype end = nl ? static_cast<const char*>(nl) - p : n;
      if (head.size() < kHeadBytes) head.append(p + i, std::min(end - i, kHeadBytes - head.size()));
      if (!nl) break;
      endLine(pos + end + 1);
      i = end + 1;
    }
    pos += n;
    if (pos > kMaxForeignBytes) break;  // it grew while being read
  }
  if (pos > lineStart) endLine(pos);
  if (current) at_[*current].size = pos - at_[*current].start;
}

void RecordStore::Save(int16_t n, const classIniFile::Entries& entries) {
  if (entries.isEmpty()) return;
  Refresh();
  if (kind_ == Kind::kRefused) return;
  const QString section = HandRecordSection(n);
  // A new hand's section goes at the end of the file this client saved,
  // when it is still as the client left it.
  if (kind_ == Kind::kIndexed && known_ && !at_.contains(n) && own_.SameFile(stamp_)) {
    const QByteArray bytes = classIniFile::WithKeys(QByteArray(), section, entries);
    FileStamp after = stamp_;
    if (AppendToFile(path_, after, bytes)) {
      at_.insert(n, {stamp_.size, bytes.size()});
      stamp_ = own_ = after;
      return;
    }
    known_ = false;  // changed by others: looked at again
    Refresh();
    if (kind_ == Kind::kRefused) return;
  }
  SaveWhole(n, section, entries);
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
    for (Span& s : at_)
      if (s.start > span.start) s.start += delta;
    at_[n] = {span.start, bytes.size()};
  } else {
    // The file as it stands (none, or one too large to read: nothing), then
    // the hand's section.
    qint64 copied = 0;
    if (readable) {
      copied = Copy(in, out, -1, &last);
      if (copied != stamp_.size) {
        known_ = false;
        return;
      }
    } else {
      at_.clear();
    }
    QByteArray bytes = classIniFile::WithKeys(QByteArray(), section, entries);
    if (last != '\n') bytes.prepend("\r\n");
    if (!out.Write(bytes) || !out.Commit()) {
      known_ = false;
      return;
    }
    at_[n] = {last != '\n' ? copied + 2 : copied, last != '\n' ? bytes.size() - 2 : bytes.size()};
  }
  stamp_ = own_ = out.Committed();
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
