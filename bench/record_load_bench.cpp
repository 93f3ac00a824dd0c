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

namespace {

std::unique_ptr<qv::test::ClientFixture> fixture;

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
