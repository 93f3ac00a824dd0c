// The prize ranking panel: the 94 reply, the rows drawn, the button and its hover.
#include <gtest/gtest.h>

#include "interaction/interaction.h"
#include "protocol/received_prize_records.h"
#include "protocol/text_fields.h"
#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

// Gives the prize panel and its button real geometry, so clicks, hovers and grabs land on them.
struct PrizePanel : ::testing::Test, BetTable {
  QWidget* panel = f.Pic_prizesort;
  PictureCtl* button = f.bt_prizesort;
  PrizePanel() {
    panel->setGeometry(10, 10, 717, 293);
    button->setGeometry(700, 10, 60, 20);
    button->show();
  }
  // Kind 255 is the default. The nickname "n" followed by the id lets the rows be matched to their
  // records.
  static msg::PrizeRecord Wire(uint32_t id, uint8_t kind = 255) {
    msg::PrizeRecord r;
    r.id = id;
    r.kind = kind;
    r.nickNameBytes = "n" + QByteArray::number(id);
    return r;
  }
  // Encodes a PrizeRecords message and dispatches it as a received frame. Subtype 4 and flag 0 are
  // the defaults.
  void Reply(std::vector<msg::PrizeRecord> recs, uint8_t subtype = 4, uint8_t flag = 0) {
    msg::PrizeRecords m;
    m.subtype = subtype;
    m.flag = flag;
    m.records = std::move(recs);
    Dispatch(FromFrame(m.Encode()));
  }
  // The ids of the 94 requests sent since the last look.
  std::vector<uint32_t> Requests() {
    std::vector<uint32_t> ids;
    // Byte 3 of a sent frame is its command. Only CMD_PRIZE_SORT frames are decoded, to get the id
    // they ask from.
    for (const QByteArray& s : Sent())
      if (static_cast<uint8_t>(s[3]) == CMD_PRIZE_SORT)
        ids.push_back(msg::PrizeSortRequest::Decode(ToFrame(s)).id);
    return ids;
  }
  std::vector<QString> Nicks() const {
    std::vector<QString> out;
    // texts[1] of each row is the nickname.
    for (const Shop::PrizeRow& r : shop.PrizeListRows()) out.push_back(r.texts[1]);
    return out;
  }
};

// A subtype 3 reply changes nothing, even with flag 255. Subtype 4 merges its records newest
// first, so 7 comes before 5. Flag 254 leaves prizeNeedUpdate clear; flag 255 sets it, even with
// no records.
TEST_F(PrizePanel, ReplyMergesOnlyRecordsSubtype) {
  Reply({Wire(5), Wire(7)}, 3, 255);
  EXPECT_EQ(shop.prizesorts[1].ID, 0u);
  EXPECT_FALSE(shop.prizeNeedUpdate);
  Reply({Wire(5), Wire(7)}, 4, 254);
  EXPECT_EQ(shop.prizesorts[1].ID, 7u);
  EXPECT_EQ(shop.prizesorts[2].ID, 5u);
  EXPECT_FALSE(shop.prizeNeedUpdate);
  Reply({}, 4, 255);
  EXPECT_TRUE(shop.prizeNeedUpdate);
}

// First opening asks with 0; closing sends nothing; a later opening asks with
// the newest id only when the server marked a change.
TEST_F(PrizePanel, ButtonOpensClosesAndAsksWhenNeeded) {
  // Drains any frames sent while the table was set up.
  Requests();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(Requests(), std::vector<uint32_t>{0});
  EXPECT_FALSE(panel->isHidden());
  Reply({Wire(40), Wire(0xFFFFFFF0)});
  // 0xFFFFFFF0 is 4294967280. It is listed above 40 because ids are compared as unsigned numbers.
  EXPECT_EQ(Nicks(), (std::vector<QString>{QStringLiteral("n4294967280"), QStringLiteral("n40")}));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_TRUE(Requests().empty());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Requests().empty());  // nothing changed
  QTest::mouseClick(button, Qt::LeftButton);
  // Flag 255 arrives while the panel is closed. The next opening asks from the newest id held and
  // clears the mark.
  Reply({}, 4, 255);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(Requests(), std::vector<uint32_t>{0xFFFFFFF0});
  EXPECT_FALSE(shop.prizeNeedUpdate);
}

// A reply repaints the open panel by itself, with no further click.
TEST_F(PrizePanel, ReplyRedrawsAnOpenPanel) {
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_NE(shop.prizeListView, nullptr);
  QPixmap before = panel->grab();
  Reply({Wire(9)});
  QImage after = panel->grab().toImage();
  EXPECT_NE(before.toImage(), after);
}

// Rows: 20 x i + 79 from the top, the first three colours for rows 1..3
// whatever list they come from, big prizes in the last bigprizeNum rows.
TEST_F(PrizePanel, RowsPlaceBigPrizesLastAndColourTheFirstThree) {
  // Nine records of kind 255 fill the recent list.
  for (uint32_t id = 1; id <= 9; ++id) {
    Shop::PrizeRec r;
    r.ID = id;
    r.NickName = QString::number(id);
    r.PrizeKind = 255;
    shop.InsertPrizeRecord(r);
  }
  shop.bigprizes[1].NickName = QStringLiteral("big1");
  shop.bigprizes[1].ID = 100;
  shop.bigprizes[2].NickName = QStringLiteral("big2");
  shop.bigprizes[2].ID = 101;
  // With two big prizes, only the 9 - 2 = 7 newest recent records are listed, followed by the two
  // big ones.
  shop.bigprizeNum = 2;
  const std::vector<Shop::PrizeRow> rows = shop.PrizeListRows();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(Nicks(), (std::vector<QString>{"9", "8", "7", "6", "5", "4", "3", "big1", "big2"}));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i (from 0) starts at 20 * (i + 1) + 79: 99 for the first row and 259 for the ninth.
    EXPECT_EQ(rows[i].top, 20 * static_cast<int>(i + 1) + 79);
    // Rows 0 to 2 have their own colours. Every later row, including the big-prize rows, uses
    // SortColor[3].
    EXPECT_EQ(rows[i].color, Shop::SortColor[std::min<std::size_t>(i, 3)]);
  }
  EXPECT_EQ(rows[0].color, 0xE5FFu);  // red E5 green FF: blue-green-red order kept
}

// Goods entry 0 is an empty record. The catalogue then holds id 3 (烟, counted in 包) and id 8 (卡,
// counted in 张).
TEST_F(PrizePanel, RowTexts) {
  goods.Goods.assign(1, GoodsRec{});
  goods.Goods.push_back({3, QStringLiteral("烟"), {}, QStringLiteral("包"), 0, 0});
  goods.Goods.push_back({8, QStringLiteral("卡"), {}, QStringLiteral("张"), 0, 0});
  Shop::PrizeRec r;
  r.ID = 1;
  r.PrizeTime = 0;
  r.PrizeName = QStringLiteral("一等");
  // GoldNum 4294967295 and the amount 4000000000 appear in full, without wrapping.
  r.GoldNum = 4294967295LL;
  r.SmokeNum = 65535;
  r.GoodsCount = 3;
  // Only elements 1 to GoodsCount are listed, so element 0 (5 of id 0) is left out. Id 99 is
  // missing from the catalogue and is skipped.
  r.GoodsId = {0, 8, 99, 3};
  r.GoodsAmount = {5, 2, 7, 4000000000LL};
  shop.InsertPrizeRecord(r);
  Shop::PrizeRec later = r;
  later.ID = 2;
  // 40 days plus 15:07 is shown as 02-10 23:07, eight hours later, just as time 0 is shown as
  // 01-01 08:00.
  later.PrizeTime = 40 * 86400 + 3600 * 15 + 60 * 7;
  later.GoodsCount = 0;
  shop.InsertPrizeRecord(later);
  const std::vector<Shop::PrizeRow> rows = shop.PrizeListRows();
  ASSERT_EQ(rows.size(), 2u);
  // Rows are newest first, so ID 2 is row 0.
  EXPECT_EQ(rows[1].texts[0], QStringLiteral("01-01 08:00"));
  EXPECT_EQ(rows[0].texts[0], QStringLiteral("02-10 23:07"));
  EXPECT_EQ(rows[1].texts[2], QStringLiteral("一等"));
  EXPECT_EQ(rows[1].texts[3], QStringLiteral("4294967295"));
  EXPECT_EQ(rows[1].texts[4], QStringLiteral("卡2张 烟4000000000包 "));
  EXPECT_EQ(rows[1].texts[5], QStringLiteral("65535"));
  EXPECT_EQ(rows[0].texts[4], QString());
  goods.Goods.assign(1, GoodsRec{});  // an empty catalogue names nothing
  EXPECT_EQ(shop.PrizeListRows()[1].texts[4], QString());
  // Id 0 matches the empty record at index 0. An id missing from the catalogue gives -1.
  EXPECT_EQ(shop.FindGoodsIndex(0), 0);
  EXPECT_EQ(shop.FindGoodsIndex(8), -1);
}

// Hovering sets tag "1" and picture 582. The table's mouse move resets them to tag "0" and picture
// 581.
TEST_F(PrizePanel, HoverSetsTagAndTheTableResetsIt) {
  QTest::mouseMove(button, QPoint(2, 2));
  EXPECT_EQ(Tag(button), QStringLiteral("1"));
  EXPECT_EQ(button->ResId(), 582);
  c().interaction.Pic1_MouseMove(0, 0);
  EXPECT_EQ(Tag(button), QStringLiteral("0"));
  EXPECT_EQ(button->ResId(), 581);
}

}  // namespace
}  // namespace qv::test
