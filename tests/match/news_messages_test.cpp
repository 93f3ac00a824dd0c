// News for the banner and the system messages: the news line (93) and the
// prize news (95) of every kind, as the server's bytes arrive.
#include <gtest/gtest.h>

#include <QLabel>
#include <array>

#include "desk/main_form.h"
#include "match/message_fixture.h"
#include "platform/gbk.h"
#include "protocol/received_prize_news.h"
#include "protocol/text_fields.h"
#include "shop/shop.h"
#include "table/table.h"

namespace qv::test {
namespace {

// A 95 frame: the kind at 16..17 and the text's GBK bytes from `at`.
QByteArray News95(uint16_t kind, const QString& text, long at = 18,
                  std::array<uint8_t, 3> rgb = {0, 0, 0}) {
  // The frame starts all zero, so bytes the helper leaves alone read as 0; byte 3 carries the
  // message number and bytes 9, 10 and 11 carry the red, green and blue of the text colour.
  Frame f;
  f.fill(0);
  f[3] = 95;
  f[9] = rgb[0];
  f[10] = rgb[1];
  f[11] = rgb[2];
  PutLE(f, 16, 2, kind);
  // The kind goes little-endian into bytes 16 and 17, and the text is written as raw GBK bytes
  // from `at` up to the frame's last byte, kFrameSize - 1.
  PutRawText(f, at, kFrameSize - 1, gbk::Encode(text));
  return FromFrame(f);
}

// Message 93 puts its text on the banner unchanged and makes the banner control visible.
TEST(NewsMessagesTest, ANewsLineGoesToTheBanner) {
  MessageTable t;
  MatchNews93 m;
  m.text = QStringLiteral("今晚八点比赛");
  t.Send(m);
  EXPECT_EQ(t.BannerTexts(), QStringList{QStringLiteral("今晚八点比赛")});
  EXPECT_FALSE(t.match.Ui().moveWord1->isHidden());
}

TEST(NewsMessagesTest, AnnouncementsPutTheGameNameInEveryPlace) {
  MessageTable t;
  const int mark = t.Mark();
  // Kind 5 replaces every XX-framed span with the game name, Tesk here. Its text goes only to the
  // system messages and nothing reaches the banner.
  t.Dispatch(News95(5, QStringLiteral("欢迎来到XX游戏XX，XX游戏XX祝您好运")));
  EXPECT_EQ(t.Since(mark), QStringLiteral("欢迎来到Tesk，Tesk祝您好运"));
  EXPECT_TRUE(t.BannerTexts().isEmpty());
}

TEST(NewsMessagesTest, ColouredNewsDropsTheFramedPart) {
  struct Case {
    const char* name;
    const char* text;
    std::array<uint8_t, 3> rgb;
    const char* shown;
    uint32_t colour;  // 0x00BBGGRR
  };
  // Kind 6 drops everything up to and including the second XX marker, and a lone marker or none
  // leaves the text whole. All-zero colour bytes give moveWord::kDefaultColor, and other bytes
  // pack as red, green, blue: {0, 128, 0} gives 0x008000.
  const Case cases[] = {
      {"framed part", "XX头条XX小明赢了", {255, 0, 0}, "小明赢了", 0x0000FF},
      {"colour bytes in order", "XXaXXb", {1, 2, 3}, "b", 0x030201},
      {"no colour", "XX头条XX小明赢了", {0, 0, 0}, "小明赢了", moveWord::kDefaultColor},
      {"one marker", "小明XX赢了", {0, 128, 0}, "小明XX赢了", 0x008000},
      {"no marker", "小明赢了", {0, 0, 0}, "小明赢了", moveWord::kDefaultColor},
      {"markers in the middle", "前XX中XX后", {0, 0, 1}, "后", 0x010000},
  };
  for (const Case& c : cases) {
    MessageTable t;
    const int mark = t.Mark();
    t.Dispatch(News95(6, QString::fromUtf8(c.text), 18, c.rgb));
    // Each case gets a fresh table, so the banner queue must hold exactly this one item, with the
    // same text the system messages show.
    const std::vector<moveWord::BannerItem> items = t.match.Ui().moveWord1->Queued();
    ASSERT_EQ(items.size(), 1u) << c.name;
    EXPECT_EQ(items[0].text, QString::fromUtf8(c.shown)) << c.name;
    EXPECT_EQ(items[0].textColor, c.colour) << c.name;
    EXPECT_EQ(t.Since(mark), QString::fromUtf8(c.shown)) << c.name;
  }
}

TEST(NewsMessagesTest, WealthOddsSkipByteEighteen) {
  MessageTable t;
  const int mark = t.Mark();
  // Kind 8 skips byte 18, the Z here, and reads the odds from byte 19 into both the wealth label
  // and table.WealthText. It writes no system message.
  t.Dispatch(News95(8, QStringLiteral("Z×3"), 18));
  EXPECT_EQ(t.c().mainForm->lbwealth->text(), QStringLiteral("×3"));
  EXPECT_EQ(t.c().table.WealthText, QStringLiteral("×3"));
  EXPECT_EQ(t.Since(mark), QString());
}

TEST(NewsMessagesTest, OtherKindsAreAnnouncedAsTheyCome) {
  // Kinds with no handling of their own, including ones with the top bit set, reach the system
  // messages verbatim, markers and all.
  for (uint16_t kind : {0, 2, 3, 4, 9, 0x8005, 0xFFFF}) {
    MessageTable t;
    const int mark = t.Mark();
    t.Dispatch(News95(kind, QStringLiteral("XX游戏XX公告")));
    EXPECT_EQ(t.Since(mark), QStringLiteral("XX游戏XX公告")) << kind;
  }
}

// A text runs to byte 255 when no 0 ends it.
TEST(NewsMessagesTest, TextsAreReadAsFarAsTheFrame) {
  MessageTable t;
  const int mark = t.Mark();
  // 238 bytes starting at 18 fill bytes 18 to 255, so only the frame's end stops the text.
  t.Dispatch(News95(2, QString(238, QLatin1Char('a'))));
  EXPECT_EQ(t.Since(mark), QString(238, QLatin1Char('a')));
}

// The table's own kinds: a pool that is no number and an award short of its
// four fields change nothing.
TEST(NewsMessagesTest, MalformedPoolAndAwardAreIgnored) {
  struct Case {
    uint16_t kind;
    const char* text;
  };
  // Kind 1 is the pool and needs a number. Kind 7 is the award and needs four ;-separated fields,
  // so one, two or three fields, or an empty text, leave the shop as set up.
  const Case cases[] = {{1, "abc"}, {1, ""}, {7, "5"}, {7, "1;2;3"}, {7, ""}, {7, "0;5000"}};
  for (const Case& c : cases) {
    MessageTable t;
    Shop& shop = t.c().shop;
    // Values other than the defaults let each check catch any write, even one of zero or false.
    shop.NewPrizePool = 70;
    shop.NewMyPrize = 1234;
    shop.JadeNumStr = QStringLiteral("9");
    shop.PoolRollOn = true;
    shop.JadeFlag = false;
    const int mark = t.Mark();
    t.Dispatch(FromFrame(msg::PrizeNews{c.kind, QString::fromUtf8(c.text)}.Encode()));
    EXPECT_EQ(shop.NewPrizePool, 70) << c.text;
    EXPECT_EQ(shop.NewMyPrize, 1234) << c.text;
    EXPECT_EQ(shop.JadeNumStr, QStringLiteral("9")) << c.text;
    EXPECT_TRUE(shop.PoolRollOn) << c.text;
    EXPECT_FALSE(shop.JadeFlag) << c.text;
    EXPECT_EQ(t.Since(mark), QString()) << c.text;
  }
}

TEST(NewsMessagesTest, AWholeAwardStillCounts) {
  MessageTable t;
  Shop& shop = t.c().shop;
  // Four fields, even mostly zeros, take NewMyPrize from the second field and raise JadeFlag.
  t.Dispatch(FromFrame(msg::PrizeNews{7, QStringLiteral("0;1500;0;0")}.Encode()));
  EXPECT_EQ(shop.NewMyPrize, 1500);
  EXPECT_TRUE(shop.JadeFlag);
}

}  // namespace
}  // namespace qv::test
