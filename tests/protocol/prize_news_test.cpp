// 95: the prize pool and the hand's jade and prize award as received, built
// byte by byte the way the server lays them out.
#include <gtest/gtest.h>

#include "frame_bytes.h"
#include "protocol/received_prize_news.h"
#include "protocol/text_fields.h"

namespace qv::test {
namespace {

using namespace qv::msg;

// A 95 frame with the kind at 16..17 and raw text bytes from `textAt`.
Frame NewsFrame(uint8_t kindLow, uint8_t kindHigh, long textAt, const QByteArray& text) {
  Frame f = FrameOf({{3, 95}, {16, kindLow}, {17, kindHigh}});
  PutRawText(f, textAt, kFrameSize - 1, text);
  return f;
}

TEST(PrizeNews, KindAndTextAsTheServerSendsThem) {
  struct Case {
    const char* name;
    Frame frame;
    uint16_t kind;
    QString text;
  };
  Frame kind7WithByte18 = NewsFrame(7, 0, 19, "0;5000;0;12");
  kind7WithByte18[18] = '9';  // not part of the text for kind 7
  Frame kind1AtByte18 = NewsFrame(1, 0, 18, "88888888");
  kind1AtByte18[40] = 'x';  // after the first 0: not read
  const Case cases[] = {
      {"pool", kind1AtByte18, 1, QStringLiteral("88888888")},
      {"award skips byte 18", kind7WithByte18, 7, QStringLiteral("0;5000;0;12")},
      {"short award", NewsFrame(7, 0, 19, "5"), 7, QStringLiteral("5")},
      {"empty award", NewsFrame(7, 0, 19, ""), 7, QString()},
      {"award without prize field", NewsFrame(7, 0, 19, "0;"), 7, QStringLiteral("0;")},
      {"non-number pool", NewsFrame(1, 0, 18, "abc"), 1, QStringLiteral("abc")},
      {"pool past 2^31", NewsFrame(1, 0, 18, "2147483648"), 1, QStringLiteral("2147483648")},
      {"award past 2^32", NewsFrame(7, 0, 19, "0;4294967296;0;4294967295"), 7,
       QStringLiteral("0;4294967296;0;4294967295")},
      // Full-width digits: every byte has its top bit set.
      {"GBK pool", NewsFrame(1, 0, 18, QByteArray("\xA3\xB1\xA3\xB2", 4)), 1,
       QString::fromUtf8("１２")},
      {"kind 1 with high byte 0x80", NewsFrame(1, 0x80, 18, "1"), 0x8001, QStringLiteral("1")},
      {"kind 7 with high byte 0xFF", NewsFrame(7, 0xFF, 18, "1"), 0xFF07, QStringLiteral("1")},
      {"kind 0x0107", NewsFrame(7, 1, 18, "1"), 0x0107, QStringLiteral("1")},
  };
  for (const Case& c : cases) {
    const PrizeNews m = PrizeNews::Decode(c.frame);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    EXPECT_EQ(m.text, c.text) << c.name;
  }
}

// A text without a closing 0 ends at byte 255; the frame's last bytes are not text.
TEST(PrizeNews, TextEndsAtByte255) {
  Frame pool = NewsFrame(1, 0, 18, QByteArray(254, '9'));
  EXPECT_EQ(PrizeNews::Decode(pool).text, QString(255 - 18 + 1, QLatin1Char('9')));
  Frame award = NewsFrame(7, 0, 18, QByteArray(254, '8'));
  EXPECT_EQ(PrizeNews::Decode(award).text, QString(255 - 19 + 1, QLatin1Char('8')));
  // A lead byte in place 255 stands at the text's end without reading byte 256.
  Frame lead = NewsFrame(1, 0, 18, QByteArray(237, '1') + QByteArray("\xD6\xD0", 2));
  const QString text = PrizeNews::Decode(lead).text;
  EXPECT_EQ(text.left(237), QString(237, QLatin1Char('1')));
  EXPECT_EQ(text.size(), 238);
}

TEST(PrizeNews, EncodeWritesWhatDecodeReads) {
  const PrizeNews award{7, QString::fromUtf8("0;1234;0;翡翠")};
  const Frame f = award.Encode();
  EXPECT_EQ(f[3], 95);
  EXPECT_EQ(f[18], 0);
  EXPECT_EQ(f[19], '0');
  const PrizeNews back = PrizeNews::Decode(f);
  EXPECT_EQ(back.kind, 7);
  EXPECT_EQ(back.text, award.text);
  // The request is byte 3 alone.
  EXPECT_EQ(FirstDifference(PrizeNews{}.Encode(), FrameOf({{3, 95}})), -1);
}

}  // namespace
}  // namespace qv::test
