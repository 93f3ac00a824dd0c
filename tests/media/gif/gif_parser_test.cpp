/*
 * Runs GifReader and ParseGIF against hand-built GIF bytes. GifFixture and the fixture helpers
 * produce the bytes, View wraps them as a span, and Parse returns ParseGIF's frame count, which is
 * 0 when the file is refused. The reader tests pin down behaviour at the end of the input, where
 * the reader position is 1-based. The parser tests check each frame's record (delay, disposal,
 * transparency, table index, offset), the overall size, the loop count, skipped blocks, truncation
 * and the frame cap.
 */
#include "media/gif/gif_parser.h"

#include <gtest/gtest.h>

#include "gif_fixtures.h"

namespace qv::test {
namespace {

using gif::GifFrames;
using gif::ParseGIF;

// Points the span at the array's own bytes without copying them, so the QByteArray must outlive
// every use of the span and stay unchanged while it is used.
std::span<const uint8_t> View(const QByteArray& b) {
  return {reinterpret_cast<const uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// The tests treat the result as the number of frames parsed, with 0 meaning the file was refused.
int32_t Parse(const QByteArray& b, GifFrames& g) { return ParseGIF(View(b), g); }

// The two-entry global table lets frames use indices 0 and 1 without local tables, and the 100 x
// 100 screen is larger than any frame used with it.
GifFixture TwoColourGif() {
  GifFixture f;
  f.screenWidth = f.screenHeight = 100;
  f.globalTable = {0x000000, 0xFFFFFF};
  return f;
}

TEST(GifReaders, ReadPastTheEndRaisesEndOfFile) {
  const QByteArray b("\x01\x02\x03", 3);
  gif::GifReader r(View(b));
  EXPECT_EQ(r.ReadGifWord(), 0x0201);
  // Bytes 1..2 were consumed, so this word would need bytes 3..4 of a 3-byte array; it throws, and
  // pos stays at 3, as the next check shows.
  EXPECT_THROW(r.ReadGifWord(), gif::GifReadError);
  EXPECT_EQ(r.pos, 3);
  EXPECT_EQ(r.ReadGifByte(), 3);
  EXPECT_THROW(r.ReadGifByte(), gif::GifReadError);
}

TEST(GifReaders, StringPastTheEndIsZerosAndKeepsThePosition) {
  const QByteArray b("abcd");
  gif::GifReader r(View(b));
  r.pos = 3;
  // From pos 3 a 3-byte string needs bytes 3..5 of "abcd", which has 4. The read yields zeros and
  // does not move pos; the 2-byte read ending exactly at the last byte succeeds and leaves pos one
  // past the end.
  r.ReadGifString(3);
  EXPECT_EQ(r.scratch, std::vector<uint8_t>(3, 0));
  EXPECT_EQ(r.pos, 3);
  r.ReadGifString(2);
  EXPECT_EQ(r.scratch, (std::vector<uint8_t>{'c', 'd'}));
  EXPECT_EQ(r.pos, 5);
}

TEST(GifReaders, SkipSubBlocksStopsAtTheEndOfTheBytes) {
  // Sub-blocks of sizes 2 and 1, then the 0 terminator, then a stray size byte 5. From pos 1:
  // 1+1+2=4, 4+1+1=6, and the terminator at 6 leaves pos at 7.
  const QByteArray b("\x02xy\x01z\x00\x05", 7);
  gif::GifReader r(View(b));
  r.SkipSubBlocks();
  EXPECT_EQ(r.pos, 7);  // past the terminator
  // Skipping is not bounds-checked: the size byte at 7 pushes pos to 13, past size(), so callers
  // must compare pos with size() themselves.
  r.SkipSubBlocks();    // size 5 runs off the end: no error
  EXPECT_GT(r.pos, r.size());
}

TEST(GifReaders, ColorTableStoresRgbAndCount) {
  const QByteArray b("\x10\x20\x30\x40\x50\x60\x00", 7);
  gif::GifReader r(View(b));
  std::vector<gif::Palette> palettes;
  // Stores the table in slot 2 and grows the vector to 3. Each entry packs three bytes as
  // 0xRRGGBB, and index 256 holds the entry count: a size argument of 1 gives 2 entries.
  r.ReadColorTable(palettes, 2, 1);
  ASSERT_EQ(palettes.size(), 3u);
  EXPECT_EQ(palettes[2][0], 0x102030u);
  EXPECT_EQ(palettes[2][1], 0x405060u);
  EXPECT_EQ(palettes[2][256], 2u);
  // Only one byte is left, and two entries need six, so the read throws.
  EXPECT_THROW(r.ReadColorTable(palettes, 0, 1), gif::GifReadError);
}

TEST(GifParser, Gif87aWithOneImage) {
  GifFixture f = TwoColourGif();
  f.signature = "GIF87a";
  f.frames = {SolidFrame(0, 0, 4, 3, 1)};
  GifFrames g;
  ASSERT_EQ(Parse(f.Bytes(), g), 1);
  const auto& fi = g.Frame(1);
  EXPECT_EQ(fi.Delay, 0);
  EXPECT_EQ(fi.ColorTable, 0);
  EXPECT_EQ(fi.TransFlag, 0);
  EXPECT_EQ(fi.Disposal, 0);
  // With no graphic control extension, Delay, TransFlag and Disposal stay 0, and Offset is the
  // image descriptor itself.
  EXPECT_EQ(fi.Offset, g.Span(1).Start);  // no extension: the descriptor itself
  // A 13-byte header and screen descriptor plus the 6-byte two-colour table put the descriptor's
  // first byte at 1-based position 20.
  EXPECT_EQ(g.Span(1).Start, 13 + 6 + 1);
  EXPECT_EQ(g.loops, 0);
}

// The signature is matched without regard to case, and only versions 87a and 89a are accepted; the
// same GifFrames is reused across the parses.
TEST(GifParser, SignatureIsCheckedIgnoringCase) {
  GifFixture f = TwoColourGif();
  f.frames = {SolidFrame(0, 0, 1, 1, 0)};
  GifFrames g;
  for (const char* sig : {"gif89a", "GIF87a", "Gif89A"}) {
    f.signature = sig;
    EXPECT_EQ(Parse(f.Bytes(), g), 1) << sig;
  }
  for (const char* sig : {"GIF88a", "PNG89a"}) {
    f.signature = sig;
    EXPECT_EQ(Parse(f.Bytes(), g), 0) << sig;
  }
}

TEST(GifParser, DisposalIsTwoBitsAndNoRestoreBeforeTheFirstImage) {
  const struct {
    int written, first, second;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 0, 3}, {4, 0, 0}, {6, 2, 2}, {7, 0, 3}};
  // Written disposal 4 reads as 0, 6 as 2 and 7 as 3, because only two bits are kept. A 3 (restore
  // previous) on the first image becomes 0, since nothing comes before it; the second image keeps
  // its 3.
  for (const auto& c : cases) {
    GifFixture f = TwoColourGif();
    f.frames = {SolidFrame(0, 0, 2, 2, 0), SolidFrame(0, 0, 2, 2, 1)};
    for (auto& fr : f.frames) {
      fr.delayCs = 5;
      fr.disposal = c.written;
    }
    GifFrames g;
    ASSERT_EQ(Parse(f.Bytes(), g), 2);
    EXPECT_EQ(g.Frame(1).Disposal, c.first) << c.written;
    EXPECT_EQ(g.Frame(2).Disposal, c.second) << c.written;
    // Delay is stored in milliseconds: 5 centiseconds in the file gives 50.
    EXPECT_EQ(g.Frame(2).Delay, 50);
  }
}

TEST(GifParser, RecordIsClearedAfterEveryImage) {
  GifFixture f = TwoColourGif();
  f.frames = {SolidFrame(0, 0, 2, 2, 0), SolidFrame(0, 0, 2, 2, 1)};
  f.frames[0].delayCs = 7;
  f.frames[0].transparent = 1;
  GifFrames g;
  ASSERT_EQ(Parse(f.Bytes(), g), 2);
  EXPECT_EQ(g.Frame(1).TransFlag, 1);
  EXPECT_EQ(g.Frame(1).TransIndex, 1);
  EXPECT_EQ(g.Frame(1).Delay, 70);
  // Frame 1's Offset points at its 8-byte graphic control extension, which sits just before its
  // descriptor.
  EXPECT_EQ(g.Frame(1).Offset + 8, g.Span(1).Start);
  // The extension values apply to one image only, so the second frame, which has no extension,
  // gets 0 rather than frame 1's values.
  EXPECT_EQ(g.Frame(2).TransFlag, 0);
  EXPECT_EQ(g.Frame(2).Delay, 0);
}

TEST(GifParser, SizeIsTheBoundingBoxOfTheFrames) {
  GifFixture f = TwoColourGif();
  f.screenWidth = f.screenHeight = 500;
  f.frames = {SolidFrame(0, 0, 10, 10, 0), SolidFrame(20, 5, 10, 10, 1)};
  GifFrames g;
  ASSERT_EQ(Parse(f.Bytes(), g), 2);
  // The size is the union of the frame rectangles, not the 500 x 500 logical screen: 20+10 across
  // and 5+10 down.
  EXPECT_EQ(g.width, 30);
  EXPECT_EQ(g.height, 15);
}

TEST(GifParser, LocalTablesAreNumberedInFileOrder) {
  GifFixture f = TwoColourGif();
  f.frames = {SolidFrame(0, 0, 1, 1, 0), SolidFrame(0, 0, 1, 1, 0), SolidFrame(0, 0, 1, 1, 0)};
  f.frames[0].localTable = {0x112233, 0x445566, 0x778899};
  f.frames[2].localTable = {0xAABBCC, 0};
  GifFrames g;
  ASSERT_EQ(Parse(f.Bytes(), g), 3);
  // Slot 0 is the global table, and local tables take slots 1, 2 and so on in file order; a frame
  // without a local table refers to slot 0.
  EXPECT_EQ(g.Frame(1).ColorTable, 1);
  EXPECT_EQ(g.Frame(2).ColorTable, 0);
  EXPECT_EQ(g.Frame(3).ColorTable, 2);
  EXPECT_EQ(g.palettes[1][2], 0x778899u);
  // Three local colours are stored with a count of 4, because table sizes are powers of two.
  EXPECT_EQ(g.palettes[1][256], 4u);
  EXPECT_EQ(g.palettes[2][0], 0xAABBCCu);
}

TEST(GifParser, ImageWithoutAnyTableRejectsTheFile) {
  GifFixture f;
  f.frames = {SolidFrame(0, 0, 1, 1, 0), SolidFrame(0, 0, 1, 1, 0)};
  f.frames[0].localTable = {0xFF0000, 0};
  GifFrames g;
  // The second image has no table of either kind, so the whole file is refused, and frame 1,
  // although valid, is not kept.
  EXPECT_EQ(Parse(f.Bytes(), g), 0);
  EXPECT_EQ(g.Count(), 0);
}

TEST(GifParser, NetscapeLoopCount) {
  const struct {
    QByteArray block;
    int loops;
  } cases[] = {
      {QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x05\x00\x00", 19), 5},
      {QByteArray("\x21\xFF\x0Bnetscape2.0\x03\x07\x02\x01\x00", 19), 258},  // any sub-block id
      {QByteArray("\x21\xFF\x0BNETSCAPE2.0\x04\x01\x05\x00\x00\x00", 20), 0},
      {QByteArray("\x21\xFF\x0BXMP DataXMP\x03\x01\x05\x00\x00", 19), 0},
  };
  // The loop count is the little-endian word after the sub-block id, which is not checked, and the
  // identifier matches without regard to case. A data sub-block that is not 3 bytes long, or any
  // other application identifier, leaves the loop count at 0.
  for (const auto& c : cases) {
    QByteArray b = HeaderWithTable(2, 2, 1) + c.block +
                   ImageBlock(0, 0, 1, 1, 2, PackCodes({{4, 3}, {1, 3}, {5, 3}})) + "\x3B";
    GifFrames g;
    EXPECT_EQ(Parse(b, g), 1) << c.block.toHex().toStdString();
    EXPECT_EQ(g.loops, c.loops) << c.block.toHex().toStdString();
  }
}

TEST(GifParser, StrayZerosAreSkippedAndUnknownBlocksEndTheParse) {
  const QByteArray image = ImageBlock(0, 0, 1, 1, 2, PackCodes({{4, 3}, {1, 3}, {5, 3}}));
  GifFrames g;
  // Zero bytes between blocks are skipped and the second image is still found. An unknown
  // introducer ends the parse, but the frames already read are kept.
  EXPECT_EQ(Parse(HeaderWithTable(1, 1, 1) + image + QByteArray(3, '\0') + image + "\x3B", g), 2);
  EXPECT_EQ(Parse(HeaderWithTable(1, 1, 1) + image + "\x55" + image + "\x3B", g), 1);
  // Comment and plain-text extensions are skipped whole.
  EXPECT_EQ(Parse(HeaderWithTable(1, 1, 1) +
                      QByteArray("\x21\xFE\x03"
                                 "abc\x00",
                                 7) +
                      image + "\x3B",
                  g),
            1);
}

TEST(GifParser, TruncatedFilesKeepTheFramesCompletedBeforeTheCut) {
  GifFixture f = TwoColourGif();
  f.frames = {SolidFrame(0, 0, 8, 8, 1), SolidFrame(0, 0, 8, 8, 0), SolidFrame(0, 0, 8, 8, 1)};
  const QByteArray whole = f.Bytes();
  GifFrames g;
  // Parsing the whole file first gives the third descriptor's position, which the cut lengths are
  // measured from.
  ASSERT_EQ(Parse(whole, g), 3);
  // Span.Start is 1-based, so subtracting 1 gives the offset that QByteArray::left counts from:
  // third+5 stops halfway through the 10-byte descriptor.
  const qsizetype third = g.Span(3).Start - 1;  // 0-based position of its 0x2C
  const struct {
    qsizetype length;
    int frames;
  } cases[] = {
      {6, 0},                 // right after the signature
      {12, 0},                // inside the screen descriptor
      {16, 0},                // inside the global table
      {third + 5, 2},         // inside the third descriptor
      {third + 12, 3},        // inside the third image's data
      {whole.size() - 2, 3},  // before the terminator
  };
  for (const auto& c : cases) {
    GifFrames cut;
    // A cut in the header, screen descriptor or global table keeps nothing. A cut inside a
    // descriptor drops that frame, but once the descriptor is complete the frame counts even if
    // its data is cut.
    EXPECT_EQ(Parse(whole.left(c.length), cut), c.frames) << c.length;
    // Start is 1-based, so Start-1+Length is the 0-based end, which must not pass the cut length.
    for (const auto& s : cut.spans)  // a span never reaches past the last byte
      EXPECT_LE(s.Start - 1 + s.Length, c.length) << c.length;
  }
}

TEST(GifParser, ManyImagesStopAtTheSixteenBitCount) {
  const QByteArray image = ImageBlock(0, 0, 1, 1, 2, PackCodes({{4, 3}, {1, 3}, {5, 3}}));
  QByteArray b = HeaderWithTable(1, 1, 1);
  for (int i = 0; i < 32770; ++i) b += image;
  b += "\x3B";
  GifFrames g;
  // The count stops at the 16-bit signed maximum; the later images are dropped rather than the
  // file being refused.
  EXPECT_EQ(Parse(b, g), 32767);
}

}  // namespace
}  // namespace qv::test
