#pragma once
// Ini files as the Windows private-profile functions treat them: sections and
// keys matched without regard to case, GBK text, CRLF lines, a missing file
// or key read as "", writes that create the file, section or key.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace qv {

class classIniFile {
 public:
  void setINIFileName(const QString& path) { path_ = path; }
  QString INIFileName() const { return path_; }

  // Control characters never reach the file (NULs are dropped, the others
  // become blanks): a line break in a value would add keys and sections.
  void WriteIniKey(const QString& section, const QString& key, const QString& value);
  // The same as writing each key in turn, in one atomic save of the file.
  using Entries = QList<QPair<QString, QString>>;
  void WriteIniKeys(const QString& section, const Entries& entries);
  QString GetIniKey(const QString& section, const QString& key) const;
  // A whole section read in one pass of the file, for a reader of many keys:
  // Get gives what GetIniKey would for each key.
  class Section {
   public:
    QString Get(const QString& key) const;
    // How many distinct keys the section holds.
    qsizetype size() const { return values_.size(); }

   private:
    friend class classIniFile;
    QHash<QString, QString> values_;  // by case-folded key; the first of a repeated key
  };
  Section GetIniSection(const QString& section) const;
  void DelIniKey(const QString& section, const QString& key);
  void DelIniSec(const QString& section);

  // Folder and file name joined by exactly one backslash.
  static QString BuildPath(const QString& folder, const QString& file);

 private:
  QString path_;
};

}  // namespace qv
