#pragma once
// The hand both record-file benchmarks write: a won hand as full as the
// settlement window gets.
#include <QStringList>

#include "claims/hand_record.h"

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

}  // namespace qv::bench
