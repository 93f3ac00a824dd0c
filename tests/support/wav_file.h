#pragma once
// A 16-bit WAV of a 440 Hz tone (or silence) for the sound tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

namespace qv::test {

inline void WriteWav(const QString& path, int channels = 1, bool silent = false) {
  const int rate = 22050, frames = rate / 2;
  QByteArray pcm;
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(silent ? 0 : 12000 * std::sin(i * 2 * M_PI * 440 / rate));
    for (int ch = 0; ch < channels; ++ch) pcm.append(reinterpret_cast<const char*>(&s), 2);
  }
  QByteArray h("RIFF");
  auto u32 = [&](uint32_t v) { h.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { h.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + pcm.size());
  h.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(rate);
  u32(rate * 2 * channels);
  u16(static_cast<uint16_t>(2 * channels));
  u16(16);
  h.append("data");
  u32(pcm.size());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(h + pcm);
}

// SDL's disk driver for the voice tests, writing into a folder of its own:
// a voice plays only when its file exists, so a sound in the main buffer
// tells that the expected name was asked for. Constructed before the client.
// The driver the suite had is put back afterwards, so that a later test in
// the same process finds the device it would find run alone.
struct DiskAudio {
  QTemporaryDir dir;
  const QByteArray before = qgetenv("SDL_AUDIODRIVER");
  DiskAudio() {
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("out.raw")));
    qputenv("SDL_DISKAUDIODELAY", "1");
  }
  ~DiskAudio() {
    if (before.isEmpty())
      qunsetenv("SDL_AUDIODRIVER");
    else
      qputenv("SDL_AUDIODRIVER", before);
  }
};

}  // namespace qv::test
