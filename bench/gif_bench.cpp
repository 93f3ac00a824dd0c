// GIF decoding time: our decoder (block walk, then every frame's LZW data into
// the frame strip) against giflib's DGifSlurp on the same files, in one run:
// the animated emoticons 668..685 when the resources are built, and a large
// 640x480, 30-frame GIF made here with our own encoder.
#include <gif_lib.h>

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "best_of.h"
#include "media/gif/frame_strip.h"
#include "media/gif/gif_encoder.h"
#include "media/gif/gif_lzw.h"
#include "media/gif/gif_parser.h"
#include "media/media.h"

namespace {

using Bytes = std::vector<uint8_t>;

using bench::BestOf;

// Every frame's colour indices, row by row, frame after frame.
using Indices = std::vector<uint8_t>;

// Parses the block structure, makes a frame strip without the canvas, decodes frames 1..n into it,
// then copies each frame's Width × Height indices out row by row in frame order. It returns empty
// when parsing finds no frames or the strip cannot be made, and Compare counts empty as a
// mismatch.
Indices DecodeOurs(const Bytes& file) {
  qv::gif::GifFrames g;
  const int32_t n = qv::gif::ParseGIF(file, g);
  if (n == 0) return {};
  qv::gif::StripPlan plan = qv::gif::PlanStrip(g, false);
  plan.canvas = false;  // decoding only: the canvas is a drawing matter
  if (!qv::gif::CreateStrip(g, plan)) return {};
  qv::gif::LzwDecoder decoder;
  qv::gif::BuildFrameRange(g, file, 1, n, decoder);
  Indices out;
  for (const auto& fi : g.frames)
    for (int32_t y = 0; y < fi.Height; ++y) {
      // Row y of a frame starts y × stripStride bytes into the strip, at column Offset. For
      // example, stride 1280, Offset 640 and y 2 give byte 3200.
      const uint8_t* row = g.strip.data() + static_cast<std::size_t>(y) * g.stripStride + fi.Offset;
      out.insert(out.end(), row, row + fi.Width);
    }
  return out;
}

// State for giflib's read callback: the file, and how many bytes have been handed out so far.
struct MemoryReader {
  const Bytes* file;
  std::size_t pos = 0;
};

// Clamps each read to the bytes left, so it never copies past the end and returns 0 once the file
// is used up.
int ReadFromMemory(GifFileType* gif, GifByteType* dst, int n) {
  auto* r = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t take =
      std::min<std::size_t>(static_cast<std::size_t>(n), r->file->size() - r->pos);
  std::memcpy(dst, r->file->data() + r->pos, take);
  r->pos += take;
  return static_cast<int>(take);
}

// DGifSlurp fills RasterBits for every image. Joining them as Width × Height runs in image order
// gives the same layout as DecodeOurs, so the two results can be compared with ==. If DGifSlurp
// fails, the result is empty, but the handle is still closed.
Indices DecodeGiflib(const Bytes& file) {
  MemoryReader reader{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (!gif) return {};
  Indices out;
  if (DGifSlurp(gif) == GIF_OK)
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& s = gif->SavedImages[i];
      out.insert(out.end(), s.RasterBits, s.RasterBits + s.ImageDesc.Width * s.ImageDesc.Height);
    }
  DGifCloseFile(gif, &error);
  return out;
}

// 30 frames of a drifting plasma with a moving disc and a little noise, each
// encoded by our one-frame encoder and joined into one animation.
Bytes MakeLargeGif() {
  constexpr int W = 640, H = 480, N = 30;
  qv::gif::GifFrames g;
  g.palettes.assign(1, qv::gif::Palette{});
  for (uint32_t i = 0; i < 256; ++i)
    g.palettes[0][i] = ((i * 7) & 0xFF) << 16 | ((255 - i) << 8) | ((i * 3) & 0xFF);
  // The palette's extra entry at kColorCountEntry holds its colour count.
  g.palettes[0][qv::gif::kColorCountEntry] = 256;
  g.stripWidth = g.stripStride = W;
  g.stripHeight = H;
  g.strip.resize(static_cast<std::size_t>(W) * H);
  g.frames.resize(1);
  g.frames[0].Width = W;
  g.frames[0].Height = H;
  // A fixed seed makes every run encode the same frames.
  std::mt19937 rng(11);
  Bytes out;
  qv::gif::GifEncoder encoder;
  for (int t = 0; t < N; ++t) {
    const int cx = 100 + t * 15, cy = 240 + static_cast<int>(120 * std::sin(t * 0.3));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const double v =
            std::sin(x / 23.0 + t * 0.2) + std::sin(y / 17.0) + std::sin((x + y) / 41.0 - t * 0.1);
        // Each sine lies in −1..1, so v lies in −3..3, and (v + 3) × 21 gives 0..126.
        int idx = static_cast<int>((v + 3.0) * 21.0);  // 0..126
        // Pixels inside a disc of radius 60 take indices 200..219, changing every 8 pixels.
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 60 * 60) idx = 200 + (x / 8 + y / 8) % 20;
        // About one pixel in 64 becomes noise in 128..191.
        if (rng() % 64 == 0) idx = 128 + static_cast<int>(rng() % 64);
        g.strip[static_cast<std::size_t>(y) * W + x] = static_cast<uint8_t>(idx);
      }
    const Bytes one = encoder.EncodeFrameGIF(g, 1);
    if (t == 0) {
      // The first frame keeps the 13-byte header and screen descriptor plus the 768-byte global
      // colour table (256 × 3), which every later frame's slice skips.
      out.assign(one.begin(), one.begin() + 13 + 768);
      // A NETSCAPE2.0 application extension with loop count 0, so the animation repeats forever.
      const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S', 'C', 'A', 'P',
                              'E',  '2',  '.',  '0', 0x03, 0x01, 0,   0,   0};
      out.insert(out.end(), std::begin(loop), std::end(loop));
    }
    // A graphic control extension: packed byte 0x04 sets disposal method 1, the delay is 10
    // hundredths of a second, and no transparency flag is set.
    const uint8_t control[] = {0x21, 0xF9, 0x04, 0x04, 10, 0, 0, 0};
    out.insert(out.end(), std::begin(control), std::end(control));
    out.insert(out.end(), one.begin() + 13 + 768, one.end() - 1);  // descriptor to terminator
  }
  // The trailer is written once, after all 30 frames.
  out.push_back(0x3B);
  return out;
}

struct Result {
  double ours = 0, giflib = 0;
  bool same = true;
};

// Correctness is checked once per file before timing. Each timed run then decodes all files
// `repeat` times, and the best of `runs` is kept.
Result Compare(const std::vector<Bytes>& files, int repeat, int runs) {
  Result r;
  for (const Bytes& f : files) {
    const Indices a = DecodeOurs(f), b = DecodeGiflib(f);
    r.same = r.same && !a.empty() && a == b;
  }
  std::size_t sink = 0;
  r.ours = BestOf(runs, [&] {
    for (int i = 0; i < repeat; ++i)
      for (const Bytes& f : files) sink += DecodeOurs(f).size();
  });
  r.giflib = BestOf(runs, [&] {
    for (int i = 0; i < repeat; ++i)
      for (const Bytes& f : files) sink += DecodeGiflib(f).size();
  });
  // Sink sums every decoded size so the results are used; a total of zero means every decode came
  // back empty.
  if (sink == 0) r.same = false;
  return r;
}

void Print(const char* what, std::size_t bytes, const Result& r) {
  // A ratio below 1 means our decoder was faster.
  std::printf("%-44s %7.1f KiB: ours %8.2f ms, giflib %8.2f ms, ratio %.3f, indices %s\n", what,
              bytes / 1024.0, r.ours * 1e3, r.giflib * 1e3, r.ours / r.giflib,
              r.same ? "equal" : "DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<Bytes> emoticons;
  std::size_t emoticonBytes = 0;
  for (int id = 668; id <= 685; ++id) {
    const QByteArray b = qv::Media::ResourceBytes(id, QStringLiteral("GIF"));
    // Resources that do not start with the GIF signature are skipped, so fewer than 18 files may
    // be timed.
    if (!b.startsWith("GIF8")) continue;
    emoticons.emplace_back(b.begin(), b.end());
    emoticonBytes += static_cast<std::size_t>(b.size());
  }
  const Bytes large = MakeLargeGif();

  double ours = 0, theirs = 0;
  bool same = true;
  if (emoticons.empty()) {
    std::printf("emoticons 668..685: not among the built resources, skipped\n");
  } else {
    // The emoticons are small, so each timed run decodes them 100 times to get a measurable span.
    const Result r = Compare(emoticons, 100, 5);
    char what[64];
    std::snprintf(what, sizeof what, "emoticons 668..685 (%zu files) x100", emoticons.size());
    Print(what, emoticonBytes, r);
    ours += r.ours;
    theirs += r.giflib;
    same = same && r.same;
  }
  const Result big = Compare({large}, 1, 5);
  Print("generated 640x480, 30 frames", large.size(), big);
  ours += big.ours;
  theirs += big.giflib;
  same = same && big.same;
  // The ratio is of the summed best times. The exit status depends only on the indices matching,
  // not on this goal.
  std::printf("ratio ours/giflib = %.3f (goal <= 1.0)\n", ours / theirs);
  return same ? 0 : 1;
}
