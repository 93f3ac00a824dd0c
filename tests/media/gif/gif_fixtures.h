#pragma once
// Hand-made GIF files for the tests: a writer that stores pixels as literal
// codes (a clear code before the table would grow), so fixtures never depend
// on the encoder under test, and helpers to write raw code streams.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qv::test {

struct GifFixtureFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> pixels;         // width x height indices, row by row
  std::optional<int> delayCs;          // with a graphic control extension
  int disposal = 0;                    // written into the extension's three bits
  std::optional<uint8_t> transparent;  // transparent index
  std::vector<uint32_t> localTable;    // 0x00RRGGBB; empty: none
  bool interlaced = false;             // pixels are given in display order
};

struct GifFixture {
  const char* signature = "GIF89a";
  int screenWidth = 0, screenHeight = 0;
  std::vector<uint32_t> globalTable;  // empty: none
  std::optional<int> loops;           // NETSCAPE2.0 block
  std::vector<GifFixtureFrame> frames;
  QByteArray Bytes() const;
};

// One frame of w x h filled with one index, or with the given pixels.
GifFixtureFrame SolidFrame(int left, int top, int w, int h, uint8_t index);

// Packs (code, width in bits) pairs least significant bit first.
std::vector<uint8_t> PackCodes(const std::vector<std::pair<int, int>>& codes);
// Cuts data into sub-blocks of at most 255 bytes and adds the terminator.
QByteArray SubBlocks(const std::vector<uint8_t>& data);
// An image descriptor (no local table) with its minimum code size and data.
QByteArray ImageBlock(int left, int top, int w, int h, int minCodeSize,
                      const std::vector<uint8_t>& lzw, bool interlaced = false);
// Header and a global table of 2^bits entries (colours i -> 0x00i0i0i0 style).
QByteArray HeaderWithTable(int w, int h, int bits);

// Unpacks the LZW codes of a file's first image as the decoder sees them.
std::vector<std::pair<int, int>> ReadCodes(const QByteArray& gif, qsizetype dataStart);

}  // namespace qv::test
