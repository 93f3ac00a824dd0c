// Configuration files read as XML: the Chinese encodings the platform writes,
// UTF-8, and files that break XML, which give a reason and nothing else.
#include "platform/xml_file.h"

#include <gtest/gtest.h>

#include <QDomElement>
#include <QFile>
#include <QTemporaryDir>

#include "platform/gbk.h"

namespace qv::test {
namespace {

const QString kText = QString::fromUtf8("最后一张牌出单3并获胜 翡翠任务");

QByteArray Declared(const char* encoding) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}

QByteArray Body(const QByteArray& text) { return "<jade><task des=\"" + text + "\"/></jade>"; }

QString DesOf(const QDomDocument& doc) {
  return doc.documentElement()
      .firstChildElement(QStringLiteral("task"))
      .attribute(QStringLiteral("des"));
}

TEST(XmlFile, ChineseTextReadInEachEncoding) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const QByteArray gbkText = gbk::Encode(kText);
  const QByteArray utf8Text = kText.toUtf8();
  const Case cases[] = {
      {"GBK", Declared("GBK") + Body(gbkText)},
      {"GB2312", Declared("GB2312") + Body(gbkText)},
      {"gb2312 in lower case", Declared("gb2312") + Body(gbkText)},
      {"GB18030", Declared("GB18030") + Body(gbkText)},
      {"CP936 in single quotes",
       "<?xml version='1.0' encoding='CP936' standalone='yes'?>" + Body(gbkText)},
      {"UTF-8", Declared("UTF-8") + Body(utf8Text)},
      {"declaration without encoding", "<?xml version=\"1.0\"?>" + Body(utf8Text)},
      {"no declaration", Body(utf8Text)},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + Body(utf8Text)},
  };
  for (const Case& c : cases) {
    QDomDocument doc;
    QString error;
    EXPECT_TRUE(ReadXmlBytes(c.bytes, doc, &error)) << c.name << ": " << error.toStdString();
    EXPECT_EQ(DesOf(doc), kText) << c.name;
  }
}

TEST(XmlFile, ReadsTheFileFromDisk) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("jadetask.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Declared("GBK") + Body(gbk::Encode(kText)));
  file.close();
  QDomDocument doc;
  QString error;
  ASSERT_TRUE(ReadXmlFile(path, doc, &error)) << error.toStdString();
  EXPECT_EQ(DesOf(doc), kText);
}

// Nothing in a broken file ends the program: the reader says why and returns.
TEST(XmlFile, BrokenFileGivesAReason) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const QByteArray gbkText = gbk::Encode(kText);
  const Case cases[] = {
      {"empty", ""},
      {"unclosed, GBK", Declared("GBK") + "<jade><task des=\"" + gbkText + "\">"},
      {"unclosed, no declaration", "<jade><task>"},
      {"two roots", "<a/><b/>"},
      {"lead byte eats the closing quote", Declared("GBK") + "<jade des=\"\xD6\"/>"},
      {"NUL inside GBK text", Declared("GBK") + QByteArray("<jade des=\"a\0b\"/>", 17)},
      {"not XML", QByteArray(300, '\xFF')},
      {"text before the declaration", "x" + Declared("GBK") + Body("a")},
      {"an encoding no reader knows", Declared("x-no-such") + Body(gbkText)},
  };
  for (const Case& c : cases) {
    QDomDocument doc;
    QString error;
    EXPECT_FALSE(ReadXmlBytes(c.bytes, doc, &error)) << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
    EXPECT_FALSE(ReadXmlBytes(c.bytes, doc, nullptr)) << c.name;  // no reason asked for
  }
  QDomDocument doc;
  QString error;
  EXPECT_FALSE(ReadXmlFile(QStringLiteral("/nonexistent/jadetask.xml"), doc, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace qv::test
