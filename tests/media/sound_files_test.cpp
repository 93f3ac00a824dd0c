// The generated music, effect and voice files, found the way the client finds
// them: <program folder>/../common (the test runs from the same bin folder).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "platform/gbk.h"

namespace qv::test {
namespace {

QString Common(const QString& rest = {}) {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../common/") +
                         rest);
}

struct WavInfo {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  int peak = 0;  // largest absolute sample
  qint64 samples = 0;
};

WavInfo ReadWav(const QString& path) {
  WavInfo w;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return w;
  const QByteArray b = f.readAll();
  if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return w;
  const auto byte = [&](qsizetype at) { return quint32(quint8(b.at(at))); };
  const auto u16 = [&](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
  const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  bool fmt = false;
  for (qsizetype at = 12; at + 8 <= b.size();) {
    const QByteArray id = b.mid(at, 4);
    const qsizetype len = u32(at + 4), body = at + 8;
    if (id == "fmt " && len >= 16 && body + 16 <= b.size()) {
      w.format = int(u16(body));
      w.channels = int(u16(body + 2));
      w.rate = int(u32(body + 4));
      w.bits = int(u16(body + 14));
      fmt = true;
    } else if (id == "data" && fmt && w.bits == 16) {
      const qsizetype end = std::min(b.size(), body + len);
      for (qsizetype p = body; p + 2 <= end; p += 2) {
        w.peak = std::max(w.peak, std::abs(int(qint16(quint16(u16(p))))));
        ++w.samples;
      }
      w.ok = true;
    }
    at = body + len + (len & 1);
  }
  return w;
}

// Mono 16-bit PCM with something to hear: the main sound buffer refuses stereo.
void ExpectPlayable(const QString& path) {
  const WavInfo w = ReadWav(path);
  ASSERT_TRUE(w.ok) << path.toStdString() << " (build the qorvane_sounds target)";
  EXPECT_EQ(w.format, 1) << path.toStdString();
  EXPECT_EQ(w.channels, 1) << path.toStdString();
  EXPECT_EQ(w.bits, 16) << path.toStdString();
  EXPECT_EQ(w.rate, 22050) << path.toStdString();
  EXPECT_GT(w.samples, w.rate / 20) << path.toStdString();
  EXPECT_GT(w.peak, 3000) << path.toStdString();
}

TEST(SoundFiles, MusicAndEffectsAreMonoAndAudible) {
  for (const char* name : {"majiang", "dapai", "qupai", "xipai", "zhise", "tishi"})
    ExpectPlayable(Common(QStringLiteral("music/%1.wav").arg(QLatin1String(name))));
}

TEST(SoundFiles, NamedVoicesExistInBothFolders) {
  // v & voice1 & voice2 & sex & voiceSex & code & .wav
  const QStringList names = {
      "v27300202.wav",      // 27, 30, woman, 2: peng
      "v00301385.wav",      // 00, 30, man, 3: the 5 of characters
      "v27101311.wav",      // east
      "v27200244.wav",      // the 4 of dots
      "v27100201.wav",      // face-down discard, chi
      "v00301304.wav",      // red-dragon kong
      "v00301305.wav",      // wild-tile kong
      "v27200206.wav",      // concealed kong
      "v27101309.wav",      // win
      "v27101300105.wav",   // received first-list phrase 5
      "v271013001012.wav",  // received first-list phrase 12
      "v27101300203.wav",   // own first-list phrase 3
      "v27101300212.wav",   // own first-list phrase 12
      "v271013002010.wav",  // received second-list phrase 10
      "v27101029.wav",      // a record that never went through a seat draw
  };
  for (const char* folder : {"qavn", "mj"})
    for (const QString& n : names)
      EXPECT_TRUE(QFileInfo::exists(Common(QLatin1String(folder) + QChar('/') + n)))
          << folder << "/" << n.toStdString();
  ExpectPlayable(Common(QStringLiteral("qavn/v27300202.wav")));
  ExpectPlayable(Common(QStringLiteral("mj/v00301385.wav")));
}

TEST(SoundFiles, EveryListedVoiceExists) {
  QFile list(Common(QStringLiteral("voices.txt")));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text))
      << "build the qorvane_sounds target";
  const QStringList names =
      QString::fromLatin1(list.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
  // 2 x voice1, 3 x voice2, 4 x sex/voiceSex, 68 codes.
  EXPECT_EQ(names.size(), 1632);
  int missing = 0;
  for (const char* folder : {"qavn", "mj"})
    for (const QString& n : names)
      missing += QFileInfo::exists(Common(QLatin1String(folder) + QChar('/') + n)) ? 0 : 1;
  EXPECT_EQ(missing, 0);
}

TEST(SoundFiles, FaceDownDiscardIsOneSoundForEverySpeaker) {
  // A spoken word differs from speaker to speaker; the face-down discard's
  // sound names no tile and is the same effect for all of them.
  QFile list(Common(QStringLiteral("voices.txt")));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text))
      << "build the qorvane_sounds target";
  const QStringList names =
      QString::fromLatin1(list.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
  const auto bytes = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray effect = bytes(Common(QStringLiteral("qavn/v27100201.wav")));
  ExpectPlayable(Common(QStringLiteral("qavn/v27100201.wav")));
  int faceDown = 0;
  for (const QString& n : names) {
    if (n.size() != 13 || !n.endsWith(QLatin1String("01.wav")))
      continue;  // v + 6 speaker digits + 01
    ++faceDown;
    for (const char* folder : {"qavn", "mj"})
      EXPECT_EQ(bytes(Common(QLatin1String(folder) + QChar('/') + n)), effect)
          << folder << "/" << n.toStdString();
  }
  EXPECT_EQ(faceDown, 24);
  EXPECT_NE(bytes(Common(QStringLiteral("qavn/v27100202.wav"))), effect);
}

TEST(SoundFiles, ChatIniHoldsBothPhraseLists) {
  QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/chat.ini"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  EXPECT_TRUE(raw.contains("\r\n"));
  const QString text = gbk::Decode(raw);
  EXPECT_TRUE(text.contains(QStringLiteral("[Phrase1]\r\nnum=12\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("[Phrase2]\r\nnum=10\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("1=快点吧，我等得花儿都谢了！")));
}

}  // namespace
}  // namespace qv::test
