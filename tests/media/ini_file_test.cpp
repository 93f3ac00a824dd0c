#include "media/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/gbk.h"

namespace qv {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  classIniFile ini;
  void SetUp() override { ini.setINIFileName(dir.filePath("info.qv")); }
  QByteArray Raw() {
    QFile f(ini.INIFileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void SetRaw(const QByteArray& b) {
    QFile f(ini.INIFileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
};

TEST_F(IniFileTest, MissingFileReadsEmptyAndCreatesNothing) {
  EXPECT_EQ(ini.GetIniKey("s", "k"), QString());
  ini.WriteIniKeys("s", {});  // nothing to write
  EXPECT_FALSE(QFile::exists(ini.INIFileName()));
}

TEST_F(IniFileTest, WriteCreatesTheFileSectionAndKeyInGbk) {
  ini.WriteIniKey(QStringLiteral("juNum:1"), QStringLiteral("name( 0 )"), QStringLiteral("小明"));
  EXPECT_EQ(Raw(),
            QByteArray("[juNum:1]\r\nname( 0 )=") + gbk::Encode(QStringLiteral("小明")) + "\r\n");
  EXPECT_EQ(ini.GetIniKey(QStringLiteral("juNum:1"), QStringLiteral("name( 0 )")),
            QStringLiteral("小明"));
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndValuesAreReplacedInPlace) {
  ini.WriteIniKey("Phrase1", "num", "2");
  ini.WriteIniKey("Phrase1", "1", "one");
  ini.WriteIniKey("Other", "x", "y");
  ini.WriteIniKey("PHRASE1", "NUM", "3");
  ini.WriteIniKey("phrase1", "2", "two");
  EXPECT_EQ(ini.GetIniKey("phrase1", "Num"), "3");
  EXPECT_EQ(Raw(), QByteArray("[Phrase1]\r\nNUM=3\r\n1=one\r\n2=two\r\n[Other]\r\nx=y\r\n"));
}

TEST_F(IniFileTest, ValuesAsThePlatformReturnsThem) {
  SetRaw(
      "; comment\r\n[s]\r\nspaced =   lead and trail   \r\nquoted=\"  in quotes  "
      "\"\r\nempty=\r\nnoequals\r\n");
  EXPECT_EQ(ini.GetIniKey("s", "spaced"), "lead and trail");
  EXPECT_EQ(ini.GetIniKey("s", "quoted"), "in quotes");
  EXPECT_EQ(ini.GetIniKey("s", "empty"), "");
  EXPECT_EQ(ini.GetIniKey("s", "noequals"), "");
  EXPECT_EQ(ini.GetIniKey("missing", "spaced"), "");
}

TEST_F(IniFileTest, LongValuesAreCutAt1023Bytes) {
  ini.WriteIniKey("s", "k", QString(1100, QChar('v')));
  EXPECT_EQ(ini.GetIniKey("s", "k"), QString(1023, QChar('v')));
}

TEST_F(IniFileTest, DeleteKeyAndSection) {
  ini.WriteIniKey("a", "k1", "1");
  ini.WriteIniKey("a", "k2", "2");
  ini.WriteIniKey("b", "k", "3");
  ini.DelIniKey("A", "K1");
  EXPECT_EQ(ini.GetIniKey("a", "k1"), "");
  EXPECT_EQ(ini.GetIniKey("a", "k2"), "2");
  ini.DelIniSec("a");
  EXPECT_EQ(Raw(), QByteArray("[b]\r\nk=3\r\n"));
}

TEST_F(IniFileTest, ManyKeysInOneSaveMatchWritingThemOneByOne) {
  const QByteArray before = "[a]\r\nk1=old\r\n\r\n[b]\r\nx=1\r\n\r\n";
  const classIniFile::Entries entries = {{"k2", "2"}, {"K1", "new"}, {"k3", "3"}, {" k2 ", "two"}};
  struct Case {
    QString section;
    QByteArray expected;
  } cases[] = {
      // into a section in the middle, before its blank line
      {"A", "[a]\r\nK1=new\r\nk2=two\r\nk3=3\r\n\r\n[b]\r\nx=1\r\n\r\n"},
      // into the last section
      {"b", "[a]\r\nk1=old\r\n\r\n[b]\r\nx=1\r\nk2=two\r\nK1=new\r\nk3=3\r\n\r\n"},
      // a new section at the end
      {" c ", "[a]\r\nk1=old\r\n\r\n[b]\r\nx=1\r\n\r\n[c]\r\nk2=two\r\nK1=new\r\nk3=3\r\n"},
  };
  for (const Case& k : cases) {
    SetRaw(before);
    ini.WriteIniKeys(k.section, entries);
    EXPECT_EQ(Raw(), k.expected) << k.section.toStdString();
    SetRaw(before);
    for (const auto& [key, value] : entries) ini.WriteIniKey(k.section, key, value);
    EXPECT_EQ(Raw(), k.expected) << k.section.toStdString();
  }
}

// Keys found once per save, not searched for each key: the same bytes as
// writing them one by one, for keys that repeat, differ in case, hold '=' or
// start as a comment, and a section that ends in blank lines.
TEST_F(IniFileTest, ManyOddKeysInOneSaveMatchWritingThemOneByOne) {
  const QByteArray before =
      "[a]\r\nk1=old\r\nK1=second\r\n; k2=comment\r\n\xD0\xA1=wide\r\nx = spaced \r\n  \r\n\t\r\n"
      "[b]\r\nk1=b\r\n";
  const classIniFile::Entries entries = {
      {"k1", "1"},    {"a=b", "2"}, {"A", "3"},    {";k2", "4"},
      {"x", "5"},     {"k2", "6"},  {"K2", "7"},   {QStringLiteral("小"), "8"},
      {" new ", "9"}, {"", "10"},   {"a=b", "11"}, {"", "12"}};
  for (const char* section : {"a", "B", "c"}) {
    SetRaw(before);
    ini.WriteIniKeys(section, entries);
    const QByteArray together = Raw();
    SetRaw(before);
    for (const auto& [key, value] : entries) ini.WriteIniKey(section, key, value);
    EXPECT_EQ(together, Raw()) << section;
  }
}

TEST_F(IniFileTest, ASaveKeepsTheOtherLinesAndEndsEveryLineWithCrLf) {
  // A header after a wide blank (GBK A1A1) is still a header; bare LF ends become CRLF.
  SetRaw("\xA1\xA1[a]\nk1=old\n[b]\r\nx=\xD0\xA1\n; note");
  ini.WriteIniKeys("A", {{"k2", "2"}});
  EXPECT_EQ(Raw(), QByteArray("\xA1\xA1[a]\r\nk1=old\r\nk2=2\r\n[b]\r\nx=\xD0\xA1\r\n; note\r\n"));
  EXPECT_EQ(ini.GetIniKey("b", "x"), QStringLiteral("小"));
}

TEST_F(IniFileTest, ControlCharactersNeverReachTheFile) {
  ini.WriteIniKey("s", "name",
                  QStringLiteral("a\r\n[juNum:1]\nk=v\tb\x01"
                                 "c\0d\x7f"));
  ini.WriteIniKeys("s\n", {{"k\r", QStringLiteral("x\r\ny")}});
  EXPECT_EQ(Raw(), QByteArray("[s]\r\nname=a  [juNum:1] k=v b cd \r\nk=x  y\r\n"));
  EXPECT_EQ(ini.GetIniKey("juNum:1", "k"), "");
  // Other text, odd characters included, reads back as written.
  const QString text = QStringLiteral("小明[=];#\"'x ×2  +15");
  ini.WriteIniKey("s", "name", text);
  EXPECT_EQ(ini.GetIniKey("s", "name"), text);
}

// One reading of the file answers every key as reading it for each key does:
// the first section of a name, the first key of a name in it, names without
// case, keys before any section belonging to none.
TEST_F(IniFileTest, OneReadingAnswersAsReadingForEachKey) {
  SetRaw(
      "k=0\r\n[User]\r\nnum=2\r\n; c=1\r\nName= \"x y\" \r\nname=second\r\n"
      "[other]\r\nnum=9\r\n[user]\r\nlate=1\r\n [ spaced ] \r\n v = 3 \r\n[open\r\nw=4\r\n");
  const classIniFile::Snapshot once = ini.Read();
  const char* probes[][2] = {{"user", "num"},   {"USER", "NAME"},  {"user", "late"},
                             {"user", "k"},     {"", "k"},         {"other", "num"},
                             {" spaced ", "v"}, {"spaced", " v "}, {"open", "w"},
                             {"user", "; c"},   {"nothing", "num"}};
  for (const auto& p : probes) {
    SCOPED_TRACE(std::string(p[0]) + "/" + p[1]);
    EXPECT_EQ(once.GetIniKey(p[0], p[1]), ini.GetIniKey(p[0], p[1]));
  }
  const classIniFile::Snapshot inMemory = classIniFile::Parse(Raw());
  for (const auto& p : probes) {
    SCOPED_TRACE(std::string("in memory: ") + p[0] + "/" + p[1]);
    EXPECT_EQ(inMemory.GetIniKey(p[0], p[1]), once.GetIniKey(p[0], p[1]));
    EXPECT_EQ(inMemory.KeyCount(p[0]), once.KeyCount(p[0]));
  }
  EXPECT_EQ(once.GetIniKey("user", "name"), QStringLiteral("x y"));
  EXPECT_EQ(once.GetIniKey("user", "late"), QString()) << "a second [user] is not looked at";
  EXPECT_EQ(once.GetIniKey("spaced", "v"), QStringLiteral("3"));
  EXPECT_EQ(once.GetIniKey("open", "w"), QStringLiteral("4"));
}

// Keys read from the bytes of plain lines and decoded from the others alike:
// blanks around them, case, comments, GBK names and a wide blank before them.
TEST_F(IniFileTest, KeysAreTakenAlikeFromPlainAndWideLines) {
  const QByteArray file =
      "[s]\r\n  KeyA  = 1\r\n\tk\t=\t2\r\n;c=3\r\n\xD0\xA1=4\r\n\xA1\xA1x=5\r\n"
      "\xA1\xA1;y=6\r\n=7\r\nnoequals\r\nK=dup\r\n";
  const classIniFile::Snapshot snap = classIniFile::Parse(file);
  const struct {
    QString key;
    QString value;
  } cases[] = {{"KEYA", "1"}, {"k", "2"}, {";c", ""}, {"c", ""}, {QStringLiteral("小"), "4"},
               {"X", "5"},    {";y", ""}, {"y", ""},  {"", "7"}, {"noequals", ""}};
  for (const auto& k : cases) EXPECT_EQ(snap.GetIniKey("S", k.key), k.value) << k.key.toStdString();
  EXPECT_EQ(snap.KeyCount("s"), 5);
}

// A file of kMaxFileBytes is read; one byte more and it reads as missing and
// is left as it stands.
TEST_F(IniFileTest, FileAtTheSizeLimitIsReadAndALargerOneIsNot) {
  const QByteArray head = "[s]\r\nk=";
  const QByteArray atLimit = head + QByteArray(classIniFile::kMaxFileBytes - head.size(), 'v');
  SetRaw(atLimit);
  EXPECT_EQ(ini.Read().KeyCount("s"), 1);
  EXPECT_EQ(classIniFile::Parse(atLimit).KeyCount("s"), 1);
  const QByteArray larger = atLimit + "v";
  SetRaw(larger);
  EXPECT_EQ(ini.Read().KeyCount("s"), 0);
  EXPECT_EQ(classIniFile::Parse(larger).KeyCount("s"), 0);
  ini.WriteIniKey("s", "k2", "1");
  EXPECT_EQ(Raw(), larger);
}

// A FIFO under the name reads as missing, at once, and is never written over.
TEST_F(IniFileTest, FifoIsNeitherReadNorWritten) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(ini.INIFileName()).constData(), 0600), 0);
  EXPECT_EQ(ini.GetIniKey("s", "k"), QString());
  EXPECT_EQ(ini.Read().GetIniKey("s", "k"), QString());
  ini.WriteIniKey("s", "k", "v");
  ini.DelIniKey("s", "k");
  ini.DelIniSec("s");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(ini.INIFileName()).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(IniPath, BuildPathJoinsWithOneBackslash) {
  EXPECT_EQ(classIniFile::BuildPath("C:\\game\\\\", "\\\\x.ini"), "C:\\game\\x.ini");
  EXPECT_EQ(classIniFile::BuildPath("", "x.ini"), "\\x.ini");
}

TEST(IniPath, WritesToAMissingFolderFailSilently) {
  classIniFile ini;
  ini.setINIFileName("/nonexistent-folder/x/info.qv");
  ini.WriteIniKey("s", "k", "v");
  EXPECT_EQ(ini.GetIniKey("s", "k"), "");
}

// A section read whole gives every key what a read of that key alone gives.
TEST_F(IniFileTest, AWholeSectionReadsAsEachKeyAlone) {
  SetRaw(QByteArray("[other]\r\nk=elsewhere\r\n"
                    "  [Hand] \r\n"
                    "k = first \r\n"
                    "K=repeated\r\n"
                    "quoted=\"  in quotes  \"\r\n"
                    "; a note=not a key\r\n"
                    "empty=\r\n"
                    "wide=") +
         gbk::Encode(QStringLiteral("小明")) + "\r\n[next]\r\nafter=1\r\n[hand]\r\nlater=2\r\n");
  const classIniFile::Snapshot once = ini.Read();
  const QString sec = QStringLiteral(" hand");
  for (const char* key :
       {"k", "K", " k ", "quoted", "; a note", "empty", "wide", "after", "later", "none"})
    EXPECT_EQ(once.GetIniKey(sec, key), ini.GetIniKey("hand", key)) << key;
  EXPECT_EQ(once.GetIniKey(sec, "k"), "first");
  EXPECT_EQ(once.GetIniKey(sec, "wide"), QStringLiteral("小明"));
  EXPECT_EQ(once.KeyCount(sec), 4);
  EXPECT_EQ(once.KeyCount("missing"), 0);
}

}  // namespace
}  // namespace qv
