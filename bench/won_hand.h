#pragma once
// The hand both record-file benchmarks write: a won hand as full as the
// settlement window gets.
#include <QByteArray>
#include <QStringList>

#include "claims/hand_record.h"
#include "media/ini_file.h"

namespace qv::bench {

// A won hand as the settlement window shows it: 18 lines per item column.
inline HandRecord WonHand() {
  HandRecord r;
  const QStringList column = {"初始：12000",
                              "房间底金:  100",
                              "",
                              "卡胡    +15",
                              "明杠    +5",
                              "",
                              "",
                              "庄家    +5",
                              "",
                              "自摸    ×2",
                              "",
                              "====================",
                              "小计:900",
                              "总分：900金币",
                              "",
                              "封顶",
                              "自摸 清一色 门清",
                              "最终分：900金币"};
  for (int i = 0; i < 4; ++i) {
    r.name[i] = QStringLiteral("玩家名字八个汉字");
    r.PicIndex[i] = QString::number(i + 3);
    r.lines[i] = column;
    r.lines[i + 4] = QStringList{QStringLiteral("最终分：900金币")};
  }
  r.mingGang[0] = 0x25;
  r.peng[0] = 0x47;
  for (int k = 0; k < 8; ++k) r.pai[k] = static_cast<int16_t>(0x81 + k);
  return r;
}

// Files the client accepts at their limits, as an earlier sitting or anyone
// else may leave them.
// Hand 1's section of 100,000 short keys, just under a section's size limit.
inline QByteArray HundredThousandKeySection() {
  QByteArray out = "[juNum:1]\r\n";
  for (int k = 0; k < 100000; ++k) out += "k" + QByteArray::number(k, 36) + "=1\r\n";
  return out;
}

// An earlier sitting's record of hands 1..last as the client writes them
// (about 3 KB a hand: 29 MB at 9,900 hands, under the 32 MB a record is
// looked through at).
inline QByteArray EarlierSitting(int last) {
  QByteArray out;
  const classIniFile::Entries entries = HandRecordEntries(WonHand());
  const QByteArray one = classIniFile::WithKeys(QByteArray(), HandRecordSection(1), entries);
  const QByteArray header = "[juNum:1]";
  out.reserve(static_cast<qsizetype>(last) * (one.size() + 8));
  for (int n = 1; n <= last; ++n) {
    out += "[juNum:" + QByteArray::number(n) + "]";
    out.append(one.constData() + header.size(), one.size() - header.size());
  }
  return out;
}

}  // namespace qv::bench
