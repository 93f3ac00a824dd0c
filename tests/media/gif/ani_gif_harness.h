#pragma once
// A host window with a known background, one animated GIF control on it and
// the fake clock that drives its timer.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>

#include "gif_fixtures.h"
#include "media/gif/uc_ani_gif.h"
#include "support/fake_clock.h"

namespace qv::test {

constexpr QRgb kHostColour = 0xFFFF00FF;
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class AniGifTest : public ::testing::Test {
 public:
  // Three w x h frames of red, green and blue with the given delays (1/100 s).
  static GifFixture ThreeColours(int w = 4, int h = 4, std::vector<int> delays = {10, 10, 10}) {
    GifFixture f;
    f.screenWidth = w;
    f.screenHeight = h;
    f.globalTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) {
      f.frames.push_back(SolidFrame(0, 0, w, h, static_cast<uint8_t>(i + 1)));
      f.frames.back().delayCs = delays[static_cast<std::size_t>(i)];
      f.frames.back().disposal = 1;
    }
    return f;
  }

 protected:
  FakeClock clock;  // outlives the controls and their timers
  QWidget host;
  ucAniGIF* ctl = nullptr;

  void SetUp() override {
    host.resize(200, 200);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(kHostColour));
    host.setPalette(pal);
    ctl = new ucAniGIF(clock, &host);
    ctl->setGeometry(0, 0, 100, 100);
  }

  // The colour on screen at a point of the host, snapped to a named colour
  // when it is that colour but for the rounding of smooth scaling.
  QRgb ScreenAt(int x, int y) { return Named(host.grab().toImage().pixel(x, y)); }
  static QRgb Named(QRgb c) {
    for (QRgb n : {kHostColour, kRed, kGreen, kBlue, kWhite, QRgb{0xFF000000}})
      if (std::abs(qRed(c) - qRed(n)) <= 8 && std::abs(qGreen(c) - qGreen(n)) <= 8 &&
          std::abs(qBlue(c) - qBlue(n)) <= 8)
        return n;
    return c;
  }

  // Frame numbers seen and for how long, advancing the clock 1 ms at a time.
  std::vector<std::pair<int, int>> Runs(int ms) {
    std::vector<std::pair<int, int>> runs;
    for (int t = 0; t < ms; ++t) {
      clock.Advance(1);
      const int f = ctl->CurrentFrame();
      if (runs.empty() || runs.back().first != f)
        runs.push_back({f, 1});
      else
        ++runs.back().second;
    }
    return runs;
  }
};

}  // namespace qv::test
