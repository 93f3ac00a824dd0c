// The configuration announcement and the download of the file it names: only
// a safe name from a web address is fetched, and only a file with the
// announced digest replaces the kept copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <map>

#include "desk/main_form.h"
#include "match/config_limits.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "match/shown_list_fixture.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {
namespace {

// A one-match configuration whose digest the announcements carry; it parses, so a verified
// download of it becomes ready.
const QByteArray kGood =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfg><matchinfo n=\"1\"><m1 id=\"7\" na=\"a\" "
    "rm=\"\" mtype=\"1\" "
    "ex=\"\" ut=\"4\" utl=\"4\" des=\"\" rl=\"\" pz=\"1;g:1\"/></matchinfo></cfg>";

// Gives lowercase hex MD5, the form the announcements send unless a test changes its case.
QByteArray Md5Of(const QByteArray& b) {
  return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex();
}

// The program folder: every file name with its bytes.
std::map<QString, QByteArray> Folder(const QString& dir) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden)) {
    QFile f(dir + u'/' + name);
    if (f.open(QIODevice::ReadOnly)) files[name] = f.readAll();
  }
  return files;
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// True only when the match, ranking and open-match buttons are all hidden and the match and
// open-match buttons are also disabled.
bool EntryPointsHidden(MatchFixture& t) {
  MainForm& f = *t.c().mainForm;
  return !f.ImgShowMatch->isVisible() && !f.ImgShowSort->isVisible() &&
         !f.ImgOpenMatchBtn->isVisible() && !f.ImgShowMatch->isEnabled() &&
         !f.ImgOpenMatchBtn->isEnabled();
}

TEST(ConfigDownload, NewDigestFetchesOnceStoresAndReads) {
  MatchFixture t;
  // The kept file name is the last segment of the address, and the request is capped at
  // kMaxConfigBytes.
  t.Dispatch(MatchFixture::Frame80("http://127.0.0.1:8080/dir/m_1.xml", Md5Of(kGood)));
  ASSERT_EQ(t.http.requests.size(), 1u);
  EXPECT_EQ(t.http.requests[0].url.toString(), QStringLiteral("http://127.0.0.1:8080/dir/m_1.xml"));
  EXPECT_EQ(t.http.requests[0].maxBytes, kMaxConfigBytes);
  EXPECT_TRUE(t.match.MatchConfigLoading);
  EXPECT_EQ(t.match.MatchFileName, QStringLiteral("m_1.xml"));
  t.http.Reply(200, kGood);
  EXPECT_FALSE(t.match.MatchConfigLoading);
  EXPECT_TRUE(t.match.MatchConfigReady);
  EXPECT_TRUE(t.match.MatchConfigParsed);
  EXPECT_EQ(t.match.AllMatchNum, 1);
  const auto files = Folder(t.appDir.path());
  ASSERT_EQ(files.size(), 1u);  // no temporary left beside it
  EXPECT_EQ(files.at(QStringLiteral("m_1.xml")), kGood);

  // The same announcement again: the kept copy is current, nothing is fetched.
  t.match.MatchConfigReady = false;
  // The digest is compared without regard to case. The upper-case form of the same hash still
  // matches the kept copy, so nothing is fetched, and the configuration is marked ready again.
  t.Dispatch(MatchFixture::Frame80("http://127.0.0.1:8080/dir/m_1.xml", Md5Of(kGood).toUpper()));
  EXPECT_EQ(t.http.requests.size(), 1u);
  EXPECT_TRUE(t.match.MatchConfigReady);
  EXPECT_FALSE(t.ender.ended) << t.ender.reason;
}

// The kept name and the temporary name linked to files elsewhere, present
// or not: the download lands in a regular file of the program folder and
// nothing outside it is written or made.
TEST(ConfigDownload, NamesLinkedOutsideAreNeverWrittenThrough) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "targets present" : "targets missing");
    MatchFixture t;
    QTemporaryDir outside;
    // Before the announcement, both names in the program folder become links to files in the other
    // folder.
    for (const char* name : {"m.xml", "tmp.xml"}) {
      const QString target = outside.filePath(QString::fromLatin1(name));
      if (present) Write(target, QByteArray("outside ") + name);
      ASSERT_EQ(
          ::symlink(QFile::encodeName(target).constData(),
                    QFile::encodeName(t.appDir.filePath(QString::fromLatin1(name))).constData()),
          0);
    }
    const auto before = Folder(outside.path());
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(kGood)));
    ASSERT_EQ(t.http.requests.size(), 1u);
    t.http.Reply(200, kGood);
    EXPECT_TRUE(t.match.MatchConfigReady);
    // The other folder is byte for byte as before, whether its targets existed or not.
    EXPECT_EQ(Folder(outside.path()), before);
    const QFileInfo kept(t.appDir.filePath(QStringLiteral("m.xml")));
    EXPECT_FALSE(kept.isSymLink());
    EXPECT_EQ(Folder(t.appDir.path()).at(QStringLiteral("m.xml")), kGood);
    // The link named tmp.xml is left as it was, still a link.
    EXPECT_TRUE(QFileInfo(t.appDir.filePath(QStringLiteral("tmp.xml"))).isSymLink());
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

TEST(ConfigDownload, ListNotYetReceivedLeavesTheButtonsHidden) {
  MatchFixture t;
  t.Dispatch(MatchFixture::Frame80("https://h/m.xml", Md5Of(kGood)));
  t.http.Reply(200, kGood);
  EXPECT_TRUE(t.match.MatchConfigReady);
  // The configuration is ready, but with no list of runs yet the match button stays hidden.
  EXPECT_FALSE(t.match.MatchListShown);
  EXPECT_FALSE(t.c().mainForm->ImgShowMatch->isVisible());
}

// The list came while the file was on its way: the end of the download opens
// the match button, and the ranking button for the last running match the
// player is signed up for.
TEST(ConfigDownload, TheDownloadsEndOpensTheRankingOfARunningMatch) {
  const QByteArray config =
      ShownList::Config(
          {{7, QStringLiteral("a"), 0}, {8, QStringLiteral("b"), 0}, {9, QStringLiteral("c"), 0}})
          .toUtf8();
  constexpr int32_t kAt = ShownList::kAt;
  struct Case {
    const char* name;
    uint8_t state7, state9;  // 2: running
    const char* ranked;      // null: no ranking button
  } cases[] = {
      {"both running", 2, 2, "9"},
      {"only the first running", 2, 0, "7"},
      {"none running", 0, 0, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MatchFixture t;
    MainForm& f = *t.c().mainForm;
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(config)));
    ASSERT_TRUE(t.match.MatchConfigLoading);
    // Runs 7, 8 and 9 arrive before the download ends, and only 7 and 9 get a state. The ranking
    // goes to the last of them that is running: 9 when both run, 7 when only 7 does.
    t.Dispatch(MatchFixture::Frame82({{7, kAt, 600, 1}, {8, kAt, 600, 1}, {9, kAt, 600, 1}}));
    t.Dispatch(MatchFixture::Frame74({{7, kAt, k.state7}, {9, kAt, k.state9}}));
    t.http.Reply(200, config);
    ASSERT_TRUE(t.match.MatchListShown);
    EXPECT_FALSE(f.ImgShowMatch->isHidden());
    if (k.ranked) {
      EXPECT_FALSE(f.ImgShowSort->isHidden());
      EXPECT_TRUE(f.ImgShowSort->isEnabled());
      // The ranking list's Tag carries the id of the match it ranks.
      EXPECT_EQ(t.match.Ui().ListSort->property("Tag").toString(), QString::fromUtf8(k.ranked));
    } else {
      EXPECT_TRUE(f.ImgShowSort->isHidden());
    }
  }
}

TEST(ConfigDownload, OneDownloadAtATime) {
  MatchFixture t;
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(kGood)));
  // Repeating the announcement that is already loading neither starts a second request nor aborts
  // the first.
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(kGood)));
  EXPECT_EQ(t.http.requests.size(), 1u);
  EXPECT_EQ(t.http.aborts, 0);
  // Another announcement replaces the running download.
  const QByteArray other = kGood + " ";
  t.Dispatch(MatchFixture::Frame80("http://h/n.xml", Md5Of(other)));
  EXPECT_EQ(t.http.aborts, 1);
  ASSERT_EQ(t.http.requests.size(), 2u);
  EXPECT_TRUE(t.match.MatchConfigLoading);
  t.http.Reply(200, other);
  EXPECT_TRUE(t.match.MatchConfigReady);
  // The aborted download's name never reaches the folder; only the second file is written.
  EXPECT_EQ(Folder(t.appDir.path()).count(QStringLiteral("m.xml")), 0u);
  EXPECT_EQ(Folder(t.appDir.path()).at(QStringLiteral("n.xml")), other);
}

TEST(ConfigDownload, UnsafeNamesAndAddressesFetchNothingAndTouchNoFile) {
  // Each address here is refused before any request. The cases cover other schemes, a missing host
  // or scheme, a query, a space, "..", an encoded slash and a leading dot. They also cover the
  // names chat.ini, qorvane, info.qv, jadetask.xml and TMP.XML.
  const char* urls[] = {
      "http://h/chat.ini",     "http://h/qorvane",
      "http://h/info.qv",      "http://h/..\\x.xml",
      "http://h/a..b.xml",     "http://h/.x.xml",
      "http://h/jadetask.xml", "http://h/TMP.XML",
      "http://h/x.xml?v=1",    "ftp://h/x.xml",
      "file:///tmp/x.xml",     "http://h/..%2F..%2Fx.xml",
      "http:///x.xml",         "x.xml",
      "http://h/a b.xml",
  };
  for (const char* url : urls) {
    SCOPED_TRACE(url);
    MatchFixture t;
    for (const char* name : {"chat.ini", "qorvane", "info.qv", "jadetask.xml", "tmp.xml", "x.xml"})
      Write(t.appDir.path() + u'/' + QString::fromUtf8(name), QByteArray("keep ") + name);
    const auto before = Folder(t.appDir.path());
    // These states are set beforehand so the test can see the refusal clear them and hide the
    // entry points.
    t.match.MatchConfigReady = true;
    t.match.MatchListShown = true;
    t.c().mainForm->ImgShowMatch->setVisible(true);
    // The digest matches the kept x.xml, so refusing the x.xml addresses comes from the address
    // alone, not from a mismatched file.
    t.Dispatch(MatchFixture::Frame80(url, Md5Of("keep x.xml")));
    EXPECT_TRUE(t.http.requests.empty());
    EXPECT_FALSE(t.match.MatchConfigLoading);
    EXPECT_FALSE(t.match.MatchConfigReady);
    EXPECT_FALSE(t.match.MatchListShown);
    EXPECT_TRUE(EntryPointsHidden(t));
    EXPECT_EQ(Folder(t.appDir.path()), before);
    EXPECT_FALSE(t.ender.ended) << t.ender.reason;
  }
}

TEST(ConfigDownload, FailedDownloadsKeepTheKeptCopyAndClearLoading) {
  struct Row {
    const char* what;
    int status;  // 0: transport failure
    QByteArray body;
    // Set on the last row: the panel is closing when the reply comes, so even a 200 reply with the
    // right digest is dropped.
    bool leaving = false;
  };
  const Row rows[] = {
      {"wrong digest", 200, kGood + "x"},
      {"server error", 500, kGood},
      {"not found", 404, kGood},
      {"redirect", 302, kGood},
      {"no response", 0, {}},
      {"leaving the table", 200, kGood, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    MatchFixture t;
    Write(t.appDir.path() + QStringLiteral("/m.xml"), "old copy");
    const auto before = Folder(t.appDir.path());
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(kGood)));
    ASSERT_EQ(t.http.requests.size(), 1u);
    t.g().MatchPanelClosing = r.leaving;
    if (r.status == 0)
      t.http.Fail(QStringLiteral("timeout"));
    else
      t.http.Reply(r.status, r.body);
    // A 500, 404 or 302 status and a transport failure end like a wrong digest: the old copy
    // stays, and loading, ready and shown are all cleared.
    EXPECT_FALSE(t.match.MatchConfigLoading);
    EXPECT_FALSE(t.match.MatchConfigReady);
    EXPECT_FALSE(t.match.MatchListShown);
    EXPECT_EQ(Folder(t.appDir.path()), before);
    // Not loading any more: the next announcement fetches again.
    t.g().MatchPanelClosing = false;
    t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(kGood)));
    EXPECT_EQ(t.http.requests.size(), 2u);
  }
}

// The digest matches, so only parsing decides; a match count of zero fails it.
TEST(ConfigDownload, VerifiedFileThatDoesNotParseIsNotReady) {
  MatchFixture t;
  const QByteArray bad = "<cfg><matchinfo n=\"0\"/></cfg>";
  t.Dispatch(MatchFixture::Frame80("http://h/m.xml", Md5Of(bad)));
  t.http.Reply(200, bad);
  EXPECT_FALSE(t.match.MatchConfigLoading);
  EXPECT_FALSE(t.match.MatchConfigReady);
  EXPECT_FALSE(t.match.MatchConfigParsed);
}

TEST(ConfigDownload, EmptyAddressOrDigestHidesTheEntryPoints) {
  // An empty address, an empty digest, or both made of spaces clears the ready flag and hides the
  // entry points without a request.
  for (auto [url, md5] :
       {std::pair<QByteArray, QByteArray>{"", "abc"}, {"http://h/m.xml", ""}, {"  ", " "}}) {
    MatchFixture t;
    t.match.MatchConfigReady = true;
    t.c().mainForm->ImgShowMatch->setVisible(true);
    t.c().mainForm->ImgOpenMatchBtn->setVisible(true);
    t.Dispatch(MatchFixture::Frame80(url, md5));
    EXPECT_FALSE(t.match.MatchConfigReady);
    EXPECT_TRUE(EntryPointsHidden(t));
    EXPECT_TRUE(t.http.requests.empty());
  }
}

TEST(ConfigDownload, AddressEndingInASlashNamesNoFile) {
  MatchFixture t;
  t.match.MatchListShown = true;
  // With no name after the last slash nothing is fetched, the list is hidden and the kept name is
  // cleared.
  t.Dispatch(MatchFixture::Frame80("http://h/dir/", "abc"));
  EXPECT_TRUE(t.http.requests.empty());
  EXPECT_FALSE(t.match.MatchListShown);
  EXPECT_EQ(t.match.MatchFileName, QString());
}

TEST(ConfigDownload, TrailerFollowsTheAddress) {
  MatchFixture t;
  // The four numbers after the digest land in session_, direction, VIP and goods.roombase. A zero
  // direction reads as 2 and a zero roombase as 200.
  t.Dispatch(MatchFixture::Frame80("http://h/abcdefg.xml", "", 5, 0, 7, 0));  // 20 characters
  EXPECT_EQ(t.match.session_, 5);
  EXPECT_EQ(t.match.direction, 2);
  EXPECT_EQ(t.match.VIP, 7);
  EXPECT_EQ(t.match.goods.roombase, 200.0);
  QByteArray f = MatchFixture::Frame80("http://h/abcdefg.xml", "", 1, 1, 0, 0x01020304);
  // The roombase field is stored little endian, with its low byte at offset 72 of the frame.
  EXPECT_EQ(static_cast<uint8_t>(f[72]), 0x04);
  t.Dispatch(f);
  EXPECT_EQ(t.match.direction, 1);
  EXPECT_EQ(t.match.goods.roombase, static_cast<double>(0x01020304));
}

}  // namespace
}  // namespace qv::test
