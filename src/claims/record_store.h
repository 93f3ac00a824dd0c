#pragma once
// The record file of a sitting, kept for as long as the table is: an ini file
// of one section per hand ("juNum:" and the number) that grows by a section
// per hand, past the size an ini file is read whole at. Where each hand's
// section stands is kept, so a save adds the hand's section at the end of the
// file and a load reads that one section; neither reads the whole file.
//
// A hand saved again (numbers start over at 1 with each login, so a record
// left by an earlier sitting holds them already) gets its section, with the
// keys written into what it held, at the end too, and the section it replaces
// is renamed in place ("juNum:7" becomes "juNum-7", a name no hand reads):
// every reader finds the same keys as in a save of the whole file with the
// section rewritten where it stood, and a save costs the one section whatever
// the file holds.
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

#include "media/ini_file.h"
#include "platform/saved_file.h"

class QFile;

namespace qv {

class RecordStore {
 public:
  // A file the client did not leave as it is (from an earlier run, or
  // changed by others) is looked through once to find its sections, and only
  // up to this size (some 10,000 full hands); a larger one reads as empty and
  // the first save replaces it.
  static constexpr qint64 kMaxForeignBytes = qint64{32} << 20;
  // A section longer than an ini file may be reads as missing.
  static constexpr qint64 kMaxSectionBytes = classIniFile::kMaxFileBytes;
  // Later sections of a hand already seen are unread; more of them than this
  // in one file is damage, and the file is taken as the oversized one is.
  static constexpr qsizetype kMaxShadowed = 1024;

  explicit RecordStore(QString path) : path_(std::move(path)) {}

  // Writes hand n's keys as writing each key in turn would. Into the file
  // under the name when it is a regular file of this user's, under that name
  // alone; anything else under the name but a folder (a link, a FIFO, a
  // device, another's file) is replaced by a whole save, never written
  // through.
  void Save(int16_t n, const classIniFile::Entries& entries);
  // Hand n's section alone, read for its keys; empty when there is none.
  classIniFile::Snapshot Load(int16_t n);

  // How many hands the file holds (for the benchmarks and tests).
  qsizetype HandCount() {
    Refresh();
    return at_.size();
  }

 private:
  struct Span {
    qint64 start = 0;   // of the section's header line
    qint64 size = 0;    // up to the next header line or the end
    qint64 colon = -1;  // where the header's ':' stands; -1 when not within its first bytes
  };
  enum class Kind {
    kMissing,
    kIndexed,
    kOther,       // not a regular file: a save replaces it
    kUnreadable,  // a regular file that cannot be read: left alone
    kOversized,
  };

  // Brings the index in step with the file under the name.
  void Refresh();
  void Scan(QFile& file);
  // The whole file saved anew with hand n's section written in.
  void SaveWhole(int16_t n, const QString& section, const classIniFile::Entries& entries);
  // Hand n's section added at the end and the hand's sections before it
  // renamed, in the file as indexed; false, with the file unchanged, when it
  // may not be written in place.
  bool SaveAtEnd(int16_t n, const QString& section, const classIniFile::Entries& entries);
  void Forget();

  QString path_;
  Kind kind_ = Kind::kMissing;
  FileStamp stamp_;  // the file the index describes (read through a link)
  bool known_ = false;
  QHash<int16_t, Span> at_;  // the first section of each hand
  // Where the ':' of each later section of a hand stands.
  QHash<int16_t, QList<qint64>> shadowed_;
  qsizetype shadowedCount_ = 0;
  bool endsLine_ = true;  // the file is empty or ends with a line end
};

}  // namespace qv
