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

// Every case must read back this same text; it is a QString so that each case can make its own
// bytes from it, the GBK ones through gbk::Encode and the UTF-8 ones through toUtf8.
const QString kText = QString::fromUtf8("最后一张牌出单3并获胜 翡翠任务");

// Builds an XML declaration that names the given encoding and ends in a newline, so each case
// decides which encoding the reader is told; the body bytes that follow must match it.
QByteArray Declared(const char* encoding) {
  return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}

// Puts raw bytes, unescaped, into the des attribute of one task element under the jade root, so
// the encoded text reaches the reader exactly as written.
QByteArray Body(const QByteArray& text) { return "<jade><task des=\"" + text + "\"/></jade>"; }

// Reads the des attribute of the root's first task child; on a document that was not read, the
// chain of null elements gives an empty string, so a failed read also shows as a mismatch with
// kText.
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
  // Every GBK-family declaration is paired with the same GBK bytes: the cases check that each name
  // is accepted for those bytes, including lower case, CP936 and a declaration in single quotes.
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
    // EXPECT does not stop the loop, so every case is tried even after one fails; the case name
    // and the reader's reason go into the message.
    EXPECT_TRUE(ReadXmlBytes(c.bytes, doc, &error)) << c.name << ": " << error.toStdString();
    EXPECT_EQ(DesOf(doc), kText) << c.name;
  }
}

TEST(XmlFile, ReadsTheFileFromDisk) {
  // The temporary directory and the file in it are removed when dir goes out of scope.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("jadetask.xml"));
  QFile file(path);
  // Stops the test if the file cannot be written, since the read below would then fail for an
  // unrelated reason.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Declared("GBK") + Body(gbk::Encode(kText)));
  // Closing flushes the bytes to disk before ReadXmlFile opens the same path.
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
  // The NUL case gives its length, 17, so that the zero byte and the two bytes after it stay in
  // the array instead of ending it at the NUL.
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
    // Each broken input is read twice: with an error string, which must be filled, and with
    // nullptr, which must still give false without a reason being written.
    EXPECT_FALSE(ReadXmlBytes(c.bytes, doc, nullptr)) << c.name;  // no reason asked for
  }
  QDomDocument doc;
  QString error;
  // A path that cannot be opened fails like broken bytes and also gives a reason.
  EXPECT_FALSE(ReadXmlFile(QStringLiteral("/nonexistent/jadetask.xml"), doc, &error));
  EXPECT_FALSE(error.isEmpty());
}

// Nesting and element counts past the limits are refused by the streaming
// pass, before a document is built; up to them the file reads as before.
TEST(XmlFile, LimitsRefuseDeepAndCrowdedDocuments) {
  // Small limits make each boundary cheap to reach: depth 4, 10 elements, and 1 << 20 = 1048576
  // bytes.
  const XmlLimits limits{/*maxDepth=*/4, /*maxElements=*/10, /*maxBytes=*/1 << 20};
  // nested(3) gives "<a><a><a></a></a></a>", so the depth equals the argument.
  const auto nested = [](int depth) {
    QByteArray open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<a>";
      close += "</a>";
    }
    return open + close;
  };
  // The root plus n - 1 empty children makes n elements: siblings(10) is exactly the limit and
  // siblings(11) is one past it.
  const auto siblings = [](int n) {
    QByteArray out = "<r>";
    for (int i = 1; i < n; ++i) out += "<x/>";
    return out + "</r>";
  };
  // The "100,000 open elements" case is 300000 bytes turned into 900000 bytes of never-closed
  // tags, which is under the byte limit, so its refusal has to come from depth or count. "larger
  // than allowed" is 2^20 + 1 spaces plus 7 bytes of tags.
  struct Case {
    const char* name;
    QByteArray bytes;
    bool read;
  } cases[] = {
      {"as deep as allowed", nested(4), true},
      {"one level deeper", nested(5), false},
      {"10,000 levels", nested(10000), false},
      {"10,000 levels, GBK", Declared("GBK") + nested(10000), false},
      {"100,000 open elements", QByteArray(300000, 'a').replace("a", "<a>"), false},
      {"as many elements as allowed", siblings(10), true},
      {"one element more", siblings(11), false},
      {"larger than allowed", "<r>" + QByteArray((1 << 20) + 1, ' ') + "</r>", false},
  };
  for (const Case& c : cases) {
    QDomDocument doc;
    QString error;
    EXPECT_EQ(ReadXmlBytes(c.bytes, doc, &error, limits), c.read) << c.name;
    // A refused read must give a reason and leave no root element; an accepted one gives neither a
    // reason nor a null root.
    EXPECT_EQ(error.isEmpty(), c.read) << c.name;
    EXPECT_EQ(doc.documentElement().isNull(), !c.read) << c.name;
  }
}

// The children named prefix and an index, found in one walk.
TEST(XmlFile, NumberedChildrenByIndex) {
  QDomDocument doc;
  // No reason is needed here; ASSERT stops the test because the walk below needs the document.
  ASSERT_TRUE(ReadXmlBytes(
      "<s><g2 v=\"a\"/><x/><g1 v=\"b\"/><g2 v=\"c\"/><g02/><g4/><g/><gx/><G3/><g3 v=\"d\"/></s>",
      doc, nullptr));
  // Only g1, g2 and g3 are found, keyed by index. The first g2 ("a") wins over the later one
  // ("c"). g02, g4, g, gx, upper-case G3 and x are not among the results.
  const auto found = NumberedChildren(doc.documentElement(), QStringLiteral("g"), 3);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found.at(1).attribute(QStringLiteral("v")), QStringLiteral("b"));
  EXPECT_EQ(found.at(2).attribute(QStringLiteral("v")), QStringLiteral("a"));
  EXPECT_EQ(found.at(3).attribute(QStringLiteral("v")), QStringLiteral("d"));
  // A limit of 0 yields no children at all.
  EXPECT_TRUE(NumberedChildren(doc.documentElement(), QStringLiteral("g"), 0).empty());
}

// The section reader keeps, of the first section of each name, its own
// attributes and the first entry of each index with the attributes asked
// for; nothing deeper, nothing else.
TEST(XmlSections, KeepTheFirstSectionAndTheFirstEntryOfEachIndex) {
  // Each spec names a section tag, the section attributes to keep, the prefix of its numbered
  // entries, and the entry attributes to keep.
  const std::vector<XmlSectionSpec> specs{
      {QStringLiteral("rank"),
       {QStringLiteral("n")},
       QStringLiteral("lvl"),
       {QStringLiteral("color")}},
      {QStringLiteral("task"),
       {QStringLiteral("n")},
       QStringLiteral("task_"),
       {QStringLiteral("des")}},
  };
  // Traced: of rank's children, the first lvl1 and lvl3 are kept. The second lvl1, lvl01, lvlx and
  // lvl32768 are not, and neither is the lvl2 inside lvl3. The lvl2 under other and the second
  // rank section are ignored.
  const QByteArray body =
      Declared("GBK") +
      "<jade><rank n=\"3\" other=\"x\"><lvl1 color=\"1\" mutiple=\"2\"/>"
      "<lvl1 color=\"second\"/><lvl01 color=\"zero\"/><lvl3><lvl2 color=\"deep\"/>"
      "</lvl3><lvlx color=\"x\"/><lvl32768 color=\"far\"/></rank>"
      "<other><lvl2 color=\"elsewhere\"/></other>"
      "<rank n=\"9\"><lvl2 color=\"second section\"/></rank>"
      "<task><task_2 des=\"" +
      gbk::Encode(kText) + "\"/></task></jade>";
  std::vector<XmlSection> sections;
  QString error;
  ASSERT_TRUE(ReadXmlSectionBytes(body, specs, sections, &error)) << error.toStdString();
  ASSERT_EQ(sections.size(), 2u);
  const XmlSection& rank = sections[0];
  EXPECT_EQ(rank.element.tagName(), QStringLiteral("rank"));
  EXPECT_EQ(rank.element.attribute(QStringLiteral("n")), QStringLiteral("3"));
  EXPECT_FALSE(rank.element.hasAttribute(QStringLiteral("other"))) << "not asked for";
  ASSERT_EQ(rank.entries.size(), 2u);
  EXPECT_EQ(rank.entries.at(1).attribute(QStringLiteral("color")), QStringLiteral("1"));
  EXPECT_FALSE(rank.entries.at(1).hasAttribute(QStringLiteral("mutiple")));
  // lvl3 is kept as an entry even though it has no color; its nested child adds nothing to it.
  EXPECT_EQ(rank.entries.at(3).tagName(), QStringLiteral("lvl3"));
  EXPECT_FALSE(rank.entries.at(3).hasAttribute(QStringLiteral("color")));
  // Of the two kept entries, only lvl1 has an index up to 2.
  EXPECT_EQ(rank.Numbered(2).size(), 1u);
  const XmlSection& task = sections[1];
  EXPECT_FALSE(task.element.hasAttribute(QStringLiteral("n")));
  ASSERT_EQ(task.Numbered(32767).size(), 1u);
  // The entry text is decoded by the GBK declaration back to kText.
  EXPECT_EQ(task.entries.at(2).attribute(QStringLiteral("des")), kText);

  // Reusing sections shows that it is refilled with one item per spec, in spec order, each empty
  // when its section is absent.
  ASSERT_TRUE(ReadXmlSectionBytes("<jade/>", specs, sections, nullptr));
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_TRUE(sections[0].element.isNull());
  EXPECT_TRUE(sections[1].entries.empty());
}

// A file the document reader refuses gives no sections, with the reason.
TEST(XmlSections, RefusedAsTheDocumentReaderRefuses) {
  const std::vector<XmlSectionSpec> specs{
      {QStringLiteral("a"), {}, QStringLiteral("e"), {QStringLiteral("v")}}};
  // With these limits, the depth case r a b c d has 5 levels, the crowded case has 11 elements
  // counting the root, and the padded one is 1007 bytes.
  const XmlLimits limits{/*maxDepth=*/4, /*maxElements=*/10, /*maxBytes=*/1000};
  const QByteArray cases[] = {
      "",
      "<r><a><e1 v=\"1\"/></a>",
      "<r><a><e1 v=\"1\" v=\"2\"/></a></r>",
      "<r/><s/>",
      Declared("GBK") + "<r des=\"\xD6\"/>",
      "<r><a><b><c><d/></c></b></a></r>",
      "<r>" + QByteArray(10, 'x').replace("x", "<e/>") + "</r>",
      "<r>" + QByteArray(1000, ' ') + "</r>",
  };
  for (const QByteArray& bytes : cases) {
    // Each failure message is labelled with the first 60 bytes of its input.
    SCOPED_TRACE(bytes.left(60).toStdString());
    // sections starts with one item so that the test can see a refused read clear it.
    std::vector<XmlSection> sections(1);
    QString error;
    EXPECT_FALSE(ReadXmlSectionBytes(bytes, specs, sections, &error, limits));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(sections.empty());
    QDomDocument doc;
    // The same bytes and limits also fail in the document reader.
    EXPECT_FALSE(ReadXmlBytes(bytes, doc, nullptr, limits)) << "the document reader agrees";
  }
  std::vector<XmlSection> sections;
  QString error;
  EXPECT_FALSE(ReadXmlSections(QStringLiteral("/nonexistent/x.xml"), specs, sections, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace qv::test
