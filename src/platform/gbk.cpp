/*
 * Converts between UTF-16 text and GBK bytes through two lookup tables, built from the C library's
 * CP936 converter the first time a non-ASCII character is encoded or a pair is decoded. Encode and
 * CharBytes go through CharCode, which reads the character-to-code table. Decode walks the bytes
 * and hands each pair to DecodePair, which reads the pair table. ASCII never touches the tables.
 * If the converter cannot be opened, only ASCII maps and every other character becomes '?'.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <array>
#include <vector>

namespace qv::gbk {

namespace {

// Both directions of the double-byte table, built once from the C library's
// converter and never changed afterwards.
struct Tables {
  // The index is the lead's offset times 256 plus the trail: lead 0x82 with trail 0x41 gives
  // 1*256+0x41 = 321. Entries for trails below 0x40 stay 0 and decode as '?'.
  std::vector<char16_t> pairToChar;            // (lead - 0x81) * 256 + trail, 0 = undefined
  std::array<uint16_t, 0x10000> charToCode{};  // 0 = not representable
  Tables() : pairToChar(0x7E * 256, 0) {
    for (int c = 0; c < 0x80; ++c) charToCode[c] = static_cast<uint16_t>(c);
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    auto convert = [&](const char* in, size_t inLen) -> char16_t {
      char outBuf[8];
      char* src = const_cast<char*>(in);
      char* dst = outBuf;
      size_t inLeft = inLen, outLeft = sizeof outBuf;
      // Resets the converter's state so that a failed or partial conversion cannot carry over into
      // the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) return 0;
      if (sizeof outBuf - outLeft != 2) return 0;  // outside the BMP or nothing
      return static_cast<char16_t>(static_cast<uint8_t>(outBuf[0]) |
                                   (static_cast<uint8_t>(outBuf[1]) << 8));
    };
    const char euro = static_cast<char>(0x80);
    if (char16_t ch = convert(&euro, 1)) charToCode[ch] = 0x80;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const char16_t ch = convert(pair, 2);
        if (!ch) continue;
        pairToChar[(lead - 0x81) * 256 + trail] = ch;
        // When two pairs decode to the same character, the first one found (lowest lead, then
        // lowest trail) is the one encoded.
        if (!charToCode[ch]) charToCode[ch] = static_cast<uint16_t>(lead << 8 | trail);
      }
    }
    iconv_close(cd);
  }
};

const Tables& T() {
  // A function-local static is built once, at its first use, and the language lets only one thread
  // build it.
  static const Tables tables;
  return tables;
}

}  // namespace

uint16_t CharCode(char16_t ch) {
  if (ch < 0x80) return ch;
  const uint16_t code = T().charToCode[ch];
  return code ? code : static_cast<uint16_t>('?');
}

int CharBytes(char16_t ch) { return CharCode(ch) > 0xFF ? 2 : 1; }

QByteArray Encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  for (QChar qc : text) {
    const uint16_t code = CharCode(qc.unicode());
    // A code above 0xFF is a pair written high byte first: 0x8140 writes 0x81, then 0x40. The euro
    // 0x80 and '?' write one byte.
    if (code > 0xFF) out.append(static_cast<char>(code >> 8));
    out.append(static_cast<char>(code & 0xFF));
  }
  return out;
}

char16_t DecodeSingle(uint8_t b) {
  if (b < 0x80) return b;
  if (b == 0x80) return u'\u20AC';
  return u'?';
}

char16_t DecodePair(uint8_t lead, uint8_t trail) {
  if (lead < 0x81 || lead > 0xFE) return u'?';
  const char16_t ch = T().pairToChar[(lead - 0x81) * 256 + trail];
  return ch ? ch : u'?';
}

QString Decode(const uint8_t* bytes, std::size_t n) {
  QString out;
  for (std::size_t i = 0; i < n && bytes[i] != 0; ++i) {
    const uint8_t b = bytes[i];
    if (b < 0x80) {
      out.append(QChar(b));
      continue;
    }
    // A lead byte at the end, or just before a 0, has no partner: it gives one '?' and decoding
    // stops.
    if (i + 1 >= n || bytes[i + 1] == 0) {
      out.append(QChar('?'));
      break;
    }
    out.append(QChar(DecodePair(b, bytes[++i])));
  }
  return out;
}

}  // namespace qv::gbk
