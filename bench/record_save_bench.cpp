// The record file save at the end of a hand. With 4,999 hands already in the
// file the client keeps (about 15 MB): the hand's section added at its end;
// and the first save into such a file left by an earlier run (looked
// through once, then saved whole). For comparison, an ini file's one save of
// a section with 100 hands in it, and the key-by-key writes the section used
// to take (one rewrite and sync of the whole file per key).
// And the files the client accepts at their limits: hand 1 saved into a
// section of 100,000 keys, and the hands of a new sitting saved into the
// 29 MB record an earlier one left (hand numbers start again at 1, so each
// hand is in the file already): the first save of the sitting (the file
// looked through once) and the saves of the hands after it.
// Goals: at most 20 ms for the one save at hand 5,000; under 100 ms for any
// save into the files at the limits.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "claims/hand_record.h"
#include "claims/record_store.h"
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

constexpr int16_t kHands = 5000;

// A sitting's record of hands 1..last, saved as the client saves them.
struct Sitting {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("info.qv"));
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(WonHand());
  qv::RecordStore store{path};
  explicit Sitting(int16_t last) {
    for (int16_t n = 1; n <= last; ++n) store.Save(n, entries);
  }
  qint64 Bytes() const { return QFile(path).size(); }
};

void SaveHand5000(benchmark::State& state) {
  Sitting sitting(kHands - 1);
  int16_t n = kHands;
  for (auto _ : state) sitting.store.Save(n++, sitting.entries);
  state.counters["hands"] = static_cast<double>(sitting.store.HandCount());
  state.counters["file_mib"] = static_cast<double>(sitting.Bytes()) / (1 << 20);
}
BENCHMARK(SaveHand5000)->Unit(benchmark::kMillisecond)->Iterations(2000);

// The first save of a sitting into 5,000 hands an earlier run left.
void SaveIntoAnEarlierRunsRecord(benchmark::State& state) {
  Sitting earlier(kHands);
  QFile f(earlier.path);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  f.close();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(earlier.path);
    QFile out(earlier.path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    qv::RecordStore store(earlier.path);
    state.ResumeTiming();
    store.Save(kHands + 1, earlier.entries);
  }
  state.counters["file_mib"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(SaveIntoAnEarlierRunsRecord)->Unit(benchmark::kMillisecond)->Iterations(10);

// A file put under the name anew before each timed save.
struct Hostile {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("info.qv"));
  QByteArray bytes;
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(WonHand());
  explicit Hostile(QByteArray b) : bytes(std::move(b)) { Put(); }
  void Put() const {
    QFile::remove(path);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
  }
};

void SaveIntoAHundredThousandKeySection(benchmark::State& state) {
  Hostile file(qv::bench::HundredThousandKeySection());
  for (auto _ : state) {
    state.PauseTiming();
    file.Put();
    qv::RecordStore store(file.path);
    state.ResumeTiming();
    store.Save(1, file.entries);
  }
  state.counters["section_kib"] = static_cast<double>(file.bytes.size()) / 1024;
}
BENCHMARK(SaveIntoAHundredThousandKeySection)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr int kEarlierHands = 9900;

void FirstSaveIntoA29MbEarlierSitting(benchmark::State& state) {
  Hostile file(qv::bench::EarlierSitting(kEarlierHands));
  for (auto _ : state) {
    state.PauseTiming();
    file.Put();
    qv::RecordStore store(file.path);
    state.ResumeTiming();
    store.Save(1, file.entries);
  }
  state.counters["file_mib"] = static_cast<double>(file.bytes.size()) / (1 << 20);
}
BENCHMARK(FirstSaveIntoA29MbEarlierSitting)->Unit(benchmark::kMillisecond)->Iterations(10);

// Hands 2, 3, ... of the new sitting, each already in the file.
void LaterSavesIntoA29MbEarlierSitting(benchmark::State& state) {
  Hostile file(qv::bench::EarlierSitting(kEarlierHands));
  qv::RecordStore store(file.path);
  store.Save(1, file.entries);
  int16_t n = 2;
  for (auto _ : state) store.Save(n++, file.entries);
  state.counters["file_mib"] = static_cast<double>(QFile(file.path).size()) / (1 << 20);
}
BENCHMARK(LaterSavesIntoA29MbEarlierSitting)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
