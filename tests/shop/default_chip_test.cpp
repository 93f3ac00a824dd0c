// The default bet per user in userinfo.ini beside the program.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "media/ini_file.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

// Fixture joining gtest with BetTable, which supplies shop, appDir and the table widgets. Every
// Write and Read goes to the "user" section of userinfo.ini in appDir, the file the shop's
// LoadDefaultChip and SaveDefaultChip are expected to use.
class DefaultChip : public ::testing::Test, public BetTable {
 protected:
  classIniFile ini;
  // Only the path is set and nothing is written, so the file is absent until a test writes a key,
  // as the first test asserts.
  DefaultChip() { ini.setINIFileName(appDir.filePath(QStringLiteral("userinfo.ini"))); }
  void Write(const QString& key, const QString& value) {
    ini.WriteIniKey(QStringLiteral("user"), key, value);
  }
  QString Read(const QString& key) const { return ini.GetIniKey(QStringLiteral("user"), key); }
};

// In the layout used here, num holds the entry count and usernameN/chipN pair a name with its bet
// for N from 1 to num. Both with no file and with an entry for another user, the load falls back
// to 1.
TEST_F(DefaultChip, OneWithoutAFileOrAnEntryForTheUser) {
  ASSERT_FALSE(QFile::exists(ini.INIFileName()));
  EXPECT_EQ(shop.LoadDefaultChip(), 1);
  Write(QStringLiteral("num"), QStringLiteral("1"));
  Write(QStringLiteral("username1"), QStringLiteral("bob"));
  Write(QStringLiteral("chip1"), QStringLiteral("9"));
  EXPECT_EQ(shop.LoadDefaultChip(), 1);
}

// Stored text against loaded bet: leading digits are taken ("12ab" gives 12), halves round to even
// ("2.5" gives 2, "3.5" gives 4), zero, negatives and non-numbers give 1, and 99999 is capped at
// 32767, the 16-bit maximum.
TEST_F(DefaultChip, StoredValuesAreReadAsWholeNumbersOfAtLeastOne) {
  struct Case {
    const char* stored;
    int32_t read;
  } cases[] = {{"7", 7},     {"0", 1},   {"-4", 1},  {"abc", 1},
               {"12ab", 12}, {"2.5", 2}, {"3.5", 4}, {"99999", 32767}};
  Write(QStringLiteral("num"), QStringLiteral("2"));
  Write(QStringLiteral("username1"), QStringLiteral("bob"));
  Write(QStringLiteral("username2"), QStringLiteral("alice"));
  for (const Case& k : cases) {
    // The same chip2 key is overwritten on each pass, so each case reads only its own value; alice
    // is entry 2.
    Write(QStringLiteral("chip2"), QString::fromUtf8(k.stored));
    EXPECT_EQ(shop.LoadDefaultChip(), k.read) << k.stored;
  }
}

// With bob and carol at entries 1 and 2, the first save appends alice as entry 3 and raises num to
// 3. The second save finds her, rewrites only chip3 and adds no username4.
TEST_F(DefaultChip, SavingAddsANewUserOnceAndThenUpdatesItsEntry) {
  Write(QStringLiteral("num"), QStringLiteral("2"));
  Write(QStringLiteral("username1"), QStringLiteral("bob"));
  Write(QStringLiteral("chip1"), QStringLiteral("4"));
  Write(QStringLiteral("username2"), QStringLiteral("carol"));
  Write(QStringLiteral("chip2"), QStringLiteral("6"));
  shop.SaveDefaultChip(8);
  EXPECT_EQ(Read(QStringLiteral("num")), QStringLiteral("3"));
  EXPECT_EQ(Read(QStringLiteral("username3")), QStringLiteral("alice"));
  EXPECT_EQ(Read(QStringLiteral("chip3")), QStringLiteral("8"));
  shop.SaveDefaultChip(11);
  EXPECT_EQ(Read(QStringLiteral("num")), QStringLiteral("3"));
  EXPECT_EQ(Read(QStringLiteral("chip3")), QStringLiteral("11"));
  EXPECT_EQ(Read(QStringLiteral("chip1")), QStringLiteral("4"));
  EXPECT_EQ(Read(QStringLiteral("username4")), QString());
  EXPECT_EQ(shop.LoadDefaultChip(), 11);
}

// With a duplicated name, both load and save stop at the lowest-numbered match: entry 1 is read
// (3) and rewritten (5), while entry 2 keeps 9.
TEST_F(DefaultChip, TheFirstEntryOfAUserWins) {
  Write(QStringLiteral("num"), QStringLiteral("2"));
  Write(QStringLiteral("username1"), QStringLiteral("alice"));
  Write(QStringLiteral("chip1"), QStringLiteral("3"));
  Write(QStringLiteral("username2"), QStringLiteral("alice"));
  Write(QStringLiteral("chip2"), QStringLiteral("9"));
  EXPECT_EQ(shop.LoadDefaultChip(), 3);
  shop.SaveDefaultChip(5);
  EXPECT_EQ(Read(QStringLiteral("chip1")), QStringLiteral("5"));
  EXPECT_EQ(Read(QStringLiteral("chip2")), QStringLiteral("9"));
}

// Counts the opens of one file of a folder, as the kernel reports them.
class OpenCounter {
 public:
  // The whole directory is watched, so the file need not exist yet; events for other names are
  // filtered in Take. A failed init leaves fd_ negative, which Watching reports and the destructor
  // skips.
  OpenCounter(const QString& dir, const QByteArray& name) : name_(name) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_OPEN);
  }
  ~OpenCounter() {
    if (fd_ >= 0) close(fd_);
  }
  bool Watching() const { return fd_ >= 0; }
  // The opens since the last call.
  int Take() {
    int opens = 0;
    // Aligned for inotify_event so records can be read in place; 64 KiB holds many events per
    // read.
    alignas(inotify_event) char buf[1 << 16];
    for (;;) {
      // The descriptor is non-blocking, so once the queue is drained read fails and the count is
      // returned.
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return opens;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        // The name field is NUL-padded, so the QByteArray comparison stops at the first NUL. A len
        // of 0 marks an event on the directory itself.
        if (e->len > 0 && name_ == e->name) ++opens;
        // Each record is the fixed header followed by len name bytes, so this steps to the next
        // header.
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

 private:
  QByteArray name_;
  int fd_ = -1;
};

// A file of many users is read once for each look for the default bet, on
// the full goods list and on a change of the cigarettes.
TEST_F(DefaultChip, GoodsMessagesReadTheFileOncePerLookup) {
  // Sixty entries with alice last: a lookup that reopened the file for each entry would show about
  // sixty opens, not one or two.
  QByteArray file = "[user]\r\nnum=60\r\n";
  for (int i = 1; i < 60; ++i)
    file += "username" + QByteArray::number(i) + "=other" + QByteArray::number(i) + "\r\nchip" +
            QByteArray::number(i) + "=2\r\n";
  file += "username60=alice\r\nchip60=7\r\n";
  {
    QFile f(ini.INIFileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
  }
  // Started after the file is written, so the test's own write is not counted.
  OpenCounter opens(appDir.path(), "userinfo.ini");
  ASSERT_TRUE(opens.Watching());
  Own({{3, 20}});
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("7"));
  const int onList = opens.Take();
  EXPECT_GE(onList, 1);
  EXPECT_LE(onList, 2) << "one read for each look, not one for each entry";
  Change(3, 30);
  EXPECT_LE(opens.Take(), 2);
}

// A FIFO under the file's name is never opened: no bet is remembered.
TEST_F(DefaultChip, FifoReadsAsNoEntry) {
  // Opening a FIFO for reading blocks until a writer appears. The load returning 1 shows the path
  // is treated as having no entry.
  ASSERT_EQ(::mkfifo(QFile::encodeName(ini.INIFileName()).constData(), 0600), 0);
  Own({{3, 20}});
  EXPECT_EQ(b.Txt_chip->text(), QStringLiteral("1"));
  EXPECT_EQ(shop.LoadDefaultChip(), 1);
}

}  // namespace
}  // namespace qv::test
