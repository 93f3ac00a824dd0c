// The record file save at the end of a hand, with 100 hands already in the
// file: the hand's section in one save, against the key-by-key writes the
// section used to take (one rewrite and sync of the whole file per key).
// Goal: at most 20 ms for the one save.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "claims/hand_record.h"
#include "media/ini_file.h"
#include "won_hand.h"

namespace {

using qv::bench::WonHand;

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
