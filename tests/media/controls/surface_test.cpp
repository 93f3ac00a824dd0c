/*
 * Checks ColorFromBgr and Surface. A surface keyed to a mask colour takes an outline from an
 * image, leaving out pixels of exactly that colour and fully transparent ones, and stretches the
 * outline to its own size. Show hands the outline to a widget, which is then drawn and hit only
 * inside it, and is hit everywhere while no outline is taken. Resizing keeps what was drawn.
 */
#include "media/controls/surface.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "control_render.h"

namespace qv::test {
namespace {

TEST(ColorFromBgr, ReadsBlueGreenRed) {
  struct Case {
    uint32_t bgr;
    QColor rgb;
  } cases[] = {{0x0000FF, QColor(255, 0, 0)},
               {0xFF0000, QColor(0, 0, 255)},
               {0xFFFF80, QColor(0x80, 0xFF, 0xFF)},
               {0x123456, QColor(0x56, 0x34, 0x12)}};
  // The lowest byte is red and the highest blue, so 0x123456 gives red 0x56, green 0x34 and blue
  // 0x12.
  for (const auto& c : cases) EXPECT_EQ(ColorFromBgr(c.bgr), c.rgb) << std::hex << c.bgr;
}

TEST(SurfaceOutline, LeavesOutMaskColourAndTransparentPixels) {
  struct Case {
    QRgb mask;
    QRgb pixel;
    bool inside;
  } cases[] = {
      {0xFFFFFF, qRgb(255, 255, 255), false},  {0xFFFFFF, qRgb(255, 0, 0), true},
      {0xFFFFFF, qRgb(254, 255, 255), true},   {0xFF0000, qRgb(255, 0, 0), false},
      {0xFF0000, qRgb(255, 255, 255), true},   {0xFF0000, qRgba(0, 0, 0, 0), false},
      {0xFF0000, qRgba(255, 0, 0, 128), true},
  };
  // Only an exact, fully opaque match of the mask is left out: a red of 254 stays in, and a
  // half-transparent red stays in under a red mask. A fully transparent pixel is left out under
  // any mask.
  for (const auto& c : cases) {
    Surface s(c.mask);
    s.Resize(QSize(3, 2));
    QImage img(3, 2, QImage::Format_ARGB32);
    // Every other pixel is inside, and nothing beyond the 3 x 2 surface is.
    img.fill(qRgb(1, 2, 3));
    img.setPixel(2, 1, c.pixel);
    s.TakeOutline(img);
    EXPECT_EQ(s.Outline().contains(QPoint(2, 1)), c.inside) << std::hex << c.mask << " " << c.pixel;
    EXPECT_TRUE(s.Outline().contains(QPoint(0, 0)));
    EXPECT_FALSE(s.Outline().contains(QPoint(3, 1)));
  }
}

TEST(SurfaceOutline, StretchesPixelForPixelToTheSurface) {
  Surface s(0xFFFFFF);
  s.Resize(QSize(4, 4));
  // 2 x 2: white at the top left, the rest black; doubled without blending.
  s.TakeOutline(Solid(QSize(2, 2), Qt::black, Qt::white, 1).toImage());
  // Each source pixel covers 2 x 2, so the white one leaves out the top-left quarter.
  const QRegion expected = QRegion(0, 0, 4, 4) - QRegion(0, 0, 2, 2);
  EXPECT_EQ(s.Outline(), expected);
}

class Drawn : public QWidget {
 public:
  Surface s{0xFFFFFF};
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    s.Draw(p);
  }
};

TEST(SurfaceDraw, ShowsOnlyTheOutlineAndHandsItToTheWidget) {
  QWidget host;
  host.resize(50, 50);
  Drawn w;
  w.setParent(&host);
  w.setGeometry(10, 10, 8, 8);
  host.show();
  // The surface is sized to the widget before drawing.
  w.s.Resize(w.size());
  EXPECT_FALSE(w.s.HasOutline());
  w.s.PaintStretched(Solid(QSize(8, 8), Qt::blue, Qt::white, 4));
  w.s.Show(w);
  EXPECT_EQ(host.childAt(11, 11), &w);  // no outline yet: the whole rectangle
  w.s.TakeOutlineFromDrawing();
  w.s.Show(w);
  const QImage img = RenderControl(w);
  EXPECT_EQ(qAlpha(img.pixel(1, 1)), 0);  // white: not drawn
  EXPECT_EQ(img.pixel(6, 6), qRgb(0, 0, 255));
  EXPECT_EQ(host.childAt(11, 11), nullptr);  // white: not hit
  EXPECT_EQ(host.childAt(16, 16), &w);
}

TEST(SurfaceResize, KeepsWhatWasDrawn) {
  Surface s(0xFF0000);
  s.Resize(QSize(2, 2));
  s.PaintStretched(Solid(QSize(2, 2), Qt::green));
  s.Resize(QSize(3, 3));
  EXPECT_EQ(s.Image().pixel(1, 1), qRgb(0, 255, 0));
  // Growing keeps the old pixels where they were, and the new column and row are transparent.
  EXPECT_EQ(qAlpha(s.Image().pixel(2, 2)), 0);
}

}  // namespace
}  // namespace qv::test
