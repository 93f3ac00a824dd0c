// Opening a finished hand from the session record window at hand 5,000 of a
// sitting (about 15 MB of record): the settlement window rebuilt from hand
// 1's and hand 5,000's sections; the first opening of such a record left by
// an earlier run (looked through once); and the memory the record costs: the
// heap it holds and the resident peak it adds over the 5,000 saves, the loads
// and a look through an earlier run's record. For comparison, the key-by-key
// reads the load once took of a 100-hand ini file (the whole file read and
// decoded again for each of its ~130 keys).
// And the files the client accepts at their limits: the first opening of a
// 29 MB record an earlier sitting left, and of a hand whose section holds
// 100,000 keys or as many score lines as its size allows.
// Goals: at most 20 ms for a load and 20 MB for the memory at hand 5,000;
// under 100 ms for any load of the files at the limits.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "claims/claims.h"
#include "claims/hand_record.h"
#include "claims/record_store.h"
#include "media/ini_file.h"
#include "process_memory.h"
#include "support/fakes.h"
#include "won_hand.h"

namespace {

constexpr int16_t kHands = 5000;

std::unique_ptr<qv::test::ClientFixture> fixture;

using qv::bench::WonHand;

qv::Claims& Claims() { return fixture->c().claims; }

using qv::bench::ResetPeak;
using qv::bench::StatusMb;

double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

// The sitting's hands, each saved at its end as the client saves it; the
// memory that took and holds.
double heldMb = 0, peakMb = 0;
void PlayASitting() {
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(WonHand());
  // The first hand shown makes the window's tile pictures: not the record's.
  Claims().Record().Save(1, entries);
  Claims().LoadGameRecord(1);
  ResetPeak();
  const double heap = HeapMb(), rss = StatusMb("VmRSS:");
  for (int16_t n = 2; n <= kHands; ++n) Claims().Record().Save(n, entries);
  Claims().LoadGameRecord(1);
  Claims().LoadGameRecord(kHands);
  heldMb = HeapMb() - heap;
  peakMb = StatusMb("VmHWM:") - rss;
}

void LoadHand(benchmark::State& state) {
  const auto n = static_cast<int16_t>(state.range(0));
  for (auto _ : state) Claims().LoadGameRecord(n);
  state.counters["hands"] = static_cast<double>(Claims().Record().HandCount());
  state.counters["file_mib"] =
      static_cast<double>(QFile(Claims().RecordFilePath()).size()) / (1 << 20);
}
BENCHMARK(LoadHand)->Arg(1)->Arg(kHands)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The record as another run left it: read through once at the first load.
void FirstLoadOfAnEarlierRunsRecord(benchmark::State& state) {
  const QString path = Claims().RecordFilePath();
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  f.close();
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    ResetPeak();
    const double rss = StatusMb("VmRSS:");
    state.ResumeTiming();
    Claims().LoadGameRecord(kHands);
    state.PauseTiming();
    peak = std::max(peak, StatusMb("VmHWM:") - rss);
    state.ResumeTiming();
  }
  state.counters["peak_mb"] = peak;
}
BENCHMARK(FirstLoadOfAnEarlierRunsRecord)->Unit(benchmark::kMillisecond)->Iterations(10);

void RecordMemoryAtHand5000(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(heldMb);
  state.counters["held_mb"] = heldMb;
  state.counters["peak_mb"] = peakMb;
}
BENCHMARK(RecordMemoryAtHand5000)->Iterations(1);

void ReadKeyByKey(benchmark::State& state) {
  QTemporaryDir dir;
  qv::classIniFile ini;
  ini.setINIFileName(dir.filePath(QStringLiteral("info.qv")));
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(WonHand());
  for (int16_t n = 1; n <= 100; ++n) ini.WriteIniKeys(qv::HandRecordSection(n), entries);
  const QString section = qv::HandRecordSection(100);
  for (auto _ : state)
    for (const auto& entry : entries) benchmark::DoNotOptimize(ini.GetIniKey(section, entry.first));
}
BENCHMARK(ReadKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file put under the record's name, then hand n opened, as the first
// opening of the sitting.
void FirstLoadOf(benchmark::State& state, const QByteArray& bytes, int16_t n) {
  const QString path = Claims().RecordFilePath();
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.close();
    state.ResumeTiming();
    Claims().LoadGameRecord(n);
  }
  state.counters["file_mib"] = static_cast<double>(bytes.size()) / (1 << 20);
}

void FirstLoadOfA29MbEarlierSitting(benchmark::State& state) {
  FirstLoadOf(state, qv::bench::EarlierSitting(9900), 9900);
}
BENCHMARK(FirstLoadOfA29MbEarlierSitting)->Unit(benchmark::kMillisecond)->Iterations(10);

void LoadAHundredThousandKeySection(benchmark::State& state) {
  FirstLoadOf(state, qv::bench::HundredThousandKeySection(), 1);
}
BENCHMARK(LoadAHundredThousandKeySection)->Unit(benchmark::kMillisecond)->Iterations(10);

// Score lines up to the section's limit: each list as long as the lines allow.
void LoadASectionOfScoreLines(benchmark::State& state) {
  QByteArray section = "[juNum:1]\r\n";
  for (int list = 0; list <= 7; ++list) {
    const QByteArray count = "count( " + QByteArray::number(list) + " )";
    section += count + "=99999\r\n";
    for (int line = 0; line < 5800; ++line)
      section += count + "( " + QByteArray::number(line) + " )=x\r\n";
  }
  FirstLoadOf(state, section, 1);
  state.counters["section_kib"] = static_cast<double>(section.size()) / 1024;
}
BENCHMARK(LoadASectionOfScoreLines)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  fixture = std::make_unique<qv::test::ClientFixture>();
  Claims().Score();  // the window exists before the memory is measured
  PlayASitting();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture.reset();
  return 0;
}
