// Hostile configuration files announced by message 80: nesting and element
// counts beyond what the format holds are refused before a document is built
// and not kept; large counts over many unrelated children are read in one
// walk; the folder keeps only the copy in use under a cap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <map>

#include "desk/main_form.h"
#include "match/config_limits.h"
#include "match/match_fixture.h"
#include "media/controls/inode_pic.h"

namespace qv::test {
namespace {

QByteArray Md5Of(const QByteArray& b) {
  return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

const QByteArray kMatchInfo =
    "<matchinfo n=\"1\"><m1 id=\"7\" na=\"a\" rm=\"\" mtype=\"1\" ex=\"\" ut=\"4\" utl=\"4\" "
    "des=\"\" rl=\"\" pz=\"1;g:1\"/></matchinfo>";

QByteArray Config(const QByteArray& body) { return "<cfg>" + body + kMatchInfo + "</cfg>"; }

// depth elements <a>, one inside the other.
QByteArray Nested(int depth) {
  QByteArray open, close;
  open.reserve(depth * 3);
  close.reserve(depth * 4);
  for (int i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return open + close;
}

QByteArray Repeated(const QByteArray& element, int times) {
  QByteArray out;
  out.reserve(element.size() * times);
  for (int i = 0; i < times; ++i) out += element;
  return out;
}

std::map<QString, qint64> Sizes(const QString& dir) {
  std::map<QString, qint64> out;
  for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
    out[f.fileName()] = f.size();
  return out;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

bool EntryClosed(MatchFixture& t) {
  return !t.match.MatchConfigReady && !t.match.MatchConfigLoading && !t.match.MatchListShown &&
         !t.c().mainForm->ImgShowMatch->isVisible();
}

TEST(ConfigHostile, DeepOrCrowdedFilesAreRefusedAndNotKept) {
  const qint64 most = kConfigXmlLimits.maxElements;
  struct Row {
    const char* what;
    QByteArray body;
  } rows[] = {
      {"10,000 levels", Config(Nested(10000))},
      {"30,000 levels, no end tags", "<cfg>" + Repeated("<a>", 30000)},
      {"nine levels", Config(Nested(8))},
      {"one element too many", Config(Repeated("<x/>", static_cast<int>(most)))},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    MatchFixture t;
    const QByteArray md5 = Md5Of(r.body);
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", md5));
    ASSERT_EQ(t.http.requests.size(), 1u);
    t.http.Reply(200, r.body);
    EXPECT_TRUE(EntryClosed(t));
    EXPECT_EQ(t.match.AllMatchNum, 0);
    EXPECT_EQ(Sizes(t.appDir.path()).count(QStringLiteral("m.xml")), 0u) << "not kept";
    // Announced again, it is fetched again rather than read from a kept copy.
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", md5));
    EXPECT_EQ(t.http.requests.size(), 2u);
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

TEST(ConfigHostile, AsDeepAndAsFullAsTheFormatAllowsIsRead) {
  const int most = static_cast<int>(kConfigXmlLimits.maxElements);
  // root, a section and its entries: three levels; ignored elements may go a few deeper.
  const QByteArray rows[] = {
      Config(Nested(7)),
      Config(Repeated("<x/>", most - 3)),  // with the root, matchinfo and m1: the most
  };
  for (const QByteArray& body : rows) {
    MatchFixture t;
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(body)));
    t.http.Reply(200, body);
    EXPECT_TRUE(t.match.MatchConfigReady);
    EXPECT_EQ(t.match.AllMatchNum, 1);
    EXPECT_EQ(Sizes(t.appDir.path()).count(QStringLiteral("m.xml")), 1u);
  }
}

TEST(ConfigHostile, KeptCopyThatIsRefusedIsRemoved) {
  MatchFixture t;
  const QByteArray deep = Config(Nested(10000));
  Write(t.appDir.path() + QStringLiteral("/m.xml"), deep);
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(deep)));
  EXPECT_TRUE(t.http.requests.empty()) << "the kept copy has the digest";
  EXPECT_TRUE(EntryClosed(t));
  EXPECT_FALSE(QFile::exists(t.appDir.path() + QStringLiteral("/m.xml")));
}

// The maximum count over many children that are not entries: every entry
// present is read, the others stay empty.
TEST(ConfigHostile, LargestCountOverManyChildrenIsReadOnce) {
  MatchFixture t;
  const QByteArray body = Config(
      "<room_chip n=\"32767\"><roomchipnum32767 id=\"other\" num=\"9\"/>" +
      Repeated("<x/>", 60000) +
      "<roomchipnum1 id=\"1\" num=\"5\"/><roomchipnum1 id=\"2\" num=\"6\"/>"
      "<roomchipnum01 id=\"3\" num=\"7\"/><roomchipnum40000 id=\"4\" num=\"8\"/></room_chip>");
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(body)));
  t.http.Reply(200, body);
  ASSERT_TRUE(t.match.MatchConfigReady);
  const GoodsData& g = t.match.goods;
  ASSERT_EQ(g.RoomChipNum, 32767);
  ASSERT_EQ(g.RoomChip.size(), 32768u);
  EXPECT_EQ(g.RoomChip[1].key, QStringLiteral("1")) << "the first of a name counts";
  EXPECT_EQ(g.RoomChip[1].num, 5);
  EXPECT_EQ(g.RoomChip[32767].key, QStringLiteral("other"));
  long filled = 0;
  for (const RoomChipRec& r : g.RoomChip) filled += r.key.isEmpty() ? 0 : 1;
  EXPECT_EQ(filled, 2) << "leading zeros and indexes past the count name no entry";
}

// A long fee and prize text over a large catalogue.
TEST(ConfigHostile, ManyKeysOverALargeCatalogue) {
  MatchFixture t;
  QByteArray goods = "<item n=\"10000\">";
  for (int i = 1; i <= 10000; ++i)
    goods += "<g" + QByteArray::number(i) + " id=\"" + QByteArray::number(i) +
             "\" na=\"n\" des=\"\" un=\"u\" pricenorth=\"1\"/>";
  goods += "</item>";
  const QByteArray ex = Repeated("9999:1;", 10000);
  const QByteArray body =
      "<cfg>" + goods + "<matchinfo n=\"1\"><m1 id=\"7\" na=\"a\" rm=\"\" mtype=\"1\" ex=\"" + ex +
      "\" ut=\"4\" utl=\"4\" des=\"\" rl=\"\" pz=\"1;" + ex + "\"/></matchinfo></cfg>";
  ASSERT_LE(body.size(), kMaxConfigBytes);
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(body)));
  t.http.Reply(200, body);
  ASSERT_TRUE(t.match.MatchConfigReady);
  const MatchRec& m = t.match.AllMatch[1];
  EXPECT_TRUE(m.exText.startsWith(QStringLiteral("1n+1n+")));
  EXPECT_EQ(m.exText.count(u'+'), 9999);
}

// Sixty announcements of new names: the folder keeps the one in use.
TEST(ConfigHostile, OnlyTheCopyInUseIsKept) {
  MatchFixture t;
  for (const char* name : {"chat.ini", "qorvane", "jadetask.xml", "rule.ini"})
    Write(t.appDir.path() + u'/' + QString::fromLatin1(name), QByteArray("keep ") + name);
  const auto others = Sizes(t.appDir.path());
  for (int i = 1; i <= 60; ++i) {
    const QByteArray body = Config(QByteArray(1000, ' ') + QByteArray::number(i));
    const QString name = QStringLiteral("m%1.xml").arg(i);
    t.Dispatch(MatchFixture::Frame80("http://h/" + name.toLatin1(), Md5Of(body)));
    t.http.Reply(200, body);
    ASSERT_TRUE(t.match.MatchConfigReady) << i;
    auto expected = others;
    expected[name] = body.size();
    ASSERT_EQ(Sizes(t.appDir.path()), expected) << i;
  }
  // A refused file leaves the copy in use where it is.
  const QByteArray bad = Config(Nested(100));
  t.Dispatch(MatchFixture::Frame80("http://h/bad.xml", Md5Of(bad)));
  t.http.Reply(200, bad);
  EXPECT_TRUE(EntryClosed(t));
  auto expected = others;
  expected[QStringLiteral("m60.xml")] = Config(QByteArray(1000, ' ') + "60").size();
  EXPECT_EQ(Sizes(t.appDir.path()), expected);
}

// Match files left by earlier runs count against the cap.
TEST(ConfigHostile, DownloadsThatWouldPassTheCapAreRefused) {
  const qint64 MiB = 1024 * 1024;
  struct Row {
    const char* what;
    qint64 stale;  // bytes of earlier match files
    qint64 body;   // bytes announced
    bool taken;
  } rows[] = {
      {"room for it", kMatchFilesCap - kMaxConfigBytes, kMaxConfigBytes, true},
      {"one byte over", kMatchFilesCap - kMaxConfigBytes + 1, kMaxConfigBytes, false},
      {"no room at all", kMatchFilesCap, 1000, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    MatchFixture t;
    // The stale copies, in pieces of at most 1 MiB; other files do not count.
    for (qint64 left = r.stale, k = 0; left > 0; left -= MiB, ++k)
      Write(t.appDir.path() + QStringLiteral("/old%1.xml").arg(k),
            QByteArray(static_cast<int>(std::min(left, MiB)), ' '));
    Write(t.appDir.path() + QStringLiteral("/info.qv"), QByteArray(2 * MiB, ' '));
    const auto before = Sizes(t.appDir.path());
    const QByteArray head = Config("");
    const QByteArray body = head + QByteArray(static_cast<int>(r.body - head.size()), ' ');
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(body)));
    if (!t.http.requests.empty()) {
      EXPECT_LE(t.http.requests[0].maxBytes, kMatchFilesCap - r.stale);
      t.http.Reply(200, body);
    }
    EXPECT_EQ(t.match.MatchConfigReady, r.taken);
    EXPECT_FALSE(t.match.MatchConfigLoading);
    auto expected = before;
    if (r.taken) expected[QStringLiteral("m.xml")] = body.size();
    EXPECT_EQ(Sizes(t.appDir.path()), expected);
  }
}

// A FIFO under the kept copy's name is never opened: no wait, and a download
// replaces it.
TEST(ConfigHostile, KeptCopyThatIsAFifoIsNotOpened) {
  MatchFixture t;
  const QString path = t.appDir.path() + QStringLiteral("/m.xml");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  const QByteArray body = Config("");
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(body)));
  ASSERT_EQ(t.http.requests.size(), 1u);
  t.http.Reply(200, body);
  EXPECT_TRUE(t.match.MatchConfigReady);
  EXPECT_TRUE(QFileInfo(path).isFile());
}

}  // namespace
}  // namespace qv::test
