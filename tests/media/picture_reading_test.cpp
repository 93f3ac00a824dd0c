// Pictures are read in the format their first bytes name, with no other
// image plug-in loaded to ask.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QPixmapCache>
#include <QWidget>
#include <QtEndian>

#include "desk/design_picture.h"
#include "media/image_format.h"
#include "media/media.h"
#include "platform/controls.h"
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
      {"QVPX\x01\0\0\0", "rgb32"},
      {"QVPA\x01\0\0\0", "argb32"},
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
  EXPECT_FALSE(DesignPicture(QStringLiteral("table_bg.rgb32")).isNull());
  EXPECT_FALSE(DesignPicture(QStringLiteral("skin.argb32")).isNull());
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

TEST(PictureReading, HiddenControlsDecodeTheirPicturesOnlyAsTheyShow) {
  QWidget window;
  PictureCtl shown(&window), hidden(&window), asked(&window), design(&window);
  hidden.hide();
  asked.hide();
  design.hide();
  Media media(QString{});
  const int button = 101, tile = 201;
  QPixmapCache::clear();
  ASSERT_EQ(media.SetPictureFromRes(button, QStringLiteral("GIF"), shown), 1);
  ASSERT_EQ(media.SetPictureFromRes(tile, QStringLiteral("GIF"), hidden), 1);
  ASSERT_EQ(media.SetPictureFromRes(tile + 1, QStringLiteral("GIF"), asked), 1);
  SetDesignPictureWhenShown(design, QStringLiteral("dealer.png"));
  EXPECT_EQ(media.SetPictureFromRes(999999, QStringLiteral("GIF"), hidden), 0);
  const QPixmap tileFace = Media::GetPictureFromRes(tile, QStringLiteral("GIF"));
  QPixmapCache::clear();
  // Each has its picture's size at once, and its resource id.
  EXPECT_EQ(hidden.size(), tileFace.size());
  EXPECT_EQ(hidden.ResId(), tile);
  EXPECT_EQ(design.size(), QSize(70, 30));
  window.show();
  EXPECT_FALSE(shown.pixmap().isNull()) << "shown with its window";
  EXPECT_TRUE(hidden.pixmap().isNull()) << "hidden: not decoded";
  EXPECT_TRUE(design.pixmap().isNull());
  // Asked for, the picture is made; shown, it is drawn.
  EXPECT_EQ(asked.Picture().size(), tileFace.size());
  hidden.show();
  design.show();
  EXPECT_EQ(hidden.pixmap().toImage(), tileFace.toImage());
  EXPECT_EQ(design.pixmap().size(), QSize(70, 30));
  // Sized after its picture was given, a control keeps that size as it shows.
  PictureCtl sized(&window);
  sized.hide();
  media.SetPictureFromRes(tile, QStringLiteral("GIF"), sized);
  sized.resize(30, 20);
  sized.show();
  EXPECT_EQ(sized.size(), QSize(30, 20));
  EXPECT_FALSE(sized.pixmap().isNull());
  // A later picture replaces one still waiting.
  PictureCtl later(&window);
  later.hide();
  media.SetPictureFromRes(tile, QStringLiteral("GIF"), later);
  later.SetPicture(QPixmap(5, 5), 7);
  later.show();
  EXPECT_EQ(later.pixmap().size(), QSize(5, 5));
  EXPECT_EQ(later.ResId(), 7);
}

// Unpacked pixels: the magic, width and height, then the rows.
QByteArray Pixels(quint32 w, quint32 h, qsizetype rowsBytes) {
  QByteArray b("QVPX");
  for (quint32 n : {w, h})
    for (int i = 0; i < 4; ++i) b.append(char(n >> (8 * i)));
  for (qsizetype i = 0; i < rowsBytes; ++i) b.append(char(i % 251));
  return b;
}

TEST(PictureReading, UnpackedPixelsAreShownWhereTheyLie) {
  // The table background, read in place in the program's image.
  const QByteArray bytes = ResourceData(QStringLiteral(":/res/design/table_bg.rgb32"));
  ASSERT_STREQ(ImageFormatOf(bytes), "rgb32");
  const QImage shown = DesignPicture(QStringLiteral("table_bg.rgb32")).toImage();
  ASSERT_EQ(shown.size(), QSize(1024, 768));
  EXPECT_EQ(shown.constBits(), reinterpret_cast<const uchar*>(bytes.constData()) + 12)
      << "the picture was copied";
  EXPECT_EQ(shown.format(), QImage::Format_RGB32);

  // Rows as they lie, whatever holds the bytes; an odd address is copied.
  QByteArray held = Pixels(3, 2, 24);
  const QImage read = ReadImage(held);
  ASSERT_EQ(read.size(), QSize(3, 2));
  EXPECT_EQ(read.pixel(1, 1),
            0xFF000000u | (qFromLittleEndian<quint32>(held.constData() + 28) & 0xFFFFFF));
  QByteArray odd = QByteArray(1, 'x') + held;
  const QImage copied = ReadImage(QByteArray::fromRawData(odd.constData() + 1, held.size()));
  EXPECT_EQ(copied, read);
  held.clear();  // the picture keeps its own reference
  EXPECT_EQ(read.size(), QSize(3, 2));

  // Sizes that do not account for the bytes read as nothing.
  const struct {
    QByteArray bytes;
    const char* what;
  } bad[] = {
      {QByteArray("QVPX\x03\0"), "header cut short"},
      {Pixels(3, 2, 23), "a byte short"},
      {Pixels(3, 2, 25), "a byte over"},
      {Pixels(0, 2, 0), "no width"},
      {Pixels(65536, 65536, 0), "sizes that overflow"},
      {Pixels(16385, 1, 16385 * 4), "wider than any picture"},
  };
  for (const auto& k : bad) EXPECT_TRUE(ReadImage(k.bytes).isNull()) << k.what;
}

TEST(PictureReading, TransparentUnpackedPicturesKeepTheirAlphaWhereTheyLie) {
  // The window icon: transparent corners, an opaque middle.
  const QByteArray bytes = ResourceData(QStringLiteral(":/res/design/icon.argb32"));
  ASSERT_STREQ(ImageFormatOf(bytes), "argb32");
  const QImage shown = DesignPicture(QStringLiteral("icon.argb32")).toImage();
  ASSERT_EQ(shown.size(), QSize(32, 32));
  EXPECT_EQ(shown.constBits(), reinterpret_cast<const uchar*>(bytes.constData()) + 12)
      << "the picture was copied";
  EXPECT_EQ(shown.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(16, 16)), 255);

  // Its own magic reads the rows as they lie, alpha and all.
  QByteArray held = Pixels(3, 2, 24);
  held[3] = 'A';
  const QImage read = ReadImage(held);
  ASSERT_EQ(read.format(), QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(read.size(), QSize(3, 2));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(read.constBits()), 24), held.mid(12));
}

}  // namespace
}  // namespace qv::test
