// Memory of loading each file the client reads beside the program, at its
// size limit and shaped to cost the most (as many small entries as the
// limits let in): the peak resident memory the load adds and what it keeps.
// Goal: at most 20 MB at the peak for each file.
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/client.h"
#include "interaction/rule_form.h"
#include "match/config_limits.h"
#include "media/ini_file.h"
#include "platform/gbk.h"
#include "process_memory.h"
#include "shop/jade_limits.h"
#include "shop/shop.h"
#include "support/fakes.h"

namespace {

constexpr double kGoalMb = 20.0;

using qv::bench::ResetPeak;
using qv::bench::StatusMb;

// Entries made by entry(i), i = 1, 2, ..., between head and the tail made
// by tail(count), while the file stays within limit bytes and count within
// maxCount.
QByteArray Filled(qint64 limit, int maxCount, const QByteArray& head,
                  const std::function<QByteArray(int)>& entry,
                  const std::function<QByteArray(int)>& tail) {
  QByteArray body;
  int n = 0;
  while (n < maxCount) {
    const QByteArray next = entry(n + 1);
    if (head.size() + body.size() + next.size() + tail(n + 1).size() > limit) break;
    body += next;
    ++n;
  }
  return head + body + tail(n);
}

QByteArray N(int i) { return QByteArray::number(i); }

// A section whose count leads it, of as many entries as fit in limit bytes.
QByteArray Section(qint64 limit, const QByteArray& name,
                   const std::function<QByteArray(int)>& entry) {
  const QByteArray most = "<" + name + " n=\"32767\">";
  const QByteArray body =
      Filled(limit - most.size(), 32767, "", entry, [&](int) { return "</" + name + ">"; });
  return "<" + name + " n=\"" + N(static_cast<int>(body.count('<') - 1)) + "\">" + body;
}

// jadetask.xml: both tables of the smallest entries, half the file each.
QByteArray JadeFile(qint64 limit) {
  const QByteArray head = "<jade>", tail = "</jade>";
  const qint64 half = (limit - head.size() - tail.size()) / 2;
  return head +
         Section(half, "rank",
                 [](int i) { return "<lvl" + N(i) + " color=\"1\" mutiple=\"1\"/>"; }) +
         Section(half, "task",
                 [](int i) {
                   return "<task_" + N(i) + " id=\"1\" des=\"\" des2=\"\" prize=\"1:1\"/>";
                 }) +
         tail;
}

// The match configuration: a catalogue of one, then as many matches as fit,
// the smallest that read.
QByteArray MatchFile(qint64 limit) {
  const QByteArray
      head = "<c><item n=\"1\"><g1 id=\"9\" na=\"\" des=\"\" un=\"\" price=\"1\"/></item>",
      tail = "</c>";
  return head +
         Section(limit - head.size() - tail.size(), "matchinfo",
                 [](int i) {
                   return "<m" + N(i) +
                          " id=\"1\" na=\"\" rm=\"\" mtype=\"1\" ex=\"9:1\" ut=\"1\" utl=\"1\" "
                          "des=\"\" rl=\"\" pz=\"1;9:1\"/>";
                 }) +
         tail;
}

// An ini file of one section of the shortest distinct keys.
QByteArray IniFile(qint64 limit) {
  return Filled(
      limit, INT32_MAX, "[s]\r\n", [](int i) { return "k" + N(i) + "=\r\n"; },
      [](int) { return QByteArray(); });
}

// The rules text: short lines of Chinese.
QByteArray RuleFile(qint64 limit) {
  const QByteArray line = qv::gbk::Encode(QString::fromUtf8("规则一二三四五六七八九十\r\n"));
  QByteArray file;
  while (file.size() + line.size() <= limit) file += line;
  return file;
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

struct Case {
  const char* name;
  qint64 limit;
  QByteArray (*make)(qint64);
  const char* file;
  std::function<bool(qv::Client&)> load;  // true when the file was taken
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  auto fixture = std::make_unique<qv::test::ClientFixture>();
  qv::Client& c = fixture->c();
  const QString dir = fixture->appDir.path();

  const Case cases[] = {
      {"jadetask.xml", qv::kJadeXmlBytes, JadeFile, "jadetask.xml",
       [](qv::Client& cl) {
         QString why;
         return cl.shop.LoadJadeTaskXml(&why) && cl.shop.JadeTasks.size() > 1;
       }},
      {"match configuration", qv::kMaxConfigBytes, MatchFile, "m.xml",
       [](qv::Client& cl) {
         cl.match.MatchFileName = QStringLiteral("m.xml");
         return cl.match.GetAllMatch();
       }},
      {"ini file (read whole)", qv::classIniFile::kMaxFileBytes, IniFile, "x.ini",
       [dir](qv::Client&) {
         qv::classIniFile ini;
         ini.setINIFileName(dir + QStringLiteral("/x.ini"));
         return ini.Read().KeyCount(QStringLiteral("s")) > 0;
       }},
      {"ini file (one key written)", qv::classIniFile::kMaxFileBytes, IniFile, "x.ini",
       [dir](qv::Client&) {
         qv::classIniFile ini;
         ini.setINIFileName(dir + QStringLiteral("/x.ini"));
         ini.WriteIniKey(QStringLiteral("s"), QStringLiteral("k1"), QStringLiteral("1"));
         return ini.GetIniKey(QStringLiteral("s"), QStringLiteral("k1")) == QStringLiteral("1");
       }},
      {"rule.ini (window shown)", qv::RuleForm::kMaxFileBytes, RuleFile, "rule.ini",
       [](qv::Client& cl) {
         qv::RuleForm& w = cl.interaction.rule();  // made on first use, reading the file
         w.show();
         QApplication::processEvents();
         const bool taken = !w.Label2->text().isEmpty();
         w.hide();
         return taken;
       }},
  };
  std::printf("%-28s %10s %10s %10s %6s\n", "file at its limit", "size MB", "peak MB", "kept MB",
              "goal");
  bool allMet = true;
  for (const Case& k : cases) {
    const QByteArray bytes = k.make(k.limit);
    if (bytes.size() > k.limit) std::fprintf(stderr, "%s: made larger than its limit\n", k.name);
    Put(dir + u'/' + QString::fromLatin1(k.file), bytes);
    ResetPeak();
    const double before = StatusMb("VmRSS:");
    const bool taken = k.load(c);
    const double peak = StatusMb("VmHWM:") - before;
    malloc_trim(0);
    const double kept = StatusMb("VmRSS:") - before;
    const bool met = taken && peak <= kGoalMb;
    allMet = allMet && met;
    std::printf("%-28s %10.2f %10.1f %10.1f %6s%s\n", k.name, bytes.size() / 1048576.0, peak, kept,
                met ? "met" : "MISSED", taken ? "" : " (file refused)");
  }
  fixture.reset();
  return allMet ? 0 : 1;
}
