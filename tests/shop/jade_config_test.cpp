// jadetask.xml: the jade levels and tasks read, and a file that breaks the
// format loading nothing without ending the client.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "app/client.h"
#include "platform/gbk.h"
#include "shop/jade_limits.h"
#include "shop/shop.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

// Write replaces jadetask.xml in appDir, and Load runs the shop's parser, with why receiving any
// reason. Both tables are numbered from 1, so a size of 1 means nothing is loaded.
struct JadeConfig : ::testing::Test, ClientFixture {
  Shop& shop = c().shop;
  void Write(const QByteArray& bytes) {
    QFile file(appDir.path() + QStringLiteral("/jadetask.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  void WriteGbk(const QString& text) {
    // The declaration names GBK and the body is encoded to match, as in the shipped file.
    Write("<?xml version=\"1.0\" encoding=\"GBK\"?>\n" + gbk::Encode(text));
  }
  bool Load(QString* why = nullptr) { return shop.LoadJadeTaskXml(why); }
};

TEST_F(JadeConfig, GoodFileFillsBothTables) {
  // The root's name is not checked; rank and task are found by name, and each n sets its table to
  // n + 1 entries.
  WriteGbk(QString::fromUtf8(
      "<anything><rank n=\"3\"><lvl1 color=\"&amp;HFF00\" mutiple=\"2.5\"/>"
      "<lvl3 color=\"12.5\" mutiple=\"x\"/></rank>"
      "<task n=\"2\"><task_1 id=\"7\" des=\"最后一张牌出单3并获胜\" des2=\"翡翠任务\" "
      "prize=\"1:200;3:1\"/>"
      "<task_2 id=\"&amp;H10\" des=\"\" des2=\"b\" prize=\"4:5\"/></task></anything>"));
  ASSERT_TRUE(Load());
  ASSERT_EQ(shop.JadeRanks.size(), 4u);
  EXPECT_EQ(shop.JadeRanks[1].lvl, 1);
  // An &H prefix reads as hexadecimal: &HFF00 is 0xFF00, and id &H10 below gives 16.
  EXPECT_EQ(shop.JadeRanks[1].color, 0xFF00);
  EXPECT_EQ(shop.JadeRanks[1].mutiple, 2);  // halves to even
  // lvl2 is absent, so entry 2 stays zeroed.
  EXPECT_EQ(shop.JadeRanks[2].lvl, 0);      // missing element stays empty
  EXPECT_EQ(shop.JadeRanks[3].lvl, 3);
  // "12.5" gives 12 by the same rounding.
  EXPECT_EQ(shop.JadeRanks[3].color, 12);
  // A non-numeric mutiple reads 0 without failing the load, unlike a non-numeric color in the
  // format test.
  EXPECT_EQ(shop.JadeRanks[3].mutiple, 0);  // no number reads 0
  ASSERT_EQ(shop.JadeTasks.size(), 3u);
  EXPECT_EQ(shop.JadeTasks[1].id, 7);
  EXPECT_EQ(shop.JadeTasks[1].des, QString::fromUtf8("最后一张牌出单3并获胜"));
  EXPECT_EQ(shop.JadeTasks[1].des2, QString::fromUtf8("翡翠任务"));
  EXPECT_EQ(shop.JadeTasks[1].prizeNum, 2);
  // prize holds type:value pairs separated by ';', so "1:200;3:1" gives two prizes.
  EXPECT_EQ(shop.JadeTasks[1].prizeType, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(shop.JadeTasks[1].prizeValue, (std::vector<int32_t>{200, 1}));
  EXPECT_EQ(shop.JadeTasks[2].id, 16);
  EXPECT_EQ(shop.JadeTasks[2].prizeNum, 1);
}

TEST_F(JadeConfig, MissingOrNotWellFormedLoadsNothingQuietly) {
  QString why;
  // A missing file returns true and loads nothing; a truncated one does the same and leaves why
  // empty.
  EXPECT_TRUE(Load(&why));
  EXPECT_EQ(shop.JadeRanks.size(), 1u);
  Write("<jade><rank n=\"1\">");
  EXPECT_TRUE(Load(&why));
  EXPECT_TRUE(why.isEmpty());
  EXPECT_EQ(shop.JadeRanks.size(), 1u);
  EXPECT_EQ(shop.JadeTasks.size(), 1u);
}

// Each broken rule: nothing loaded, a reason given, the client goes on.
TEST_F(JadeConfig, FileBreakingTheFormatLoadsNothingAndSaysWhy) {
  // Each bad part beside a good part of the other table, which is dropped too.
  const QString goodTask = R"(<task n="1"><task_1 id="1" des="a" des2="b" prize="1:2"/></task>)";
  const QString goodRank = R"(<rank n="1"><lvl1 color="1" mutiple="1"/></rank>)";
  // Refused here: mutiple above 255, a non-numeric or missing color, n below 0 or above 32767, a
  // missing des, and a prize that is empty, ends in ';' or lacks ':'.
  const std::vector<QString> bad = {
      "<rank n=\"1\"><lvl1 color=\"1\" mutiple=\"256\"/></rank>",
      "<rank n=\"1\"><lvl1 color=\"abc\" mutiple=\"1\"/></rank>",
      "<rank n=\"1\"><lvl1 mutiple=\"1\"/></rank>",
      "<rank n=\"-1\"/>",
      "<rank n=\"32768\"/>",
      "<task n=\"1\"><task_1 id=\"1\" des2=\"b\" prize=\"1:2\"/></task>",
      "<task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\" prize=\"\"/></task>",
      "<task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\" prize=\"1:2;\"/></task>",
      "<task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\" prize=\"12\"/></task>",
  };
  for (const QString& part : bad) {
    // The good part always belongs to the other table, so the load is all or nothing across both
    // tables.
    const QString other = part.startsWith(QLatin1String("<rank")) ? goodTask : goodRank;
    Write(QStringLiteral("<jade>%1%2</jade>").arg(part, other).toUtf8());
    QString why;
    EXPECT_FALSE(Load(&why)) << part.toStdString();
    EXPECT_FALSE(why.isEmpty()) << part.toStdString();
    EXPECT_EQ(shop.JadeRanks.size(), 1u) << part.toStdString();
    EXPECT_EQ(shop.JadeTasks.size(), 1u) << part.toStdString();
  }
}

// A file of kJadeXmlBytes is read; one byte more and it is not, quietly.
TEST_F(JadeConfig, FileAtTheSizeLimitIsReadAndALargerOneIsNot) {
  QByteArray head = "<jade><task n=\"1\"><task_1 id=\"1\" des=\"";
  const QByteArray tail = "\" des2=\"b\" prize=\"1:2\"/></task></jade>";
  // des is padded so the whole file is exactly kJadeXmlBytes bytes long.
  const QByteArray atLimit =
      head + QByteArray(kJadeXmlBytes - head.size() - tail.size(), 'a') + tail;
  ASSERT_EQ(atLimit.size(), kJadeXmlBytes);
  Write(atLimit);
  QString why;
  ASSERT_TRUE(Load(&why)) << why.toStdString();
  ASSERT_EQ(shop.JadeTasks.size(), 2u);
  EXPECT_EQ(shop.JadeTasks[1].des.size(), kJadeXmlBytes - head.size() - tail.size());
  // One byte over the limit returns true with no reason and loads nothing, unlike a format error,
  // which returns false.
  Write(head + QByteArray(kJadeXmlBytes - head.size() - tail.size() + 1, 'a') + tail);
  EXPECT_TRUE(Load(&why));
  EXPECT_TRUE(why.isEmpty());
  EXPECT_EQ(shop.JadeTasks.size(), 1u);
}

// The sample configuration the build writes beside the program, in GBK.
TEST_F(JadeConfig, ShippedFileLoadsWhole) {
  // The copy beside the test binary is read, then written into appDir so that Load finds it.
  QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/jadetask.xml"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << "built by the qorvane_config target";
  const QByteArray bytes = shipped.readAll();
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GBK\"?>"));
  EXPECT_FALSE(bytes.contains("\xE7\xBF\xA1"));  // 翡 in UTF-8: the texts are GBK
  Write(bytes);
  QString why;
  ASSERT_TRUE(Load(&why)) << why.toStdString();
  EXPECT_TRUE(why.isEmpty());
  ASSERT_GT(shop.JadeRanks.size(), 1u);
  for (std::size_t i = 1; i < shop.JadeRanks.size(); ++i) {
    // Level i must carry lvl i, so no level in the sequence is missing.
    EXPECT_EQ(shop.JadeRanks[i].lvl, i) << "level " << i << " present";
    EXPECT_GT(shop.JadeRanks[i].mutiple, 0) << "level " << i;
  }
  ASSERT_GT(shop.JadeTasks.size(), 1u);
  for (std::size_t i = 1; i < shop.JadeTasks.size(); ++i) {
    // Every shipped task must be complete, with one prize type for each of its prizeNum prizes.
    const Shop::JadeTaskRec& t = shop.JadeTasks[i];
    EXPECT_GT(t.id, 0) << "task " << i << " present";
    EXPECT_FALSE(t.des.isEmpty()) << "task " << i;
    EXPECT_FALSE(t.des2.isEmpty()) << "task " << i;
    EXPECT_GE(t.prizeNum, 1) << "task " << i;
    EXPECT_EQ(t.prizeType.size(), static_cast<std::size_t>(t.prizeNum)) << "task " << i;
  }
  EXPECT_EQ(shop.JadeTasks[1].des, QString::fromUtf8("最后一张牌出单3并获胜"));
  EXPECT_EQ(shop.JadeTasks[1].des2, QString::fromUtf8("翡翠任务"));
}

}  // namespace
}  // namespace qv::test
