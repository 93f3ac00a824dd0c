// The record file save at the end of a hand, with 100 hands already in the
// file: the hand's section in one save, against the key-by-key writes the
// section used to take (one rewrite and sync of the whole file per key).
// Goal: at most 20 ms for the one save.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "claims/hand_record.h"
#include "media/ini_file.h"

namespace {

// A won hand as the settlement window shows it: 18 lines per item column.
qv::HandRecord WonHand() {
  qv::HandRecord r;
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

struct RecordFile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("info.qv"));
  QByteArray hundredHands;
  const qv::HandRecord hand = WonHand();
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(hand);

  RecordFile() {
    qv::classIniFile ini;
    ini.setINIFileName(path);
    for (int16_t n = 1; n <= 100; ++n) ini.WriteIniKeys(qv::HandRecordSection(n), entries);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    hundredHands = f.readAll();
  }
  void Restore() {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(hundredHands);
  }
};

void SaveOneSection(benchmark::State& state) {
  RecordFile file;
  qv::classIniFile ini;
  ini.setINIFileName(file.path);
  for (auto _ : state) {
    state.PauseTiming();
    file.Restore();
    state.ResumeTiming();
    ini.WriteIniKeys(qv::HandRecordSection(101), qv::HandRecordEntries(file.hand));
  }
  state.counters["keys"] = static_cast<double>(file.entries.size());
  state.counters["file_kib"] = static_cast<double>(file.hundredHands.size()) / 1024;
}
BENCHMARK(SaveOneSection)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void SaveKeyByKey(benchmark::State& state) {
  RecordFile file;
  qv::classIniFile ini;
  ini.setINIFileName(file.path);
  for (auto _ : state) {
    state.PauseTiming();
    file.Restore();
    state.ResumeTiming();
    for (const auto& [key, value] : file.entries)
      ini.WriteIniKey(qv::HandRecordSection(101), key, value);
  }
}
BENCHMARK(SaveKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
