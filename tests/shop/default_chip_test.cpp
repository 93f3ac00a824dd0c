// The default bet per user in userinfo.ini beside the program.
#include <gtest/gtest.h>

#include <QFile>

#include "media/ini_file.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

class DefaultChip : public ::testing::Test, public BetTable {
 protected:
  classIniFile ini;
  DefaultChip() { ini.setINIFileName(appDir.filePath(QStringLiteral("userinfo.ini"))); }
  void Write(const QString& key, const QString& value) {
    ini.WriteIniKey(QStringLiteral("user"), key, value);
  }
  QString Read(const QString& key) const { return ini.GetIniKey(QStringLiteral("user"), key); }
};

TEST_F(DefaultChip, OneWithoutAFileOrAnEntryForTheUser) {
  ASSERT_FALSE(QFile::exists(ini.INIFileName()));
  EXPECT_EQ(shop.LoadDefaultChip(), 1);
  Write(QStringLiteral("num"), QStringLiteral("1"));
  Write(QStringLiteral("username1"), QStringLiteral("bob"));
  Write(QStringLiteral("chip1"), QStringLiteral("9"));
  EXPECT_EQ(shop.LoadDefaultChip(), 1);
}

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
    Write(QStringLiteral("chip2"), QString::fromUtf8(k.stored));
    EXPECT_EQ(shop.LoadDefaultChip(), k.read) << k.stored;
  }
}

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

}  // namespace
}  // namespace qv::test
