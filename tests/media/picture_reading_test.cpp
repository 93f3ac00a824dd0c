// Pictures are read in the format their first bytes name, with no other
// image plug-in loaded to ask.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "desk/design_picture.h"
#include "media/image_format.h"
#include "support/fakes.h"
#include "support/loaded_library.h"

namespace qv::test {
namespace {

TEST(PictureReading, TheFirstBytesNameTheFormat) {
  const struct {
    QByteArray head;
    const char* format;
  } cases[] = {
      {"GIF89a..", "gif"},
      {"GIF87a..", "gif"},
      {"\xFF\xD8\xFF\xE0..", "jpeg"},
      {"\x89PNG\r\n\x1A\n..", "png"},
      {"<svg xmlns", nullptr},
      {"", nullptr},
  };
  for (const auto& k : cases) {
    const char* f = ImageFormatOf(k.head);
    EXPECT_EQ(f ? QByteArray(f) : QByteArray(), k.format ? QByteArray(k.format) : QByteArray())
        << k.head.toHex().toStdString();
  }
}

TEST(PictureReading, TheClientsPicturesLoadNoPlugInTheyDoNotNeed) {
  ASSERT_FALSE(LibraryLoaded("libQt6Svg.so.6"));
  ClientFixture fx;
  EXPECT_FALSE(DesignPicture(QStringLiteral("table_bg.jpg")).isNull());
  EXPECT_FALSE(DesignPicture(QStringLiteral("skin.png")).isNull());
  Media& m = fx.c().media;
  m.InitImageRes(false);
  EXPECT_FALSE(m.GetPictureFromRes(m.AnNiuPic[0], QStringLiteral("GIF")).isNull());
  EXPECT_FALSE(m.GetPictureFromRes(m.MJPic[0], QStringLiteral("GIF")).isNull());
  EXPECT_FALSE(LibraryLoaded("libQt6Svg.so.6"))
      << "asked by content, the SVG plug-in would be loaded";
  // A picture of no known format is still read by content.
  EXPECT_TRUE(ReadImage(QByteArray("not a picture")).isNull());
}

TEST(PictureReading, ResourceBytesAreTheResourcesWhole) {
  int read = 0;
  for (const char* type : {"GIF", "CUSTOM"}) {
    QDirIterator it(QStringLiteral(":/res/") + QLatin1String(type));
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
      const QByteArray bytes =
          Media::ResourceBytes(it.fileName().toInt(), QString::fromLatin1(type).toLower());
      EXPECT_EQ(bytes, f.readAll()) << path.toStdString();
      ++read;
    }
  }
  EXPECT_GT(read, 100);
  EXPECT_TRUE(Media::ResourceBytes(999999, QStringLiteral("GIF")).isEmpty());
  EXPECT_TRUE(Media::ResourceBytes(1, QStringLiteral("../GIF")).isEmpty());
}

}  // namespace
}  // namespace qv::test
