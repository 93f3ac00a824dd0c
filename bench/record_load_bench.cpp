// Opening a finished hand from the session record window, with 100 hands in
// the record file: the settlement window rebuilt from hand 100's section,
// against the key-by-key reads the load used to take (the whole file read and
// decoded again for each of its ~130 keys). Goal: at most 20 ms for the load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "claims/claims.h"
#include "claims/hand_record.h"
#include "media/ini_file.h"
#include "support/fakes.h"
#include "won_hand.h"

namespace {

std::unique_ptr<qv::test::ClientFixture> fixture;

using qv::bench::WonHand;

qv::Claims& Claims() { return fixture->c().claims; }

void WriteHundredHands() {
  qv::classIniFile ini;
  ini.setINIFileName(Claims().RecordFilePath());
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(WonHand());
  for (int16_t n = 1; n <= 100; ++n) ini.WriteIniKeys(qv::HandRecordSection(n), entries);
}

void LoadHand100(benchmark::State& state) {
  for (auto _ : state) Claims().LoadGameRecord(100);
  state.counters["keys"] = static_cast<double>(qv::HandRecordEntries(WonHand()).size());
}
BENCHMARK(LoadHand100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void ReadKeyByKey(benchmark::State& state) {
  qv::classIniFile ini;
  ini.setINIFileName(Claims().RecordFilePath());
  const qv::classIniFile::Entries entries = qv::HandRecordEntries(WonHand());
  const QString section = qv::HandRecordSection(100);
  for (auto _ : state)
    for (const auto& entry : entries) benchmark::DoNotOptimize(ini.GetIniKey(section, entry.first));
}
BENCHMARK(ReadKeyByKey)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  fixture = std::make_unique<qv::test::ClientFixture>();
  WriteHundredHands();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture.reset();
  return 0;
}
