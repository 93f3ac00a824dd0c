// 94: the prize ranking's records as received, and the request as sent.
#include <gtest/gtest.h>

#include "frame_bytes.h"
#include "protocol/received_prize_records.h"
#include "protocol/text_fields.h"

namespace qv::test {
namespace {

using namespace qv::msg;

// After subtype (16), flag (17) and record count (18), the record begins at 19: id 19..22, prize
// name 23..38, time 39..42, nickname 43..66, smokeNum 67..68, goldNum 69..72, goods count 73. Then
// come 6-byte goods from 74 (2-byte id, 4-byte amount), and the kind follows the goods, here at 74
// + 2 * 6 = 86.
TEST(PrizeRecords, FieldsSitAtTheirOffsets) {
  Frame f = FrameOf({{3, 94}, {16, 4}, {17, 255}, {18, 1}});
  PutLE(f, 19, 4, 0xFFFFFFFFu);
  PutRawText(f, 23, 38, QByteArray("\xD2\xBB\xB5\xC8", 4));  // 一等
  PutLE(f, 39, 4, 86400);
  PutRawText(f, 43, 66, "bob");
  PutLE(f, 67, 2, 65535);
  PutLE(f, 69, 4, 4294967295u);
  f[73] = 2;
  PutLE(f, 74, 2, 0xFFFF);
  PutLE(f, 76, 4, 4000000000u);
  PutLE(f, 80, 2, 7);
  PutLE(f, 82, 4, 3);
  f[86] = 9;
  const PrizeRecords m = PrizeRecords::Decode(f);
  EXPECT_EQ(m.subtype, 4);
  EXPECT_EQ(m.flag, 255);
  ASSERT_EQ(m.records.size(), 1u);
  const PrizeRecord& r = m.records[0];
  EXPECT_EQ(r.id, 0xFFFFFFFFu);
  EXPECT_EQ(r.prizeName, QString::fromUtf8("一等"));
  EXPECT_EQ(r.prizeTime, 86400u);
  EXPECT_EQ(r.nickName, QStringLiteral("bob"));
  EXPECT_EQ(r.smokeNum, 65535);
  EXPECT_EQ(r.goldNum, 4294967295LL);
  ASSERT_EQ(r.goods.size(), 2u);
  EXPECT_EQ(r.goods[0].id, 65535);
  EXPECT_EQ(r.goods[0].amount, 4000000000LL);
  EXPECT_EQ(r.goods[1].id, 7);
  EXPECT_EQ(r.goods[1].amount, 3);
  EXPECT_EQ(r.kind, 9);

  // The re-encoded record is given the raw name bytes, and encoding must then reproduce the frame
  // byte for byte.
  PrizeRecord back = r;
  back.prizeNameBytes = QByteArray("\xD2\xBB\xB5\xC8", 4);
  back.nickNameBytes = "bob";
  PrizeRecords again{4, 255, 0, {back}};
  EXPECT_EQ(FirstDifference(again.Encode(), f), -1);
}

// Records are read only while they lie whole inside the frame, whatever the
// counts say.
TEST(PrizeRecords, RecordsPastTheFrameAreNotRead) {
  struct Case {
    const char* name;
    uint8_t count;
    std::vector<uint8_t> goods;  // goods count of each record written
    std::size_t read;
  };
  // Five empty records of 56 bytes each: the fourth ends at 242, and the fifth would need
  // 243..298, so 4 are read. A 30-goods record ends at 254, leaving no room for a second.
  const std::vector<Case> cases = {
      {"255 records of 255 goods", 255, {255}, 0}, {"five empty records", 5, {0, 0, 0, 0, 0}, 4},
      {"one large, one empty", 2, {30, 0}, 1},     {"count below the records", 1, {0, 0}, 1},
      {"32 goods end at byte 266", 1, {32}, 1},    {"33 goods would end at byte 272", 1, {33}, 0},
  };
  for (const Case& c : cases) {
    Frame f = FrameOf({{3, 94}, {16, 4}, {18, c.count}});
    // Records start at 19, with the goods count 54 bytes in. A record takes 56 + 6 * g bytes: 32
    // goods run from 19 through 266, while 33 would need through 272, past the last byte 271.
    long r = 19;
    for (uint8_t g : c.goods) {
      if (r + 54 > 271) break;
      PutLE(f, r, 4, 100);
      f[r + 54] = g;
      r += 56 + 6 * g;
    }
    const PrizeRecords m = PrizeRecords::Decode(f);
    EXPECT_EQ(m.records.size(), c.read) << c.name;
  }
}

// The nickname holds at most 22 bytes of text; a character reaching past them
// is replaced by "...".
TEST(PrizeRecords, NicknameIsCutAfter22Bytes) {
  struct Case {
    QByteArray bytes;
    QString shown;
  };
  // The nickname field 43..66 is 24 bytes, but only 22 are shown. A two-byte character at 20..21
  // fits; one at 21..22 would cross the limit, so it is dropped and "..." is added.
  const QByteArray a22(22, 'a');
  const QByteArray lead20 = QByteArray(20, 'a') + QByteArray("\xD6\xD0", 2);        // 中 at 20..21
  const QByteArray lead21 = QByteArray(21, 'a') + QByteArray("\xD6\xD0", 2) + "b";  // 中 at 21..22
  const std::vector<Case> cases = {
      {a22, QString(22, QLatin1Char('a'))},
      {a22 + "b", QString(22, QLatin1Char('a')) + QStringLiteral("...")},
      {QByteArray(24, 'a'), QString(22, QLatin1Char('a')) + QStringLiteral("...")},
      {lead20, QString(20, QLatin1Char('a')) + QString::fromUtf8("中")},
      {lead20 + "x",
       QString(20, QLatin1Char('a')) + QString::fromUtf8("中") + QStringLiteral("...")},
      {lead21, QString(21, QLatin1Char('a')) + QStringLiteral("...")},
  };
  for (const Case& c : cases) {
    Frame f = FrameOf({{3, 94}, {16, 4}, {18, 1}});
    PutRawText(f, 43, 66, c.bytes);
    const PrizeRecords m = PrizeRecords::Decode(f);
    ASSERT_EQ(m.records.size(), 1u);
    EXPECT_EQ(m.records[0].nickName, c.shown) << c.bytes.toStdString();
  }
}

// A lead byte in the prize item's last place takes its second byte from the next field.
TEST(PrizeRecords, PrizeNameLeadByteInLastPlaceTakesTheNextByte) {
  Frame f = FrameOf({{3, 94}, {16, 4}, {18, 1}});
  // The lead byte sits at 38, the name field's last place, so its second byte is taken from byte
  // 39. Byte 39 is still read as the low byte of the time, 0xD0.
  PutRawText(f, 23, 38, QByteArray(15, 'p') + QByteArray("\xD6", 1));
  f[39] = 0xD0;  // first byte of the time
  const PrizeRecords m = PrizeRecords::Decode(f);
  ASSERT_EQ(m.records.size(), 1u);
  EXPECT_EQ(m.records[0].prizeName, QString(15, QLatin1Char('p')) + QString::fromUtf8("中"));
  EXPECT_EQ(m.records[0].prizeTime, 0xD0u);
}

TEST(PrizeRecords, RequestCarriesTheIdLittleEndian) {
  // Byte 3 is 94 and the id is at 16..19, little-endian.
  const Frame f = PrizeSortRequest{0x01020304}.Encode();
  EXPECT_EQ(FirstDifference(f, FrameOf({{3, 94}, {16, 4}, {17, 3}, {18, 2}, {19, 1}})), -1);
  EXPECT_EQ(PrizeSortRequest::Decode(f).id, 0x01020304u);
}

}  // namespace
}  // namespace qv::test
