// The match panel's detail of a run whose configured prize list fills the
// configuration file to its limit, every row as short as it reads (some
// 130,000 rows): the first detail shown, a redraw of it, and the redraw a
// match message brings (the run's prizes worked out again, the list and the
// detail redrawn). Goal: each at most 100 ms, so no redraw stalls the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <cstdio>
#include <memory>

#include "app/client.h"
#include "desk/main_form.h"
#include "match/config_limits.h"
#include "match/match.h"
#include "match/match_controls.h"
#include "support/fakes.h"

namespace {

std::unique_ptr<qv::test::ClientFixture> fixture;

qv::Match& M() { return fixture->c().match; }

// One match whose prize list takes the rest of the file.
QByteArray ConfigAtTheLimit() {
  const QByteArray head =
      "<c><matchinfo n=\"1\"><m1 id=\"1\" na=\"M\" rm=\"\" mtype=\"1\" ex=\"g:1\" ut=\"8\" "
      "utl=\"4\" des=\"\" rl=\"\" pz=\"";
  const QByteArray tail = "\"/></matchinfo></c>";
  QByteArray rows;
  for (int k = 1;; ++k) {
    const QByteArray row = QByteArray::number(k) + ";g:1|";
    if (head.size() + rows.size() + row.size() + tail.size() > qv::kMaxConfigBytes) break;
    rows += row;
  }
  return head + rows + tail;
}

long rowsRead = 0;

bool Prepare() {
  QFile file(fixture->appDir.path() + QStringLiteral("/m.xml"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(ConfigAtTheLimit());
  file.close();
  qv::Match& m = M();
  m.MatchFileName = QStringLiteral("m.xml");
  m.initMatchUI();
  if (!m.GetAllMatch() || m.AllMatchNum != 1) return false;
  rowsRead = m.AllMatch[1].prizeTab.Rows();
  m.MatchConfigReady = true;
  m.MatchConfigParsed = true;
  m.G_MatchType = 1;
  qv::CurMatchRec run;
  run.CId = 1;
  run.MatchIndex = 1;
  run.StratTime = QStringLiteral("10:00:00");
  run.DurationText = QStringLiteral("10分");
  run.LPrizeList.Resize(1);
  m.CurMatch.assign(2, qv::CurMatchRec{});
  m.CurMatch[1] = run;
  m.CurMatchNum = 1;
  m.GetMatchPrizeText(1, 0, QString());
  m.splitMatchInfo();
  int16_t page = 1;
  m.InitCurMatchShow(page);
  fixture->c().mainForm->Pic_matchDetail->show();
  return true;
}

void Count(benchmark::State& state) {
  state.counters["rows"] = static_cast<double>(rowsRead);
  state.counters["lines"] = static_cast<double>(M().Ui().LblPrizeInfo.size());
}

// Runs first: the prize lines are made here.
void FirstDetail(benchmark::State& state) {
  for (auto _ : state) M().ShowMatchDetail(1);
  Count(state);
}
BENCHMARK(FirstDetail)->Unit(benchmark::kMillisecond)->Iterations(1);

void Redraw(benchmark::State& state) {
  for (auto _ : state) M().ShowMatchDetail(1);
  Count(state);
}
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void RedrawOnAMessage(benchmark::State& state) {
  for (auto _ : state) {
    M().GetMatchPrizeText(1, 3, QString());
    M().RefreshMatchDetail(1);
  }
  Count(state);
}
BENCHMARK(RedrawOnAMessage)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  fixture = std::make_unique<qv::test::ClientFixture>();
  if (!Prepare()) {
    std::fprintf(stderr, "match_detail_bench: the configuration was not read\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture.reset();
  return 0;
}
