// The goods window: slots of at most 999999, pages of eight, the counter,
// the page buttons, the warehouse button and a catalogue replaced under it.
#include <gtest/gtest.h>

#include "media/controls/ipic.h"
#include "shop/bet_fixture.h"
#include "shop/goods_form.h"

namespace qv::test {
namespace {

class GoodsPage : public ::testing::Test, public BetTable {
 protected:
  FrmGoods& w = shop.GoodsWindow();
  // A catalogue of ids 1..n named "g<id>", pictures of the props sheet.
  void Catalogue(int n) {
    goods.Goods.assign(1, GoodsRec{});
    for (int id = 1; id <= n; ++id) {
      GoodsRec rec;
      rec.id = id;
      rec.na = QStringLiteral("g%1").arg(id);
      rec.sid = 421;
      goods.Goods.push_back(rec);
    }
    goods.GoodsNum = static_cast<int16_t>(n);
  }
  std::vector<int32_t> SlotCounts() const {
    std::vector<int32_t> out;
    for (std::size_t i = 1; i < goods.MyGoodsShow.size(); ++i)
      out.push_back(goods.MyGoodsShow[i].num);
    return out;
  }
  int Shown() const {
    int n = 0;
    for (int i = 0; i <= 7; ++i) n += w.iPic1[i]->isHidden() ? 0 : 1;
    return n;
  }
  QString Label() const { return w.LblshowPage->text(); }
  void OwnEach(int count) {
    std::vector<msg::GoodsEntry> list;
    for (int id = 1; id <= count; ++id) list.push_back({id, 7});
    Own(list);
  }
};

TEST_F(GoodsPage, CountsSplitIntoSlotsOfAtMost999999) {
  Catalogue(3);
  struct Case {
    int32_t num;
    std::vector<int32_t> slots;
  } cases[] = {
      {5, {5}},
      {999999, {999999}},
      {1000000, {999999, 1}},
      {2 * 999999, {999999, 999999}},
      {2 * 999999 + 5, {999999, 999999, 5}},
      {0, {}},
      {-4, {}},
  };
  for (const Case& k : cases) {
    Own({{2, k.num}});
    EXPECT_EQ(SlotCounts(), k.slots) << k.num;
  }
  // Entries the catalogue does not know get no slot; the order is the list's.
  Own({{9, 50}, {3, 4}, {1, 1000001}});
  EXPECT_EQ(SlotCounts(), (std::vector<int32_t>{4, 999999, 2}));
}

TEST_F(GoodsPage, PagesOfEightWithCounterAndButtons) {
  Catalogue(20);
  struct Case {
    int owned;
    QString label;
    int shown;
  } cases[] = {{1, "1/1", 1}, {8, "1/1", 8}, {9, "1/2", 8}, {17, "1/3", 8}};
  for (const Case& k : cases) {
    w.setProperty("Tag", QStringLiteral("1"));
    OwnEach(k.owned);
    EXPECT_EQ(Label(), k.label) << k.owned;
    EXPECT_EQ(Shown(), k.shown) << k.owned;
    EXPECT_FALSE(w.ImgPage[0]->isHidden());
    EXPECT_FALSE(w.ImgPage[1]->isHidden());
  }
  EXPECT_EQ(w.iPic1[0]->text(), QStringLiteral("7"));
  EXPECT_EQ(w.iPic1[0]->toolTip(), QStringLiteral("g1"));
  EXPECT_FALSE(w.iPic1[0]->BackPic().isNull());  // "gif" finds the GIF resource
}

TEST_F(GoodsPage, PagingStopsAtBothEndsAndFollowsRemovals) {
  Catalogue(20);
  OwnEach(9);
  shop.ImgPage_Click(0);  // already on the first page
  EXPECT_EQ(Label(), QStringLiteral("1/2"));
  shop.ImgPage_Click(1);
  EXPECT_EQ(Label(), QStringLiteral("2/2"));
  EXPECT_EQ(Tag(&w), QStringLiteral("2"));
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(w.iPic1[0]->toolTip(), QStringLiteral("g9"));
  shop.ImgPage_Click(1);  // already on the last page
  EXPECT_EQ(Label(), QStringLiteral("2/2"));
  // The ninth goods is gone: page 2 no longer exists, the last page shows.
  Change(9, 0);
  EXPECT_EQ(Label(), QStringLiteral("1/1"));
  EXPECT_EQ(Tag(&w), QStringLiteral("1"));
  EXPECT_EQ(Shown(), 8);
}

// Counts at the wire's top for many goods: the slots stop at the last page a
// 16-bit page number reaches, and that page still shows and pages.
TEST_F(GoodsPage, HugeCountsMakeNoMoreSlotsThanThePagesCanShow) {
  constexpr std::size_t kLastPage = 32767, kMaxSlots = 8 * kLastPage;
  constexpr int32_t kTop = INT32_MAX;  // 2148 slots each
  const std::size_t perGoods = kTop / 999999 + 1;
  Catalogue(200);
  for (int id = 1; id <= 130; ++id) {
    Change(id, kTop);
    ASSERT_EQ(goods.MyGoodsShow.size() - 1,
              std::min(kMaxSlots, static_cast<std::size_t>(id) * perGoods))
        << id;
  }
  // The next message shows the last page there is.
  w.setProperty("Tag", QString::number(kLastPage));
  Change(1, kTop - 1);
  EXPECT_EQ(goods.MyGoodsShow.size() - 1, kMaxSlots);
  EXPECT_EQ(Label(), QStringLiteral("32767/32767"));
  EXPECT_EQ(Tag(&w), QStringLiteral("32767"));
  EXPECT_EQ(Shown(), 8);
  shop.ImgPage_Click(1);  // the last page: nothing happens
  EXPECT_EQ(Label(), QStringLiteral("32767/32767"));
  shop.ImgPage_Click(0);
  EXPECT_EQ(Label(), QStringLiteral("32766/32767"));
  EXPECT_FALSE(ender.ended);

  // A normal count afterwards shows as ever.
  Own({{2, 12}, {5, 1000000}});
  EXPECT_EQ(SlotCounts(), (std::vector<int32_t>{12, 999999, 1}));
  EXPECT_EQ(Label(), QStringLiteral("1/1"));
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(w.iPic1[0]->text(), QStringLiteral("12"));
  EXPECT_EQ(w.iPic1[0]->toolTip(), QStringLiteral("g2"));
  EXPECT_EQ(w.iPic1[2]->text(), QStringLiteral("1"));
  EXPECT_EQ(w.iPic1[2]->toolTip(), QStringLiteral("g5"));
}

TEST_F(GoodsPage, NoSlotsLeavesAnEmptyWindowAndThePageText) {
  Catalogue(20);
  OwnEach(9);
  shop.ImgPage_Click(1);
  Own({});
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(Label(), QString());
  EXPECT_TRUE(w.ImgPage[0]->isHidden());
  EXPECT_TRUE(w.ImgPage[1]->isHidden());
  EXPECT_EQ(Tag(&w), QStringLiteral("2"));
  shop.ImgPage_Click(0);  // an empty counter does nothing
  EXPECT_EQ(Label(), QString());
  // A non-numeric page text counts as page 1.
  w.setProperty("Tag", QStringLiteral("x"));
  OwnEach(3);
  EXPECT_EQ(Label(), QStringLiteral("1/1"));
}

TEST_F(GoodsPage, AReplacedCatalogueNeverLeavesItsBounds) {
  Catalogue(20);
  OwnEach(12);
  // A shorter catalogue arrives; the owned list still holds the old indexes.
  Catalogue(4);
  goods.MyGoods[12].goodsIndex = 19;
  Change(3, 5);
  EXPECT_EQ(SlotCounts(), (std::vector<int32_t>{7, 7, 5, 7}));
  EXPECT_EQ(Label(), QStringLiteral("1/1"));
  // The page fill reads only catalogue entries that exist.
  goods.MyGoodsShow.push_back({1, 3, 300});
  int16_t page = 1;
  shop.ShowGoodsPage(page);
  EXPECT_EQ(Shown(), 5);
  EXPECT_EQ(w.iPic1[4]->toolTip(), QString());
  EXPECT_TRUE(w.iPic1[4]->BackPic().isNull());
}

TEST_F(GoodsPage, WarehouseButtonTogglesTheWindowAndTellsThePlugIn) {
  Catalogue(20);
  OwnEach(9);
  shop.ImgPage_Click(1);
  EXPECT_TRUE(w.isHidden());  // filled while closed
  f.Bank->show();
  Click(f.Bank);
  Sent();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(Label(), QStringLiteral("2/2"));
  EXPECT_EQ(w.pos(), QPoint(f.x() + (f.width() - 296) / 2, f.y() + (f.height() - 220) / 2));
  // Moved away, it reopens where it was left.
  w.move(w.pos() + QPoint(17, 9));
  const QPoint left = w.pos();
  Click(f.Bank);
  Sent();
  EXPECT_TRUE(w.isHidden());
  Click(f.Bank);
  Sent();
  EXPECT_EQ(w.pos(), left);
  Click(w.ImgClose);
  Sent();
  EXPECT_TRUE(w.isHidden());
}

TEST_F(GoodsPage, HoverPicturesLoadOncePerHover) {
  f.Bank->show();
  Move(f.Bank);
  Sent();
  EXPECT_EQ(f.Bank->ResId(), 451);
  Move(f.imgLocation);
  Sent();
  EXPECT_EQ(f.Bank->ResId(), 450);
  w.show();
  shop.ImgPage_MouseMove(1);
  shop.ImgClose_MouseMove();
  EXPECT_EQ(w.ImgPage[1]->ResId(), 643);
  EXPECT_EQ(w.ImgClose->ResId(), 551);
  EXPECT_EQ(Tag(w.ImgClose), QStringLiteral("1"));
  shop.FrmGoods_MouseMove();
  EXPECT_EQ(w.ImgPage[1]->ResId(), 642);
  EXPECT_EQ(w.ImgClose->ResId(), 550);
  EXPECT_EQ(Tag(w.ImgPage[1]), QStringLiteral("0"));
}

TEST_F(GoodsPage, TableLayoutLeavesTheJadeButtonsUnhovered) {
  EXPECT_EQ(Tag(f.ImgJadeExch), QStringLiteral("0"));
  EXPECT_EQ(Tag(f.ImgJadeTask), QStringLiteral("0"));
}

}  // namespace
}  // namespace qv::test
