#pragma once
// The record file of a sitting, kept for as long as the table is: an ini file
// of one section per hand ("juNum:" and the number) that grows by a section
// per hand, past the size an ini file is read whole at. Where each hand's
// section stands is kept, so a save adds the new hand's section at the end of
// the file and a load reads that one section; neither reads the whole file.
#include <QHash>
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

  explicit RecordStore(QString path) : path_(std::move(path)) {}

  // Writes hand n's keys as writing each key in turn would: a hand not in
  // the file yet gets its section at the end; one in the file has its keys
  // replaced in one safe save of the whole file.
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
    qint64 start = 0;  // of the section's header line
    qint64 size = 0;   // up to the next header line or the end
  };
  enum class Kind { kMissing, kIndexed, kRefused, kOversized };

  // Brings the index in step with the file under the name.
  void Refresh();
  void Scan(QFile& file);
  // The whole file saved anew with hand n's section written in.
  void SaveWhole(int16_t n, const QString& section, const classIniFile::Entries& entries);

  QString path_;
  Kind kind_ = Kind::kMissing;
  FileStamp stamp_;  // the file the index describes (read through a link)
  FileStamp own_;    // the file this client saved under the name, as it left it
  bool known_ = false;
  QHash<int16_t, Span> at_;  // the first section of each hand
};

}  // namespace qv
