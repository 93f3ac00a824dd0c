#pragma once
// Ini files as the Windows private-profile functions treat them: sections and
// keys matched without regard to case, GBK text, CRLF lines, a missing file
// or key read as "", writes that create the file, section or key.
#include <QString>

namespace qv {

class classIniFile {
 public:
  void setINIFileName(const QString& path) { path_ = path; }
  QString INIFileName() const { return path_; }

  void WriteIniKey(const QString& section, const QString& key, const QString& value);
  QString GetIniKey(const QString& section, const QString& key) const;
  void DelIniKey(const QString& section, const QString& key);
  void DelIniSec(const QString& section);

  // Folder and file name joined by exactly one backslash.
  static QString BuildPath(const QString& folder, const QString& file);

 private:
  QString path_;
};

}  // namespace qv
