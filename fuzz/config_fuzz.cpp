// Fuzz target for the configuration files the client reads: each input is
// written beside a client on the fake services, once as the match
// configuration (read as message 80 reads a kept copy) and once as
// jadetask.xml (read as a table reset reads it). Every outcome the readers
// give is normal; only sanitizer reports, crashes and hangs are findings.
//
// Seeds: the files the build writes, bin/jadetask.xml and
// bin/served/match_demo.xml (copied into config-seeds/ beside the target).
//   build-fuzz/bin/config_fuzz -max_total_time=60 -max_len=1048576 corpus build-fuzz/config-seeds
#include <QApplication>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/client.h"
#include "support/fakes.h"

namespace {

void Put(const QString& path, const uint8_t* data, std::size_t size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (size > 0 && f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                      static_cast<qint64>(size))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fputs(qPrintable(text + '\n'), stderr);
  });
  static int qtArgc = 1;
  static char* qtArgv[] = {(*argv)[0], nullptr};
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Never destroyed: its end at exit would run after the statics it needs.
  new QApplication(qtArgc, qtArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // One client for the run: each read starts from nothing of its own.
  static qv::test::ClientFixture& fx = *new qv::test::ClientFixture;
  qv::Client& c = fx.c();
  const QString dir = fx.appDir.path();

  Put(dir + QStringLiteral("/m.xml"), data, size);
  c.match.MatchFileName = QStringLiteral("m.xml");
  c.match.direction = size % 2 == 0 ? 2 : 1;
  c.match.GetAllMatch();
  // What the panels read of it: every count within its table.
  if (c.match.AllMatchNum < 0 ||
      static_cast<std::size_t>(c.match.AllMatchNum) >= c.match.AllMatch.size() ||
      c.match.goods.RoomChipNum < 0 ||
      static_cast<std::size_t>(c.match.goods.RoomChipNum) >= c.match.goods.RoomChip.size() ||
      c.match.goods.GoodsNum < 0 ||
      static_cast<std::size_t>(c.match.goods.GoodsNum) >= c.match.goods.Goods.size())
    std::abort();

  Put(dir + QStringLiteral("/jadetask.xml"), data, size);
  QString why;
  c.shop.LoadJadeTaskXml(&why);
  if (c.shop.JadeRanks.empty() || c.shop.JadeTasks.empty()) std::abort();
  return 0;
}
