/*
 * Builds the key strings and the ordered key/value list that make up one hand's section of the
 * record file, from the values held in a HandRecord.
 */
#include "claims/hand_record.h"

namespace qv {

namespace {
QString Key(const char* name, long i) {
  return QString::fromLatin1(name) + QStringLiteral("( ") + QString::number(i) +
         QStringLiteral(" )");
}
}  // namespace

QString HandRecordSection(int16_t n) { return QStringLiteral("juNum:") + QString::number(n); }

QString HandRecordCountKey(long list) { return Key("count", list); }
QString HandRecordLineKey(long list, long line) {
  return HandRecordCountKey(list) + QStringLiteral("( ") + QString::number(line) +
         QStringLiteral(" )");
}
QString HandRecordColourKey(long list) {
  return HandRecordCountKey(list) + QStringLiteral(" ForeColor");
}
QString HandRecordKey(const char* name, long i) { return Key(name, i); }

classIniFile::Entries HandRecordEntries(const HandRecord& r) {
  classIniFile::Entries e;
  // Only a capacity hint: the fixed keys number 51, and each list line adds one more, growing the
  // list past 160 if needed.
  e.reserve(160);
  for (long seat = 0; seat <= 3; ++seat) {
    e.append({Key("name", seat), r.name[seat]});
    e.append({Key("PicIndex", seat), r.PicIndex[seat]});
  }
  for (long list = 0; list <= 7; ++list) {
    const QStringList& lines = r.lines[list];
    // Each list's count is appended before its lines, and a list with no lines still gets a count
    // of 0.
    e.append({HandRecordCountKey(list), QString::number(lines.size())});
    for (long line = 0; line < lines.size(); ++line)
      e.append({HandRecordLineKey(list, line), lines[line]});
  }
  // Only the first four lists carry a colour key.
  for (long list = 0; list <= 3; ++list)
    e.append({HandRecordColourKey(list), QString::number(r.colour[list])});
  for (long k = 0; k <= 4; ++k) {
    e.append({Key("zhanjimingGang", k), QString::number(r.mingGang[k])});
    e.append({Key("zhanjianGang", k), QString::number(r.anGang[k])});
    e.append({Key("zhanjiPeng", k), QString::number(r.peng[k])});
  }
  for (long k = 0; k <= 13; ++k) e.append({Key("zhanjipai", k), QString::number(r.pai[k])});
  // The drawn flag is stored as "1" or "0".
  e.append({QStringLiteral("huangzhuang"), r.drawn ? QStringLiteral("1") : QStringLiteral("0")});
  // The window marks the winner by colour alone, and a later hand recolours it.
  e.append({QStringLiteral("winner"), QString::number(r.winner)});
  return e;
}

}  // namespace qv
