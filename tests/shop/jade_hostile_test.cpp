// Hostile jadetask.xml files beside the program, read as the client starts:
// nesting beyond the format is refused before a document is built, the
// largest counts over many unrelated children are read in one walk, and a
// FIFO of the name is never opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "app/client.h"
#include "shop/shop.h"
#include "support/fakes.h"

namespace qv::test {
namespace {

struct JadeAtStart : ::testing::Test, ClientFixture {
  Shop& shop = c().shop;
  QString Path() { return appDir.path() + QStringLiteral("/jadetask.xml"); }
  void Write(const QByteArray& bytes) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // The client starts as the lobby starts it, and reads the file on the way.
  void Start() {
    lobby.AddWindow(QStringLiteral("Vundo山庄"));
    client->Start(QStringLiteral("alice$pw$127.0.0.1$9000$R$0$$0$$$0$Vundo山庄$$0$0$"));
    ASSERT_FALSE(ender.ended) << ender.reason;
  }
};

QByteArray Repeated(const QByteArray& element, int times) {
  QByteArray out;
  out.reserve(element.size() * times);
  for (int i = 0; i < times; ++i) out += element;
  return out;
}

TEST_F(JadeAtStart, NestingBeyondTheFormatLoadsNothing) {
  QByteArray deep = "<jade><task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\" prize=\"1:2\"/>";
  deep += Repeated("<a>", 10000) + Repeated("</a>", 10000) + "</task></jade>";
  Write(deep);
  Start();
  EXPECT_EQ(shop.JadeTasks.size(), 1u);
  EXPECT_EQ(shop.JadeRanks.size(), 1u);
}

TEST_F(JadeAtStart, LargestCountsOverManyChildrenAreRead) {
  Write("<jade><rank n=\"32767\">" + Repeated("<x/>", 30000) +
        "<lvl32767 color=\"5\" mutiple=\"3\"/><lvl007 color=\"1\" mutiple=\"1\"/></rank>"
        "<task n=\"32767\">" +
        Repeated("<task_/>", 30000) +
        "<task_1 id=\"4\" des=\"a\" des2=\"b\" prize=\"1:2\"/>"
        "<task_1 id=\"9\" des=\"c\" des2=\"d\" prize=\"3:4\"/></task></jade>");
  Start();
  ASSERT_EQ(shop.JadeRanks.size(), 32768u);
  EXPECT_EQ(shop.JadeRanks[32767].lvl, 255);  // the index in a byte
  EXPECT_EQ(shop.JadeRanks[32767].color, 5);
  EXPECT_EQ(shop.JadeRanks[7].color, 0) << "lvl007 names no level";
  ASSERT_EQ(shop.JadeTasks.size(), 32768u);
  EXPECT_EQ(shop.JadeTasks[1].id, 4) << "the first of a name counts";
  EXPECT_EQ(shop.JadeTasks[2].id, 0);
}

TEST_F(JadeAtStart, FifoIsNotOpened) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
  Start();
  EXPECT_EQ(shop.JadeTasks.size(), 1u);
}

}  // namespace
}  // namespace qv::test
