// The prize news as the server's bytes reach the table: amounts past the
// 32-bit range, texts that are no number, kinds whose high byte is set, and an
// award without a prize stopping the pool's roll.
#include <gtest/gtest.h>

#include "protocol/text_fields.h"
#include "shop/show_fixture.h"
#include "support/frame_builders.h"

namespace qv::test {
namespace {

// A 95 frame: kind at 16..17, raw text bytes from `at`.
QByteArray NewsBytes(uint16_t kind, const QByteArray& text, long at) {
  Frame f;
  f[3] = 95;
  PutLE(f, 16, 2, kind);
  PutRawText(f, at, kFrameSize - 1, text);
  return FromFrame(f);
}
QByteArray Pool(const QByteArray& text) { return NewsBytes(1, text, 18); }
QByteArray Award(const QByteArray& text) { return NewsBytes(7, text, 19); }

TEST(PrizeNewsFrames, PoolAmountsAsSent) {
  struct Case {
    const char* name;
    QByteArray text;
    QString shown;  // after the roll; "" when the pool shown before stays
  };
  const Case cases[] = {
      {"2^31", "2147483648", QStringLiteral("2147483648")},
      {"2^32 - 1", "4294967295", QStringLiteral("4294967295")},
      {"2^63 bounded", "9223372036854775808", QStringLiteral("999999999999")},
      {"blanks around", " 42 ", QStringLiteral("42")},
      {"not a number", "abc", QString()},
      {"empty", "", QString()},
      {"full-width digits", QByteArray("\xA3\xB1\xA3\xB2", 4), QString()},
      {"lone lead byte", QByteArray("12\xD6", 3), QString()},
  };
  for (const Case& c : cases) {
    ShowTable t;
    t.News(1, QStringLiteral("7"));
    t.Dispatch(Pool(c.text));
    EXPECT_FALSE(t.ender.ended) << c.name;
    t.clock.Advance(30000);
    EXPECT_EQ(t.Pool(), c.shown.isEmpty() ? QStringLiteral("7") : c.shown) << c.name;
    EXPECT_FALSE(t.shop.PoolRollOn) << c.name;
  }
}

TEST(PrizeNewsFrames, AwardAmountsAsSent) {
  struct Case {
    const char* name;
    QByteArray text;
    QString prize;  // the prize digits at their end, "" for no prize show
    QString jade;   // the jade digits, "" for no jade award
  };
  const Case cases[] = {
      {"prize 2^32 - 1", "0;4294967295;0;0", QStringLiteral("4294967295"), QString()},
      {"prize bounded", "0;9223372036854775808;0;0", QStringLiteral("99999999999"), QString()},
      {"jade 2^31", "0;0;0;2147483648", QString(), QStringLiteral("2147483648")},
      {"short: one field", "5", QString(), QString()},
      // An award short of its four fields is no award.
      {"short: no jade field", "0;5000", QString(), QString()},
      {"short: three fields", "0;5000;0", QString(), QString()},
      {"prize no number", "0;abc;0;3", QString(), QStringLiteral("3")},
      {"prize with a tail", "0;1500x;0;0", QStringLiteral("1500"), QString()},
      {"GBK in the fields", "\xD6\xD0;\xA3\xB1;\xD6\xD0;\xA3\xB1", QString(), QString()},
  };
  for (const Case& c : cases) {
    ShowTable t;
    t.Settle();
    t.Dispatch(Award(c.text));
    EXPECT_FALSE(t.ender.ended) << c.name;
    EXPECT_EQ(t.shop.JadeShowOn, !c.jade.isEmpty()) << c.name;
    EXPECT_EQ(t.JadeDigits(), c.jade) << c.name;
    EXPECT_EQ(t.shop.JadeFlag, !c.prize.isEmpty()) << c.name;
    // Jade award, prize start, phases 0, 1 and 5: the real digits stand.
    t.clock.Advance(5100 + 3300);
    if (!c.prize.isEmpty()) {
      EXPECT_EQ(t.PrizeDigits(), c.prize) << c.name;
    }
    t.clock.Advance(6000);
    EXPECT_EQ(t.settlements, 1) << c.name;
    EXPECT_FALSE(t.shop.JadeFlag) << c.name;
  }
}

// Kinds 1 and 7 with a high byte are other news: the pool and the award stay.
TEST(PrizeNewsFrames, KindsWithAHighByteAreNotThePoolOrTheAward) {
  ShowTable t;
  t.News(1, QStringLiteral("7"));
  for (uint16_t kind : {0x8001, 0x0101, 0xFF07, 0x8007}) {
    t.Dispatch(NewsBytes(kind, "0;5000;0;12", 18));
    t.Dispatch(NewsBytes(kind, "0;5000;0;12", 19));
    EXPECT_FALSE(t.ender.ended) << kind;
  }
  EXPECT_EQ(t.Pool(), QStringLiteral("7"));
  EXPECT_FALSE(t.shop.JadeShowOn);
  EXPECT_FALSE(t.shop.JadeFlag);
}

// An award without a prize ends a running pool roll where it stands; with a
// prize, or when it is no award at all, the roll goes on.
TEST(PrizeNewsFrames, AwardWithoutPrizeStopsThePoolRoll) {
  struct Case {
    QByteArray award;
    bool rolling;
  };
  const Case cases[] = {{"0;999;0;3", false},
                        {"0;0;0;0", false},
                        {"0;1000;0;0", true},
                        // Short of four fields: no award, the roll goes on.
                        {"5", true},
                        {"0;0;0", true}};
  for (const Case& c : cases) {
    ShowTable t;
    t.News(1, QStringLiteral("5"));
    t.News(1, QStringLiteral("98"));
    t.clock.Advance(300);
    ASSERT_TRUE(t.shop.PoolRollOn);
    t.Dispatch(Award(c.award));
    EXPECT_EQ(t.shop.PoolRollOn, c.rolling) << c.award.toStdString();
  }
}

}  // namespace
}  // namespace qv::test
