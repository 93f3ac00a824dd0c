#pragma once
// Ini files as the Windows private-profile functions treat them: sections and
// keys matched without regard to case, GBK text, CRLF lines, a missing file
// or key read as "", writes that create the file, section or key. Only
// regular files are read (a FIFO or device of the name reads as missing and
// is never written over); a save never writes through a symbolic link.
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

class classIniFile {
 public:
  // Ini files are read whole; a larger file is left alone, neither read nor
  // rewritten. A reading keeps each key of the file, so a file of the
  // shortest keys costs about 14 times its size: a megabyte holds some 250
  // hands of the session record.
  static constexpr qint64 kMaxFileBytes = 1 << 20;

  void setINIFileName(const QString& path) { path_ = path; }
  QString INIFileName() const { return path_; }

  // Control characters never reach the file (NULs are dropped, the others
  // become blanks): a line break in a value would add keys and sections.
  void WriteIniKey(const QString& section, const QString& key, const QString& value);
  // The same as writing each key in turn, in one atomic save of the file.
  using Entries = QList<QPair<QString, QString>>;
  void WriteIniKeys(const QString& section, const Entries& entries);
  // A file's bytes with the keys written into the section as WriteIniKeys
  // writes them (the section added at the end when it has none). Given only
  // a section's own lines, it gives that section alone.
  static QByteArray WithKeys(const QByteArray& file, const QString& section,
                             const Entries& entries);
  // The section name of a "[name]" line (without its line end), as readers
  // take it; nullopt for any other line.
  static std::optional<QString> SectionHeader(QByteArrayView line);
  // Reads the file for this one key.
  QString GetIniKey(const QString& section, const QString& key) const;

  // The file read once, for many lookups: the same answers as GetIniKey on
  // the file as it stood.
  class Snapshot {
   public:
    QString GetIniKey(const QString& section, const QString& key) const;
    // How many distinct keys the section holds.
    qsizetype KeyCount(const QString& section) const;

   private:
    friend class classIniFile;
    static Snapshot Of(QByteArray bytes);
    struct Line {  // a file is far below 4 GB
      quint32 start = 0;
      quint32 size = 0;
    };
    QByteArray bytes_;                               // the file
    QHash<QString, QHash<QString, Line>> sections_;  // case-folded names; line of each key
  };
  Snapshot Read() const;
  // The same reading of a file's bytes (a file larger than the reader takes
  // reads as empty, as Read leaves it).
  static Snapshot Parse(const QByteArray& bytes);
  void DelIniKey(const QString& section, const QString& key);
  void DelIniSec(const QString& section);

  // Folder and file name joined by exactly one backslash.
  static QString BuildPath(const QString& folder, const QString& file);

 private:
  QString path_;
};

}  // namespace qv
