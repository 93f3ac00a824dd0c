// The embedded pictures: every catalogue id is there and decodes at its size,
// nothing else is there, and the ids the client's tables name hold what their
// users expect (sizes, data formats, animations, distinct faces).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <map>
#include <set>

#include "media/image_format.h"
#include "picture_catalogue.h"

namespace qv {
namespace {

using pictures::Format;

// Resources are named by their decimal id with no extension, so the format has to come from the
// content.
QString GifPath(int id) { return QStringLiteral(":/res/GIF/%1").arg(id); }

// The detected format is written only when the caller passes somewhere to put it; a failed read
// returns a null image.
QImage ReadPicture(const QString& path, QByteArray* format = nullptr) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  if (format) *format = reader.format();  // before reading: it looks at the data
  return reader.read();
}

QSize GifSize(int id) { return ReadPicture(GifPath(id)).size(); }

// Converting to ARGB32 first lets pictures decoded into different pixel formats hash alike when
// their pixels match.
QByteArray Digest(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  return QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(argb.constBits()), argb.sizeInBytes()),
      QCryptographicHash::Sha1);
}

// Each catalogue range is inclusive at both ends, and its magic bytes are checked before decoding:
// JPEG ranges must start FF D8 FF, all others GIF89a.
TEST(PictureResources, EveryCatalogueIdDecodesAtItsSizeAndFormat) {
  int checked = 0;
  for (const pictures::PictureRange& range : pictures::kGifPictures) {
    for (int id = range.first; id <= range.last; ++id, ++checked) {
      QFile file(GifPath(id));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << id;
      const QByteArray bytes = file.readAll();
      const bool jpeg = range.format == Format::Jpeg;
      EXPECT_TRUE(jpeg ? bytes.startsWith("\xFF\xD8\xFF") : bytes.startsWith("GIF89a")) << id;
      QByteArray format;
      const QImage image = ReadPicture(GifPath(id), &format);
      ASSERT_FALSE(image.isNull()) << id;
      EXPECT_EQ(format, jpeg ? QByteArray("jpeg") : QByteArray("gif")) << id;
      EXPECT_EQ(image.size(), QSize(range.width, range.height)) << id << " " << range.what;
    }
  }
  // The running count must equal the catalogue's own count, so the ranges and that count agree.
  EXPECT_EQ(checked, pictures::GifPictureCount());
}

TEST(PictureResources, HoldsNoIdOutsideTheCatalogue) {
  // The file count must match the catalogue, and each name must parse as an integer that the
  // catalogue knows.
  const QStringList names = QDir(QStringLiteral(":/res/GIF")).entryList(QDir::Files);
  EXPECT_EQ(names.size(), pictures::GifPictureCount());
  for (const QString& name : names) {
    bool number = false;
    const int id = name.toInt(&number);
    EXPECT_TRUE(number && pictures::FindGifPicture(id) != nullptr) << name.toStdString();
  }
  // These ids fall in gaps between catalogue ranges and must have no file.
  for (int id :
       {0, 100, 121, 125, 138, 159, 177, 399, 411, 566, 583, 590, 777, 778, 779, 909, 949, 979})
    EXPECT_FALSE(QFile::exists(GifPath(id))) << id;
}

TEST(PictureResources, JpegDataSitsExactlyUnderTheJpegIds) {
  std::set<int> jpegIds;
  for (const pictures::PictureRange& range : pictures::kGifPictures)
    for (int id = range.first; id <= range.last; ++id) {
      QFile file(GifPath(id));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << id;
      // Only the first three bytes are read; comparing the whole set fails on a JPEG under any
      // other id and on a missing JPEG under these.
      if (file.read(3) == QByteArray("\xFF\xD8\xFF")) jpegIds.insert(id);
    }
  EXPECT_EQ(jpegIds, (std::set<int>{501, 577, 578, 581, 582}));
}

TEST(PictureResources, SizesTheTablesRelyOn) {
  const std::map<int, QSize> expected = {
      {101, {48, 30}},   {103, {55, 31}},   {120, {55, 31}}, {381, {43, 24}}, {398, {43, 24}},
      {126, {77, 77}},   {130, {70, 29}},   {134, {64, 26}}, {141, {50, 69}}, {153, {50, 69}},
      {156, {70, 28}},   {161, {50, 56}},   {200, {85, 90}}, {401, {85, 90}}, {201, {50, 58}},
      {208, {50, 77}},   {209, {38, 55}},   {244, {33, 66}}, {245, {50, 44}}, {246, {59, 46}},
      {280, {34, 49}},   {281, {33, 36}},   {282, {34, 37}}, {316, {34, 66}}, {317, {50, 44}},
      {352, {50, 77}},   {353, {38, 55}},   {380, {50, 77}}, {501, {93, 29}}, {514, {25, 25}},
      {522, {324, 52}},  {535, {46, 24}},   {550, {16, 16}}, {552, {47, 23}}, {560, {93, 29}},
      {567, {47, 43}},   {577, {47, 43}},   {579, {28, 30}}, {581, {97, 33}}, {591, {308, 292}},
      {601, {24, 24}},   {644, {24, 26}},   {648, {19, 19}}, {652, {47, 25}}, {656, {71, 30}},
      {660, {21, 22}},   {664, {27, 24}},   {668, {85, 85}}, {780, {78, 49}}, {786, {47, 43}},
      {888, {100, 100}}, {907, {100, 100}}, {940, {79, 79}}, {950, {90, 67}}, {960, {79, 79}},
      {978, {90, 67}},
  };
  // Each listed id is checked against the size its users draw it at.
  for (const auto& [id, size] : expected) EXPECT_EQ(GifSize(id), size) << id;
  // Member badges: 906 + 4 x level + frame, levels 1..6, frames 0..3.
  for (int level = 1; level <= 6; ++level)
    for (int frame = 0; frame < 4; ++frame) {
      // Level 1 frame 0 is id 910 and level 6 frame 3 is id 933, so the loop covers ids 910 to
      // 933.
      const QSize size = GifSize(906 + 4 * level + frame);
      EXPECT_TRUE(size == QSize(31, 31) || size == QSize(38, 31)) << level << " " << frame;
    }
  // Tumbling dice are 45 to 58 pixels wide.
  for (int id = 167; id <= 176; ++id) {
    const int w = GifSize(id).width();
    EXPECT_TRUE(w >= 45 && w <= 58) << id;
  }
}

// Ids 668 to 685 are 18 emoticons; each must animate, loop for ever, keep 85x85 frames with a
// positive delay, and hold at least two distinct frames.
TEST(PictureResources, EmoticonsAreLoopingAnimations) {
  for (int id = 668; id <= 685; ++id) {
    QImageReader reader(GifPath(id));
    reader.setDecideFormatFromContent(true);
    ASSERT_TRUE(reader.supportsAnimation()) << id;
    EXPECT_GT(reader.imageCount(), 1) << id;
    EXPECT_EQ(reader.loopCount(), -1) << id;  // NETSCAPE2.0 with 0: for ever
    QSet<QByteArray> frames;
    for (int f = 0; f < reader.imageCount(); ++f) {
      const QImage frame = reader.read();
      ASSERT_FALSE(frame.isNull()) << id << " frame " << f;
      EXPECT_EQ(frame.size(), QSize(85, 85)) << id;
      EXPECT_GT(reader.nextImageDelay(), 0) << id;
      frames.insert(Digest(frame));
    }
    EXPECT_GT(frames.size(), 1) << id << ": the frames must move";
  }
}

// Only the frame count is checked here; a single frame means the picture is still.
TEST(PictureResources, StillPicturesHaveOneFrame) {
  for (int id : {101, 201, 380, 591, 940}) {
    QImageReader reader(GifPath(id));
    EXPECT_EQ(reader.imageCount(), 1) << id;
  }
}

// A wrong face mapping shows up as two tiles of a view drawn alike.
TEST(PictureResources, TileFacesOfEachViewAreDistinct) {
  // Five views of 36 tiles cover ids 201 to 380; view 4 entry 35 is 201 + 144 + 35 = 380.
  for (int view = 0; view < 5; ++view) {
    QSet<QByteArray> seen;
    for (int entry = 0; entry < 36; ++entry) {
      const int id = 201 + view * 36 + entry;
      const QImage image = ReadPicture(GifPath(id));
      ASSERT_FALSE(image.isNull()) << id;
      // A digest already seen in the same view means two tiles would be drawn alike.
      EXPECT_FALSE(seen.contains(Digest(image)))
          << "tile " << id << " repeats another of view " << view;
      seen.insert(Digest(image));
    }
  }
}

TEST(PictureResources, PairsAndOrientationsDiffer) {
  auto differ = [](int a, int b) {
    return Digest(ReadPicture(GifPath(a))) != Digest(ReadPicture(GifPath(b)));
  };
  // The button bar pairs run 101/102 up to 119/120.
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(differ(101 + 2 * i, 102 + 2 * i)) << "button bar pair " << i;
  // Starting at i = 1 gives the small pairs 381/382 up to 397/398.
  for (int i = 1; i < 10; ++i)
    EXPECT_TRUE(differ(379 + 2 * i, 380 + 2 * i)) << "small button bar pair " << i;
  // Claim buttons come in triples from 141 to 158; each is checked against its neighbours, not the
  // first against the third.
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(differ(141 + 3 * k, 142 + 3 * k)) << "claim button " << k;
    EXPECT_TRUE(differ(142 + 3 * k, 143 + 3 * k)) << "claim button " << k;
  }
  // All six pairs of compass pictures 126 to 129 and all fifteen pairs of dice 161 to 166 must
  // differ.
  for (int a = 126; a <= 129; ++a)
    for (int b = a + 1; b <= 129; ++b) EXPECT_TRUE(differ(a, b)) << "compass " << a << " " << b;
  for (int a = 161; a <= 166; ++a)
    for (int b = a + 1; b <= 166; ++b) EXPECT_TRUE(differ(a, b)) << "dice " << a << " " << b;
  // Each claim word base 940, 950, 960 and 970 must differ from each of its eight following ids.
  for (int i = 0; i < 4; ++i)
    for (int j = 1; j <= 8; ++j)
      EXPECT_TRUE(differ(940 + 10 * i, 940 + 10 * i + j)) << "claim words " << i;
}

// Bit depth and colour type from the IHDR chunk of a PNG.
std::pair<int, int> PngDepthAndColourType(const QByteArray& png) {
  // After the 8-byte signature come IHDR's length, type, width and height, four bytes each, so bit
  // depth sits at offset 24 and colour type at 25; anything shorter or not a PNG gives -1, -1 and
  // fails the checks.
  if (!png.startsWith("\x89PNG\r\n\x1A\n") || png.size() < 26) return {-1, -1};
  return {uchar(png[24]), uchar(png[25])};
}

TEST(PictureResources, SpriteSheetsArePngAtTheirSizes) {
  const std::map<int, QSize> expected = {
      {801, {38, 530}}, {802, {603, 345}}, {803, {1400, 1400}}, {804, {22, 290}}, {805, {418, 83}}};
  // With as many sheets as map entries, each sheet id finds its expected size through at().
  ASSERT_EQ(std::size(pictures::kSpriteSheets), expected.size());
  for (const pictures::SpriteSheet& sheet : pictures::kSpriteSheets) {
    const QString path = QStringLiteral(":/res/CUSTOM/%1").arg(sheet.id);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sheet.id;
    const auto [depth, colourType] = PngDepthAndColourType(file.readAll());
    EXPECT_EQ(depth, 8) << sheet.id;
    // PNG colour type 3 is palette, 6 is RGBA.
    EXPECT_EQ(colourType, sheet.id == 803 ? 3 : 6)
        << sheet.id << ": palette for 803, RGBA for the others";
    QByteArray format;
    const QImage image = ReadPicture(path, &format);
    EXPECT_EQ(format, QByteArray("png")) << sheet.id;
    EXPECT_EQ(image.size(), expected.at(sheet.id)) << sheet.id;
    EXPECT_EQ(image.size(), QSize(sheet.width, sheet.height)) << sheet.id;
    // Every cell holds something: an empty cell would show nothing on the table.
    const int cw = sheet.width / sheet.countX, ch = sheet.height / sheet.countY;
    for (int cell = 0; cell < sheet.countX * sheet.countY; ++cell) {
      // Cells run row by row: cell % countX is the column, cell / countX the row.
      const QImage part = image.copy((cell % sheet.countX) * cw, (cell / sheet.countX) * ch, cw, ch)
                              .convertToFormat(QImage::Format_ARGB32);
      bool drawn = false;
      for (int y = 0; y < part.height() && !drawn; ++y)
        for (int x = 0; x < part.width() && !drawn; ++x) drawn = qAlpha(part.pixel(x, y)) > 0;
      EXPECT_TRUE(drawn) << sheet.id << " cell " << cell;
    }
  }
  // Ids just outside 801 to 805 must be absent.
  EXPECT_FALSE(QFile::exists(QStringLiteral(":/res/CUSTOM/800")));
  EXPECT_FALSE(QFile::exists(QStringLiteral(":/res/CUSTOM/806")));
}

TEST(PictureResources, CompassAgreesWithTheSeatDrawAndTheDealerLabel) {
  using pictures::CompassPlace;
  using pictures::Wind;
  const QString dealerLabel = QStringLiteral("北西南东");  // by seat index
  const QString tileOrder = QStringLiteral("东南西北");    // honour ranks 1..4
  for (int own = 0; own <= 3; ++own) {
    // Own seat 0 to 3 maps to compass pictures 126 to 129.
    const int id = 126 + own;
    // The seat draw shows tile picture 147 - own: honour rank 4 - own.
    EXPECT_EQ(static_cast<int>(pictures::CompassWind(id, CompassPlace::Bottom)), 3 - own) << id;
    // Right, top and left sit at seat indexes own + 1, + 2, + 3.
    for (int place = 0; place <= 3; ++place) {
      const Wind w = pictures::CompassWind(id, static_cast<CompassPlace>(place));
      // For own 0, Right (place 1) reads dealer label index 1, the West character, which is tile
      // rank index 2, so Wind value 2 is West, as checked below; Left (place 3) reads index 3, the
      // East character, index 0.
      EXPECT_EQ(tileOrder.at(static_cast<int>(w)), dealerLabel.at((own + place) % 4))
          << id << " place " << place;
    }
  }
  EXPECT_EQ(pictures::CompassWind(126, CompassPlace::Right), Wind::West);
  EXPECT_EQ(pictures::CompassWind(126, CompassPlace::Left), Wind::East);
}

TEST(PictureResources, DesignPicturesExistAtTheirSizes) {
  for (const pictures::DesignPicture& picture : pictures::kDesignPictures) {
    // The expected format follows the name's extension, and any other extension must hold PNG.
    const QString path = QStringLiteral(":/res/design/") + QString::fromLatin1(picture.name);
    const QByteArray bytes = ResourceData(path);
    const QImage image = ReadImage(bytes);
    ASSERT_FALSE(image.isNull()) << picture.name;
    const QByteArray name(picture.name);
    const char* format = ImageFormatOf(bytes);
    EXPECT_STREQ(format, name.endsWith(".jpg")      ? "jpeg"
                         : name.endsWith(".rgb32")  ? "rgb32"
                         : name.endsWith(".argb32") ? "argb32"
                                                    : "png")
        << picture.name;
    EXPECT_EQ(image.size(), QSize(picture.width, picture.height)) << picture.name;
  }
  // These windows' pictures are checked by name as well, at the sizes their windows use.
  const std::map<QString, QSize> windows = {
      {QStringLiteral("table_bg.rgb32"), {1024, 768}},
      {QStringLiteral("table_bg_small.jpg"), {800, 600}},
      {QStringLiteral("exit_bg.png"), {320, 180}},
      {QStringLiteral("other_exit_ok.png"), {70, 29}},
      {QStringLiteral("other_exit_cancel.png"), {70, 29}},
      {QStringLiteral("skin.argb32"), {46, 220}},
      {QStringLiteral("location_strip.argb32"), {394, 39}},
      {QStringLiteral("clock.png"), {80, 37}},
  };
  for (const auto& [name, size] : windows)
    EXPECT_EQ(ReadImage(ResourceData(QStringLiteral(":/res/design/") + name)).size(), size)
        << name.toStdString();
}

}  // namespace
}  // namespace qv
