#pragma once
// One hand's section of the record file: what the settlement window showed,
// as the keys and values written in one save.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "media/ini_file.h"

namespace qv {

struct HandRecord {
  std::array<QString, 4> name, PicIndex;  // per seat; empty for an empty seat
  std::array<QStringList, 8> lines;       // the settlement lists State(0..7)
  std::array<int32_t, 4> colour{};        // text colours of State(0..3)
  std::array<int16_t, 5> mingGang{}, anGang{}, peng{};
  std::array<int16_t, 14> pai{};
  bool drawn = false;
  int16_t winner = -1;  // relative seat of the winner; -1 for none
};

// The section of hand n: "juNum:" and the number.
QString HandRecordSection(int16_t n);
// Keys: "name( 2 )", "count( 5 )", "count( 5 )( 3 )", "count( 1 ) ForeColor".
QString HandRecordKey(const char* name, long i);
QString HandRecordCountKey(long list);
QString HandRecordLineKey(long list, long line);
QString HandRecordColourKey(long list);
// The keys in the order a fresh section lists them.
classIniFile::Entries HandRecordEntries(const HandRecord& r);

}  // namespace qv
