// qorvane-picgen: renders every embedded picture of the client into a folder
// and writes the Qt resource collection that lists them.
//
//   qorvane-picgen --tileset <kmahjongg .svgz> --out <folder>
//
// Output: GIF/<id>.gif or .jpg (resource type "GIF", content decides the
// format), CUSTOM/<id>.png, design/<name> (PNG, JPEG or unpacked pixels by the
// name's ending), pictures.qrc and pixels.qrc, whose aliases are the resource
// paths GIF/<id>, CUSTOM/<id> and design/<name> under /res.
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>
#include <cstdio>

#include "gif_writer.h"
#include "paint_kit.h"
#include "picture.h"

namespace qv::picgen {
namespace {

using pictures::Family;

// Ground colour for edges blended out of transparency and for JPEG pictures:
// the table felt they are shown on.
constexpr QRgb kMatte = 0xFF1E6B3E;

Picture Render(Family family, int id, QSize size) {
  switch (family) {
    case Family::Button:
      return RenderButton(id, size);
    case Family::Compass:
      return RenderCompass(id, size);
    case Family::Dice:
      return RenderDice(id, size);
    case Family::Avatar:
      return RenderAvatar(id, size);
    case Family::Tile:
      return RenderTile(id, size);
    case Family::MatchArt:
      return RenderMatchArt(id, size);
    case Family::GoodsIcon:
      return RenderGoodsIcon(id, size);
    case Family::VipPanel:
      return RenderVipPanel(id, size);
    case Family::DicePips:
      return RenderDicePips(id, size);
    case Family::Emoticon:
      return RenderEmoticon(id, size);
    case Family::JadePrize:
      return RenderJadePrize(id, size);
    case Family::VipBadge:
      return RenderVipBadge(id, size);
    case Family::ClaimWord:
      return RenderClaimWord(id, size);
  }
  return {};
}

QByteArray EncodeJpeg(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(QColor::fromRgb(kMatte));
  QPainter(&flat).drawImage(0, 0, image);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  return writer.write(flat) ? buffer.data() : QByteArray();
}

QByteArray EncodePixels(const QImage& image, bool keepAlpha) {
  QImage flat;
  if (keepAlpha) {
    flat = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else {
    flat = QImage(image.size(), QImage::Format_RGB32);
    flat.fill(QColor::fromRgb(kMatte));
    QPainter(&flat).drawImage(0, 0, image);
  }
  QByteArray out = keepAlpha ? QByteArray(pictures::kPremultipliedPixelsMagic,
                                          sizeof pictures::kPremultipliedPixelsMagic)
                             : QByteArray(pictures::kPixelsMagic, sizeof pictures::kPixelsMagic);
  for (const int n : {flat.width(), flat.height()}) {
    char le[4];
    qToLittleEndian<quint32>(static_cast<quint32>(n), le);
    out.append(le, sizeof le);
  }
  for (int y = 0; y < flat.height(); ++y)
    out.append(reinterpret_cast<const char*>(flat.constScanLine(y)), flat.width() * 4);
  return out;
}

// Pictures stored as the pixels they show, read in place with no decoding.
bool IsUnpacked(const QString& name) {
  return name.endsWith(QLatin1String(".rgb32")) || name.endsWith(QLatin1String(".argb32"));
}

bool IsOpaque(const QImage& argb) {
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(line[x]) != 255) return false;
  }
  return true;
}

// Sprite sheets stay RGBA (or palette) as their loader expects; opaque design
// pictures go out as RGB, which keeps the table backgrounds small.
QByteArray EncodePng(QImage image, bool rgbWhenOpaque) {
  if (image.format() != QImage::Format_Indexed8) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (rgbWhenOpaque && IsOpaque(image)) image = image.convertToFormat(QImage::Format_RGB32);
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(0);  // for PNG, 0 asks for the strongest compression
  return writer.write(image) ? buffer.data() : QByteArray();
}

class Output {
 public:
  explicit Output(QString root) : root_(std::move(root)) {}

  bool Write(const QString& file, const QString& alias, const QByteArray& bytes) {
    QSaveFile f(root_ + QLatin1Char('/') + file);
    if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() ||
        !f.commit()) {
      std::fprintf(stderr, "picture generator: cannot write %s\n", qPrintable(file));
      return false;
    }
    (IsUnpacked(file) ? pixelEntries_ : entries_)
        << QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(alias, file);
    total_ += bytes.size();
    return true;
  }

  bool WriteCollections() {
    return WriteCollection(QStringLiteral("pictures.qrc"), entries_) &&
           WriteCollection(QStringLiteral("pixels.qrc"), pixelEntries_);
  }

  qint64 total() const { return total_; }
  int count() const { return int(entries_.size() + pixelEntries_.size()); }

 private:
  bool WriteCollection(const QString& name, const QStringList& entries) {
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/res\">\n";
    qrc += entries.join(QString()).toUtf8();
    qrc += "  </qresource>\n</RCC>\n";
    QSaveFile f(root_ + QLatin1Char('/') + name);
    return f.open(QIODevice::WriteOnly) && f.write(qrc) == qrc.size() && f.commit();
  }

  QString root_;
  QStringList entries_;
  QStringList pixelEntries_;  // unpacked pixels, in a collection of their own
  qint64 total_ = 0;
};

bool RenderGifPictures(Output& out) {
  for (const pictures::PictureRange& range : pictures::kGifPictures) {
    const QSize size(range.width, range.height);
    for (int id = range.first; id <= range.last; ++id) {
      const Picture pic = Render(range.family, id, size);
      for (const QImage& frame : pic.frames)
        if (frame.size() != size) {
          std::fprintf(stderr, "picture generator: %d drawn at the wrong size\n", id);
          return false;
        }
      const bool jpeg = range.format == pictures::Format::Jpeg;
      QByteArray bytes;
      if (jpeg) {
        bytes = EncodeJpeg(pic.frames.front());
      } else {
        bytes = EncodeGif(pic.frames, pic.delayCs, kMatte);
        if (const QString error = CheckGifRoundTrip(bytes, pic.frames, kMatte); !error.isEmpty()) {
          std::fprintf(stderr, "picture generator: GIF %d: %s\n", id, qPrintable(error));
          return false;
        }
      }
      const QString name = QString::number(id);
      if (!out.Write(QStringLiteral("GIF/%1.%2")
                         .arg(name, jpeg ? QStringLiteral("jpg") : QStringLiteral("gif")),
                     QStringLiteral("GIF/") + name, bytes))
        return false;
    }
  }
  return true;
}

bool RenderOthers(Output& out) {
  for (const pictures::SpriteSheet& sheet : pictures::kSpriteSheets) {
    const QString name = QString::number(sheet.id);
    if (!out.Write(QStringLiteral("CUSTOM/%1.png").arg(name), QStringLiteral("CUSTOM/") + name,
                   EncodePng(RenderSpriteSheet(sheet), false)))
      return false;
  }
  for (const pictures::DesignPicture& picture : pictures::kDesignPictures) {
    const QString name = QString::fromLatin1(picture.name);
    // The table background is shown first at every start: it is stored
    // unpacked, to be read with no decoding. The small screen's is a gradient
    // in JPEG, decoded in a fraction of PNG's time.
    const QImage image = RenderDesignPicture(picture);
    const QByteArray bytes = IsUnpacked(name)
                                 ? EncodePixels(image, name.endsWith(QLatin1String(".argb32")))
                             : name.endsWith(QLatin1String(".jpg")) ? EncodeJpeg(image)
                                                                    : EncodePng(image, true);
    if (!out.Write(QStringLiteral("design/") + name, QStringLiteral("design/") + name, bytes))
      return false;
  }
  return true;
}

int Run(const QStringList& args) {
  const int tileArg = int(args.indexOf(QStringLiteral("--tileset"))),
            outArg = int(args.indexOf(QStringLiteral("--out")));
  if (tileArg < 0 || outArg < 0 || tileArg + 1 >= args.size() || outArg + 1 >= args.size()) {
    std::fprintf(stderr, "usage: qorvane-picgen --tileset <file.svgz> --out <folder>\n");
    return 2;
  }
  QElapsedTimer timer;
  timer.start();
  if (!CheckFonts()) return 1;
  if (!OpenTileSet(args[tileArg + 1])) {
    std::fprintf(stderr, "picture generator: cannot use tile set %s\n",
                 qPrintable(args[tileArg + 1]));
    return 1;
  }
  const QString root = args[outArg + 1];
  for (const char* sub : {"GIF", "CUSTOM", "design"})
    if (!QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub))) return 1;
  Output out(root);
  if (!RenderGifPictures(out) || !RenderOthers(out) || !out.WriteCollections()) return 1;
  std::printf("picture generator: %d files, %lld bytes, %lld ms\n", out.count(),
              static_cast<long long>(out.total()), static_cast<long long>(timer.elapsed()));
  return 0;
}

}  // namespace
}  // namespace qv::picgen

int main(int argc, char** argv) {
  // Without a session Qt warns that XDG_RUNTIME_DIR is unset; that is no
  // news in a build log, so drop just that message.
  static QtMessageHandler next = nullptr;
  next = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QLatin1String("QStandardPaths:"))) next(type, context, message);
      });
  QGuiApplication app(argc, argv);
  return qv::picgen::Run(QGuiApplication::arguments());
}
