/*
 * Checks APNG, a control that plays a sheet picture cut into a grid of cells as animation frames,
 * row by row. LoadAnimation asks a resource callback for the sheet bytes by id with type "CUSTOM",
 * and takes the draw position and the grid. Start and Pause set the frame and the interval of a
 * timer on a fake clock. The current cell is drawn only when painted, and the sheet is decoded
 * only at that first paint. The tests also cover bad grids and sheets, leftover columns, palettes,
 * transparency and large counts.
 */
#include "media/controls/apng.h"

#include <gtest/gtest.h>

#include <QMap>
#include <limits>
#include <vector>

#include "control_render.h"
#include "support/fake_clock.h"

namespace qv::test {
namespace {

// A distinct opaque colour per cell.
QRgb CellColor(int i) { return qRgb(20 + 10 * i, 200 - 7 * i, (i * 53) % 256); }

// cols x rows cells of fw x fh, each filled with its cell colour.
QImage Sheet(int cols, int rows, int fw, int fh) {
  // Cell index r × cols + c matches the row-by-row frame order, so frame i shows CellColor(i).
  QImage img(cols * fw, rows * fh, QImage::Format_ARGB32);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) img.setPixel(c * fw + x, r * fh + y, CellColor(r * cols + c));
  return img;
}

class ApngTest : public ::testing::Test {
 protected:
  FakeClock clock;
  // Ids missing from the map give empty bytes, as QMap::value returns a default value.
  QMap<int, QByteArray> resources;
  // Every request the control makes, kept so tests can check the id and type asked for, or that
  // nothing was asked.
  std::vector<std::pair<int, QString>> asked;
  APNG ctl{clock, nullptr, [this](int id, const QString& type) {
             asked.emplace_back(id, type);
             return resources.value(id);
           }};

  // 40 × 40 leaves room for every cell the tests draw.
  void SetUp() override { ctl.resize(40, 40); }
  // The colour shown at a point, after a paint.
  QRgb At(int x, int y) { return RenderControl(ctl).pixel(x, y); }
};

// Sheets made at start-up and never shown hold only their file, not pixels.
TEST_F(ApngTest, SheetIsDecodedAtItsFirstPaintOnly) {
  // 4 × 4 cells of 30 × 30 make a 120 × 120 sheet.
  resources[803] = PngBytes(Sheet(4, 4, 30, 30));
  ASSERT_EQ(ctl.LoadAnimation(803, 0, 0, 4, 4), 0);
  ASSERT_TRUE(ctl.Loaded());
  EXPECT_EQ(ctl.Sheet().width, 120);
  EXPECT_EQ(ctl.Sheet().frameHeight, 30);
  // -1 keeps the current frame. At 50 ms, 120 ms is two ticks, so frame 2 should show, yet nothing
  // is decoded until At paints.
  ctl.Start(-1, 50);
  clock.Advance(120);
  EXPECT_FALSE(ctl.SheetDecoded());
  EXPECT_EQ(At(5, 5), CellColor(2));
  EXPECT_TRUE(ctl.SheetDecoded());
}

TEST_F(ApngTest, CyclesThroughTheCellsRowByRowAtTheInterval) {
  resources[803] = PngBytes(Sheet(3, 2, 4, 5));
  // Arguments are id, left, top, columns and rows, and the call returns 0.
  EXPECT_EQ(ctl.LoadAnimation(803, 7, 9, 3, 2), 0);
  ASSERT_TRUE(ctl.Loaded());
  EXPECT_EQ(asked, (std::vector<std::pair<int, QString>>{{803, "CUSTOM"}}));
  EXPECT_EQ(ctl.Sheet().frameWidth, 4);
  EXPECT_EQ(ctl.Sheet().frameHeight, 5);

  const QImage first = RenderControl(ctl);
  // Cell 0 fills exactly (7, 9) to (10, 13); everything else stays see-through.
  EXPECT_EQ(BoundsOf(first, Opaque), QRect(7, 9, 4, 5));
  EXPECT_EQ(first.pixel(7, 9), CellColor(0));
  EXPECT_EQ(first.pixel(10, 13), CellColor(0));

  ctl.Start(-1, 50);
  std::vector<QRgb> seen;
  // Each loop checks that 49 ms change nothing and that the 50th millisecond moves one cell.
  // Frames run 1 to 5 and then wrap to 0.
  for (int k = 0; k < 7; ++k) {
    clock.Advance(49);
    EXPECT_EQ(At(8, 10), seen.empty() ? CellColor(0) : seen.back()) << "ticked early at " << k;
    clock.Advance(1);
    seen.push_back(At(8, 10));
  }
  std::vector<QRgb> expected;
  for (int i : {1, 2, 3, 4, 5, 0, 1}) expected.push_back(CellColor(i));
  EXPECT_EQ(seen, expected);
}

TEST_F(ApngTest, PauseWithAFrameShowsItModuloTheCellCount) {
  resources[801] = PngBytes(Sheet(1, 10, 3, 2));
  ctl.LoadAnimation(801, 0, 0, 1, 10);
  // The frame is stored as given and reduced modulo the 10 cells only at paint, where 12 gives
  // cell 2.
  ctl.Pause(12);
  EXPECT_EQ(ctl.CurrentFrame(), 12);  // reduced when painted
  EXPECT_EQ(At(1, 1), CellColor(2));
  EXPECT_EQ(ctl.CurrentFrame(), 2);
  EXPECT_FALSE(ctl.Running());
}

// Start(frame) takes 40 ms as its default interval. Pause() with no frame keeps the one shown. An
// interval of 0 or below keeps the earlier interval, and with none ever set the timer runs without
// ticking.
TEST_F(ApngTest, StartAndPauseArguments) {
  resources[804] = PngBytes(Sheet(1, 10, 2, 2));
  ctl.LoadAnimation(804, 0, 0, 1, 10);

  // Without an interval ever given, the timer runs but never ticks.
  ctl.Start(-1, 0);
  EXPECT_TRUE(ctl.Running());
  clock.Advance(10000);
  EXPECT_EQ(ctl.CurrentFrame(), 0);

  ctl.Start(4);  // default interval 40
  EXPECT_EQ(ctl.TimerInterval(), 40);
  clock.Advance(80);
  // Starting at frame 4, 80 ms at 40 ms is two ticks, giving frame 6.
  EXPECT_EQ(ctl.CurrentFrame(), 6);

  ctl.Pause();  // stops on the frame shown
  clock.Advance(1000);
  EXPECT_EQ(At(0, 0), CellColor(6));

  ctl.Start(-1, -5);  // keeps the frame and the interval set before
  EXPECT_EQ(ctl.TimerInterval(), 40);
  clock.Advance(40);
  EXPECT_EQ(At(0, 0), CellColor(7));
}

TEST_F(ApngTest, LoadsNothingWithoutAPositiveGrid) {
  resources[805] = PngBytes(Sheet(1, 1, 4, 4));
  // Zero or negative columns or rows load nothing, never call the resource callback and leave
  // nothing to draw.
  for (auto [cx, cy] : {std::pair{0, 1}, {1, 0}, {-1, 3}, {2, -2}}) {
    EXPECT_EQ(ctl.LoadAnimation(805, 0, 0, cx, cy), 0);
    EXPECT_FALSE(ctl.Loaded()) << cx << " x " << cy;
  }
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(BoundsOf(RenderControl(ctl), Opaque), QRect());
}

TEST_F(ApngTest, ASheetThatCannotBeLoadedKeepsTheEarlierOne) {
  resources[802] = PngBytes(Sheet(1, 3, 6, 2));
  resources[900] = QByteArray("not a picture");
  ctl.LoadAnimation(802, 1, 1, 1, 3);
  ctl.Pause(1);
  // Id 900 holds bytes that are not a picture, and 901 has no bytes. Either way the earlier sheet,
  // its position and its frame stay.
  for (int bad : {900, 901}) {
    EXPECT_EQ(ctl.LoadAnimation(bad, 5, 5, 2, 2), 0);
    EXPECT_EQ(ctl.Sheet().CountY, 3);
    EXPECT_EQ(ctl.Sheet().left, 1);
    EXPECT_EQ(At(2, 2), CellColor(1));
  }
}

TEST_F(ApngTest, LeftoverColumnsAreNeverShown) {
  // 5 columns across 2 frames: frames are 2 wide, column 4 is left over.
  QImage img(5, 1, QImage::Format_ARGB32);
  for (int x = 0; x < 5; ++x) img.setPixel(x, 0, CellColor(x));
  resources[802] = PngBytes(img);
  ctl.LoadAnimation(802, 0, 0, 2, 1);
  ctl.Start(-1, 10);
  for (int k = 0; k < 4; ++k) {
    const QImage shot = RenderControl(ctl);
    EXPECT_EQ(BoundsOf(shot, Opaque), QRect(0, 0, 2, 1));
    // The two frames alternate, so the first colour shown is cell 0 and then cell 2.
    const int base = (k % 2) * 2;
    EXPECT_EQ(shot.pixel(0, 0), CellColor(base));
    EXPECT_EQ(shot.pixel(1, 0), CellColor(base + 1));
    clock.Advance(10);
  }
}

TEST_F(ApngTest, OneCellSheetAlwaysShowsItsOnlyCell) {
  resources[805] = PngBytes(Sheet(1, 1, 5, 3));
  ctl.LoadAnimation(805, 2, 2, 1, 1);
  ctl.Start(-1, 100);
  // With one cell, every tick wraps straight back to frame 0.
  for (int k = 0; k < 3; ++k) {
    clock.Advance(100);
    EXPECT_EQ(At(3, 3), CellColor(0));
    EXPECT_EQ(ctl.CurrentFrame(), 0);
  }
}

TEST_F(ApngTest, KeepsTransparencyAndReadsPalettePictures) {
  QImage rgba = Sheet(2, 1, 3, 3);
  // A fully transparent pixel must stay transparent when drawn.
  rgba.setPixel(1, 1, qRgba(0, 0, 0, 0));
  resources[801] = PngBytes(rgba);
  QImage palette(6, 3, QImage::Format_Indexed8);
  palette.setColorTable({CellColor(0), CellColor(1)});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) palette.setPixel(x, y, x / 3);
  resources[803] = PngBytes(palette);
  ctl.LoadAnimation(801, 0, 0, 2, 1);
  QImage shot = RenderControl(ctl);
  EXPECT_EQ(qAlpha(shot.pixel(1, 1)), 0);
  EXPECT_EQ(shot.pixel(0, 0), CellColor(0));

  ctl.LoadAnimation(803, 0, 0, 2, 1);
  ctl.Pause(1);
  shot = RenderControl(ctl);
  EXPECT_EQ(shot.pixel(1, 1), CellColor(1));
}

TEST_F(ApngTest, LargeCountsAndFrameNumbersDoNotOverflow) {
  resources[801] = PngBytes(Sheet(1, 10, 2, 2));
  ctl.LoadAnimation(801, 0, 0, 1, 10);
  ctl.Pause(std::numeric_limits<int32_t>::max());
  ctl.Start(-1, 10);
  // INT32_MAX + 1 = 2147483648, and 2147483648 mod 10 = 8.
  clock.Advance(10);  // 2^31 mod 10
  EXPECT_EQ(ctl.CurrentFrame(), 8);
  EXPECT_EQ(At(0, 0), CellColor(8));

  // A grid of 70000 x 70000 cells: frames of no size, nothing drawn.
  ctl.LoadAnimation(801, 0, 0, 70000, 70000);
  ctl.Start(std::numeric_limits<int32_t>::max(), 10);
  clock.Advance(30);
  // Worked example: INT32_MAX + 3 = 2147483650, and wrapping at 2^31 leaves 2.
  EXPECT_EQ(ctl.CurrentFrame(), 2);  // wrapped at 2^31, never negative
  EXPECT_EQ(BoundsOf(RenderControl(ctl), Opaque), QRect());
}

TEST(ApngSheetFits, HoldsAt32BitsOfBytes) {
  struct Case {
    int64_t w, h;
    bool fits;
  } cases[] = {{1400, 1400, true},   {23170, 23170, true},  {23171, 23171, false},
               {536870911, 1, true}, {536870912, 1, false}, {int64_t{1} << 40, 1, false},
               {0, 10, false},       {10, -1, false}};
  for (const auto& c : cases) EXPECT_EQ(APNG::SheetFits(c.w, c.h), c.fits) << c.w << " x " << c.h;
}

}  // namespace
}  // namespace qv::test
