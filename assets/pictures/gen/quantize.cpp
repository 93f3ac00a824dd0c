// Median cut: split the colour box with the widest channel range at its
// weighted median until the palette is full, then average each box. Every
// colour maps to the entry of the box it ended in, so no search is needed.
#include "quantize.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace qv::picgen {
namespace {

// One distinct colour with the number of pixels that have it.
struct Entry {
  QRgb colour;
  uint32_t count;
};

// Axis 0 to 3 selects red, green, blue and alpha.
int Channel(QRgb c, int axis) {
  switch (axis) {
    case 0:
      return qRed(c);
    case 1:
      return qGreen(c);
    case 2:
      return qBlue(c);
    default:
      return qAlpha(c);
  }
}

// A half-open range [begin, end) of entries, with the channel of widest spread and that spread as
// set by Measure.
struct Box {
  std::size_t begin;
  std::size_t end;
  int axis = 0;
  int range = 0;
};

// Picks the channel with the largest max − min over the box; because the comparison is strict,
// ties go to the lower axis.
void Measure(const std::vector<Entry>& entries, Box& box) {
  std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
  for (std::size_t i = box.begin; i < box.end; ++i)
    for (int a = 0; a < 4; ++a) {
      lo[a] = std::min(lo[a], Channel(entries[i].colour, a));
      hi[a] = std::max(hi[a], Channel(entries[i].colour, a));
    }
  box.range = -1;
  for (int a = 0; a < 4; ++a)
    if (hi[a] - lo[a] > box.range) box.range = hi[a] - lo[a], box.axis = a;
}

// Count-weighted mean, rounded; red 10 with count 3 and red 20 with count 1 give 12.5, stored as
// 13.
QRgb Average(const std::vector<Entry>& entries, const Box& box) {
  std::array<double, 4> sum{};
  double weight = 0;
  for (std::size_t i = box.begin; i < box.end; ++i) {
    for (int a = 0; a < 4; ++a) sum[a] += double(Channel(entries[i].colour, a)) * entries[i].count;
    weight += entries[i].count;
  }
  auto v = [&](int a) { return int(sum[a] / weight + 0.5); };
  return qRgba(v(0), v(1), v(2), v(3));
}

// Palette entries for the colours of `histogram`; fills `indexOf`.
std::vector<QRgb> MedianCut(std::unordered_map<QRgb, uint32_t>& histogram, int maxColours,
                            std::unordered_map<QRgb, uint8_t>& indexOf) {
  std::vector<Entry> entries;
  entries.reserve(histogram.size());
  for (auto [c, n] : histogram) entries.push_back({c, n});
  // Sorting by colour value makes box order, and so palette order, independent of hash map
  // iteration.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.colour < b.colour; });
  std::vector<QRgb> palette;
  // When there are few enough colours, each gets its own exact entry and no averaging happens.
  if (int(entries.size()) <= maxColours) {
    for (const Entry& e : entries) {
      indexOf[e.colour] = uint8_t(palette.size());
      palette.push_back(e.colour);
    }
    return palette;
  }
  std::vector<Box> boxes{{0, entries.size()}};
  Measure(entries, boxes[0]);
  while (int(boxes.size()) < maxColours) {
    // Single-entry boxes rank as -1, so a box that can be split always wins.
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return (a.end - a.begin > 1 ? a.range : -1) < (b.end - b.begin > 1 ? b.range : -1);
    });
    // Stops early when no box has two entries and a nonzero spread.
    if (widest->end - widest->begin < 2 || widest->range <= 0) break;
    Box box = *widest;
    // Only this box's slice is reordered, so every box stays a contiguous range.
    std::sort(entries.begin() + long(box.begin), entries.begin() + long(box.end),
              [&](const Entry& a, const Entry& b) {
                return Channel(a.colour, box.axis) < Channel(b.colour, box.axis);
              });
    uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += entries[i].count;
    uint64_t running = 0;
    std::size_t cut = box.begin + 1;
    // Weighted median: cut after the first entry that brings the running count to half the total.
    // The loop stops before the last entry, so the high box is never empty; counts 5,1,1,1 cut
    // after the first entry.
    for (std::size_t i = box.begin; i < box.end - 1; ++i) {
      running += entries[i].count;
      cut = i + 1;
      if (running * 2 >= total) break;
    }
    Box low{box.begin, cut}, high{cut, box.end};
    Measure(entries, low);
    Measure(entries, high);
    *widest = low;
    boxes.push_back(high);
  }
  for (const Box& box : boxes) {
    for (std::size_t i = box.begin; i < box.end; ++i)
      indexOf[entries[i].colour] = uint8_t(palette.size());
    palette.push_back(Average(entries, box));
  }
  return palette;
}

// Blends the colour over the matte using its alpha, with rounding; alpha 0 gives the matte and
// alpha 255 gives the colour.
QRgb Flatten(QRgb c, QRgb matte) {
  const int a = qAlpha(c);
  auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
  return qRgb(mix(qRed(c), qRed(matte)), mix(qGreen(c), qGreen(matte)),
              mix(qBlue(c), qBlue(matte)));
}

}  // namespace

IndexedFrames Quantize(const std::vector<QImage>& frames, bool binaryAlpha, QRgb matte) {
  std::vector<QImage> argb;
  // Non-premultiplied ARGB32 lets channels be read straight from scanlines, with alpha separate
  // from colour.
  for (const QImage& f : frames) argb.push_back(f.convertToFormat(QImage::Format_ARGB32));
  auto prepared = [&](QRgb c, bool& transparent) {
    transparent = binaryAlpha && qAlpha(c) < 128;
    // Without binaryAlpha, every fully transparent pixel becomes 0, so hidden colours don't use
    // palette entries.
    if (!binaryAlpha) return qAlpha(c) == 0 ? QRgb(0) : c;
    return transparent ? QRgb(0) : Flatten(c, matte);
  };
  std::unordered_map<QRgb, uint32_t> histogram;
  bool anyTransparent = false;
  for (const QImage& f : argb)
    for (int y = 0; y < f.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < f.width(); ++x) {
        bool transparent;
        const QRgb c = prepared(line[x], transparent);
        if (transparent)
          anyTransparent = true;
        else
          ++histogram[c];
      }
    }
  IndexedFrames out;
  std::unordered_map<QRgb, uint8_t> indexOf;
  // One slot is held back for the transparent entry.
  out.palette = MedianCut(histogram, anyTransparent ? 255 : 256, indexOf);
  if (anyTransparent) {
    out.transparentIndex = int(out.palette.size());
    out.palette.push_back(qRgba(0, 0, 0, 0));
  }
  for (const QImage& f : argb) {
    std::vector<uint8_t> px;
    px.reserve(std::size_t(f.width()) * f.height());
    for (int y = 0; y < f.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      for (int x = 0; x < f.width(); ++x) {
        bool transparent;
        const QRgb c = prepared(line[x], transparent);
        // The histogram pass used the same prepared() mapping, so every colour looked up here is
        // in indexOf.
        px.push_back(transparent ? uint8_t(out.transparentIndex) : indexOf.at(c));
      }
    }
    out.pixels.push_back(std::move(px));
  }
  return out;
}

QImage ToIndexed8(const QImage& image) {
  // No binaryAlpha, so alpha takes part in the cut and the matte is unused.
  const IndexedFrames q = Quantize({image}, false, 0);
  QImage out(image.size(), QImage::Format_Indexed8);
  QList<QRgb> table(q.palette.begin(), q.palette.end());
  out.setColorTable(table);
  const std::vector<uint8_t>& px = q.pixels.front();
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(px.begin() + long(y) * image.width(), image.width(), out.scanLine(y));
  return out;
}

}  // namespace qv::picgen
