// The default bet per user, kept in userinfo.ini in the program's folder:
// section [user], "num" entries of "usernameN" and "chipN".
#include <QFile>
#include <algorithm>

#include "media/ini_file.h"
#include "platform/scale.h"
#include "shop/number_text.h"
#include "shop/shop.h"

namespace qv {

namespace {

const QString kSection = QStringLiteral("user");
// Counts and bets are 16-bit numbers in the file's format.
constexpr double kLargestEntry = 32767;

QString IniPath(const QString& appDir) { return appDir + QStringLiteral("/userinfo.ini"); }

double WholeValue(const QString& text) {
  return static_cast<double>(RoundHalfEven(TextValue(text)));
}

// Lookups go to one reading of the file: a file of many users would
// otherwise be read and decoded again for every entry.
long EntryCount(const classIniFile::Snapshot& ini) {
  return static_cast<long>(
      std::clamp(WholeValue(ini.GetIniKey(kSection, QStringLiteral("num"))), 0.0, kLargestEntry));
}

// The entry 1..N holding the user, 0 when none.
long FindUser(const classIniFile::Snapshot& ini, const QString& user) {
  const long n = EntryCount(ini);
  for (long i = 1; i <= n; ++i)
    if (ini.GetIniKey(kSection, QStringLiteral("username") + QString::number(i)) == user) return i;
  return 0;
}

}  // namespace

int32_t Shop::LoadDefaultChip() {
  const QString path = IniPath(c.svc.appDir);
  if (!QFile::exists(path)) return 1;
  classIniFile file;
  file.setINIFileName(path);
  const classIniFile::Snapshot ini = file.Read();
  const long i = FindUser(ini, c.game.custom[0].name);
  if (i == 0) return 1;
  const double chip =
      WholeValue(ini.GetIniKey(kSection, QStringLiteral("chip") + QString::number(i)));
  return static_cast<int32_t>(std::clamp(chip, 1.0, kLargestEntry));
}

void Shop::SaveDefaultChip(int32_t chip) {
  classIniFile ini;
  ini.setINIFileName(IniPath(c.svc.appDir));
  const QString user = c.game.custom[0].name;
  const classIniFile::Snapshot read = ini.Read();
  const long i = FindUser(read, user);
  if (i > 0) {
    ini.WriteIniKey(kSection, QStringLiteral("chip") + QString::number(i), QString::number(chip));
    return;
  }
  const QString n = QString::number(EntryCount(read) + 1);
  ini.WriteIniKeys(kSection, {{QStringLiteral("num"), n},
                              {QStringLiteral("username") + n, user},
                              {QStringLiteral("chip") + n, QString::number(chip)}});
}

}  // namespace qv
