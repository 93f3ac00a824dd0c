/*
 * Computes MD5 digests as 32 lowercase hex digits, from memory, from GBK-encoded text, or from a
 * file read in chunks. Md5 streams its input: Update collects partial 64-byte blocks in buffer_
 * and hands each full block to Transform, which mixes it into the four state words. Final then
 * appends padding and the bit length through Update and reads the state out. Digest and Md5FileHex
 * drive this sequence for one-shot and chunked input.
 */
#include "media/md5.h"

#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/checked.h"
#include "platform/gbk.h"
#include "platform/regular_file.h"

namespace qv {

namespace {

// The shifts used run from 4 to 23, so neither x << s nor x >> (32 - s) reaches 32.
inline uint32_t Rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }
inline uint32_t LoadLE(const uint8_t* p) {
  uint32_t v;
  // memcpy reads the word at any alignment; on big-endian hosts the swap keeps the little-endian
  // word order.
  std::memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  v = __builtin_bswap32(v);
#endif
  return v;
}

// Expands to two statements without braces, so it must stand as whole statements, never under a
// bare if.
#define QV_MD5_STEP(f, a, b, c, d, x, t, s) \
  a += f(b, c, d) + (x) + (t);              \
  a = Rotl(a, s) + (b);

// QV_F yields y where x has a bit set and z elsewhere; QV_G makes the same choice between x and y
// with z as the selector.
#define QV_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define QV_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define QV_H(x, y, z) ((x) ^ (y) ^ (z))
#define QV_I(x, y, z) ((y) ^ ((x) | ~(z)))

// Each byte becomes two digits, high nibble first, filling the 32 characters.
QString Hex(const uint8_t digest[16]) {
  static const char* kDigits = "0123456789abcdef";
  QString out(32, QChar('0'));
  for (int i = 0; i < 16; ++i) {
    out[2 * i] = QChar(kDigits[digest[i] >> 4]);
    out[2 * i + 1] = QChar(kDigits[digest[i] & 15]);
  }
  return out;
}

QString Digest(const uint8_t* data, std::size_t n) {
  Md5 md5;
  md5.Update(data, n);
  uint8_t d[16];
  md5.Final(d);
  return Hex(d);
}

}  // namespace

// Sets the four chaining words and clears the byte count, starting a new digest.
void Md5::Init() {
  a_ = 0x67452301;
  b_ = 0xefcdab89;
  c_ = 0x98badcfe;
  d_ = 0x10325476;
  count_ = 0;
}

void Md5::Transform(const uint8_t* p) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLE(p + 4 * i);
  // The 64 steps work on copies, which are added back into the state at the end, so each block
  // builds on every earlier one.
  uint32_t a = a_, b = b_, c = c_, d = d_;
  QV_MD5_STEP(QV_F, a, b, c, d, x[0], 0xd76aa478, 7)
  QV_MD5_STEP(QV_F, d, a, b, c, x[1], 0xe8c7b756, 12)
  QV_MD5_STEP(QV_F, c, d, a, b, x[2], 0x242070db, 17)
  QV_MD5_STEP(QV_F, b, c, d, a, x[3], 0xc1bdceee, 22)
  QV_MD5_STEP(QV_F, a, b, c, d, x[4], 0xf57c0faf, 7)
  QV_MD5_STEP(QV_F, d, a, b, c, x[5], 0x4787c62a, 12)
  QV_MD5_STEP(QV_F, c, d, a, b, x[6], 0xa8304613, 17)
  QV_MD5_STEP(QV_F, b, c, d, a, x[7], 0xfd469501, 22)
  QV_MD5_STEP(QV_F, a, b, c, d, x[8], 0x698098d8, 7)
  QV_MD5_STEP(QV_F, d, a, b, c, x[9], 0x8b44f7af, 12)
  QV_MD5_STEP(QV_F, c, d, a, b, x[10], 0xffff5bb1, 17)
  QV_MD5_STEP(QV_F, b, c, d, a, x[11], 0x895cd7be, 22)
  QV_MD5_STEP(QV_F, a, b, c, d, x[12], 0x6b901122, 7)
  QV_MD5_STEP(QV_F, d, a, b, c, x[13], 0xfd987193, 12)
  QV_MD5_STEP(QV_F, c, d, a, b, x[14], 0xa679438e, 17)
  QV_MD5_STEP(QV_F, b, c, d, a, x[15], 0x49b40821, 22)
  QV_MD5_STEP(QV_G, a, b, c, d, x[1], 0xf61e2562, 5)
  QV_MD5_STEP(QV_G, d, a, b, c, x[6], 0xc040b340, 9)
  QV_MD5_STEP(QV_G, c, d, a, b, x[11], 0x265e5a51, 14)
  QV_MD5_STEP(QV_G, b, c, d, a, x[0], 0xe9b6c7aa, 20)
  QV_MD5_STEP(QV_G, a, b, c, d, x[5], 0xd62f105d, 5)
  QV_MD5_STEP(QV_G, d, a, b, c, x[10], 0x02441453, 9)
  QV_MD5_STEP(QV_G, c, d, a, b, x[15], 0xd8a1e681, 14)
  QV_MD5_STEP(QV_G, b, c, d, a, x[4], 0xe7d3fbc8, 20)
  QV_MD5_STEP(QV_G, a, b, c, d, x[9], 0x21e1cde6, 5)
  QV_MD5_STEP(QV_G, d, a, b, c, x[14], 0xc33707d6, 9)
  QV_MD5_STEP(QV_G, c, d, a, b, x[3], 0xf4d50d87, 14)
  QV_MD5_STEP(QV_G, b, c, d, a, x[8], 0x455a14ed, 20)
  QV_MD5_STEP(QV_G, a, b, c, d, x[13], 0xa9e3e905, 5)
  QV_MD5_STEP(QV_G, d, a, b, c, x[2], 0xfcefa3f8, 9)
  QV_MD5_STEP(QV_G, c, d, a, b, x[7], 0x676f02d9, 14)
  QV_MD5_STEP(QV_G, b, c, d, a, x[12], 0x8d2a4c8a, 20)
  QV_MD5_STEP(QV_H, a, b, c, d, x[5], 0xfffa3942, 4)
  QV_MD5_STEP(QV_H, d, a, b, c, x[8], 0x8771f681, 11)
  QV_MD5_STEP(QV_H, c, d, a, b, x[11], 0x6d9d6122, 16)
  QV_MD5_STEP(QV_H, b, c, d, a, x[14], 0xfde5380c, 23)
  QV_MD5_STEP(QV_H, a, b, c, d, x[1], 0xa4beea44, 4)
  QV_MD5_STEP(QV_H, d, a, b, c, x[4], 0x4bdecfa9, 11)
  QV_MD5_STEP(QV_H, c, d, a, b, x[7], 0xf6bb4b60, 16)
  QV_MD5_STEP(QV_H, b, c, d, a, x[10], 0xbebfbc70, 23)
  QV_MD5_STEP(QV_H, a, b, c, d, x[13], 0x289b7ec6, 4)
  QV_MD5_STEP(QV_H, d, a, b, c, x[0], 0xeaa127fa, 11)
  QV_MD5_STEP(QV_H, c, d, a, b, x[3], 0xd4ef3085, 16)
  QV_MD5_STEP(QV_H, b, c, d, a, x[6], 0x04881d05, 23)
  QV_MD5_STEP(QV_H, a, b, c, d, x[9], 0xd9d4d039, 4)
  QV_MD5_STEP(QV_H, d, a, b, c, x[12], 0xe6db99e5, 11)
  QV_MD5_STEP(QV_H, c, d, a, b, x[15], 0x1fa27cf8, 16)
  QV_MD5_STEP(QV_H, b, c, d, a, x[2], 0xc4ac5665, 23)
  QV_MD5_STEP(QV_I, a, b, c, d, x[0], 0xf4292244, 6)
  QV_MD5_STEP(QV_I, d, a, b, c, x[7], 0x432aff97, 10)
  QV_MD5_STEP(QV_I, c, d, a, b, x[14], 0xab9423a7, 15)
  QV_MD5_STEP(QV_I, b, c, d, a, x[5], 0xfc93a039, 21)
  QV_MD5_STEP(QV_I, a, b, c, d, x[12], 0x655b59c3, 6)
  QV_MD5_STEP(QV_I, d, a, b, c, x[3], 0x8f0ccc92, 10)
  QV_MD5_STEP(QV_I, c, d, a, b, x[10], 0xffeff47d, 15)
  QV_MD5_STEP(QV_I, b, c, d, a, x[1], 0x85845dd1, 21)
  QV_MD5_STEP(QV_I, a, b, c, d, x[8], 0x6fa87e4f, 6)
  QV_MD5_STEP(QV_I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
  QV_MD5_STEP(QV_I, c, d, a, b, x[6], 0xa3014314, 15)
  QV_MD5_STEP(QV_I, b, c, d, a, x[13], 0x4e0811a1, 21)
  QV_MD5_STEP(QV_I, a, b, c, d, x[4], 0xf7537e82, 6)
  QV_MD5_STEP(QV_I, d, a, b, c, x[11], 0xbd3af235, 10)
  QV_MD5_STEP(QV_I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
  QV_MD5_STEP(QV_I, b, c, d, a, x[9], 0xeb86d391, 21)
  a_ += a;
  b_ += b;
  c_ += c;
  d_ += d;
}

void Md5::Update(const uint8_t* data, std::size_t n) {
  // used counts bytes left in buffer_ by earlier calls. With 60 buffered and 10 new bytes, 4
  // complete the block, it is transformed, and the other 6 are buffered.
  std::size_t used = count_ % 64;
  count_ += n;
  if (used) {
    const std::size_t take = std::min<std::size_t>(64 - used, n);
    std::memcpy(buffer_ + used, data, take);
    data += take;
    n -= take;
    // The block is still short, so everything given now stays in buffer_.
    if (used + take < 64) return;
    Transform(buffer_);
  }
  // Whole blocks are transformed straight from the caller's data without copying.
  for (; n >= 64; data += 64, n -= 64) Transform(data);
  std::memcpy(buffer_, data, n);
}

void Md5::Final(uint8_t out[16]) {
  // The length is kept in 64 bits: inputs of any size get their digest.
  const uint64_t bits = count_ * 8;
  // One 0x80 byte; the rest of the array is zero-initialized.
  static const uint8_t kPad[64] = {0x80};
  const std::size_t used = count_ % 64;
  // Padding brings the count to 56 modulo 64 so the 8 length bytes end a block. With 10 bytes
  // buffered it adds 46; with 60 it adds 60 and spills into a second block. pad is always 1 to 64,
  // within kPad.
  const std::size_t pad = used < 56 ? 56 - used : 120 - used;
  // bits was taken beforehand because these Update calls advance count_.
  Update(kPad, pad);
  uint8_t len[8];
  // The length is stored least significant byte first.
  for (int i = 0; i < 8; ++i) len[i] = static_cast<uint8_t>(bits >> (8 * i));
  Update(len, 8);
  const uint32_t words[4] = {a_, b_, c_, d_};
  // The digest is the four state words, each written little-endian.
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 4; ++i) out[4 * w + i] = static_cast<uint8_t>(words[w] >> (8 * i));
}

QString Md5BytesHex(const uint8_t* bytes, std::size_t size, long count) {
  // count must lie within 0..size; otherwise RaiseSubscript is handed the count and that range.
  if (count < 0 || static_cast<std::size_t>(count) > size)
    RaiseSubscript(count, 0, static_cast<long>(size));
  return Digest(bytes, static_cast<std::size_t>(count));
}

QString Md5StringHex(const QString& text) {
  // Empty text gives an empty string, not the digest of no bytes.
  if (text.isEmpty()) return QString();
  // The digest covers the GBK bytes of the text.
  const QByteArray bytes = gbk::Encode(text);
  return Digest(reinterpret_cast<const uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size()));
}

QString Md5FileHex(const QString& path) {
  QFile file;
  // A name OpenRegularFile refuses gives an empty string, as does a read error midway.
  if (!OpenRegularFile(file, path)) return QString();
  Md5 md5;
  // A fixed 64 KiB stack chunk, so memory use stays the same for any file size.
  char chunk[1 << 16];
  for (;;) {
    const qint64 n = file.read(chunk, sizeof chunk);
    if (n < 0) return QString();
    if (n == 0) break;
    md5.Update(reinterpret_cast<const uint8_t*>(chunk), static_cast<std::size_t>(n));
  }
  uint8_t d[16];
  md5.Final(d);
  return Hex(d);
}

}  // namespace qv
