// The recent and big prize lists as records arrive.
#include <gtest/gtest.h>

#include "shop/bet_fixture.h"

namespace qv::test {
namespace {

Shop::PrizeRec Rec(uint32_t id, uint8_t kind = 1) {
  Shop::PrizeRec r;
  r.ID = id;
  r.PrizeKind = kind;
  return r;
}

struct PrizeLists : ::testing::Test, BetTable {
  void Insert(std::initializer_list<Shop::PrizeRec> recs) {
    for (const Shop::PrizeRec& r : recs) shop.InsertPrizeRecord(r);
  }
  std::vector<uint32_t> Recent() const {
    std::vector<uint32_t> ids;
    for (long i = 1; i <= 9; ++i) ids.push_back(shop.prizesorts[i].ID);
    return ids;
  }
  std::vector<uint32_t> Big() const {
    return {shop.bigprizes[1].ID, shop.bigprizes[2].ID, shop.bigprizes[3].ID};
  }
};

TEST_F(PrizeLists, RecentListStaysNewestFirst) {
  Insert({Rec(30, 255), Rec(20, 255), Rec(10, 255)});
  EXPECT_EQ(Recent(), (std::vector<uint32_t>{30, 20, 10, 0, 0, 0, 0, 0, 0}));
  Insert({Rec(15, 255), Rec(40, 255), Rec(20, 255)});  // 20 again is not added twice
  EXPECT_EQ(Recent(), (std::vector<uint32_t>{40, 30, 20, 15, 10, 0, 0, 0, 0}));
  Insert({Rec(0xFFFFFFFF, 255)});  // the widest id is the newest
  EXPECT_EQ(Recent().front(), 0xFFFFFFFFu);
  Insert({Rec(50, 255), Rec(60, 255), Rec(70, 255), Rec(80, 255)});
  EXPECT_EQ(Recent(), (std::vector<uint32_t>{0xFFFFFFFF, 80, 70, 60, 50, 40, 30, 20, 15}));
  EXPECT_EQ(Big(), (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(shop.bigprizeNum, 0);
}

// With nine held, an older record is not listed but offered to the big list,
// and so is the record in element 9 - bigprizeNum afterwards.
TEST_F(PrizeLists, OlderThanAllNineIsOfferedToTheBigList) {
  for (uint32_t id = 10; id <= 90; id += 10) Insert({Rec(id, static_cast<uint8_t>(id))});
  Insert({Rec(5, 3)});
  EXPECT_EQ(Recent(), (std::vector<uint32_t>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
  // 5 takes slot 1; bigprizeNum 1; then element 8 (20) the empty slot 2.
  EXPECT_EQ(Big(), (std::vector<uint32_t>{5, 20, 0}));
  EXPECT_EQ(shop.bigprizeNum, 1);  // not recounted after the second offer
}

TEST_F(PrizeLists, KindNeverBigIsNotOffered) {
  for (uint32_t id = 10; id <= 90; id += 10) Insert({Rec(id, 255)});
  Insert({Rec(5, 255)});
  EXPECT_EQ(Big(), (std::vector<uint32_t>{0, 0, 0}));
}

// A record shifted from element 9 - bigprizeNum becomes the candidate; a big
// slot of the same kind is replaced only by a greater id, an empty slot ahead
// of it is filled first, and an id held is not added twice.
TEST_F(PrizeLists, BigSlotsTakeShiftedRecords) {
  shop.bigprizes[1] = Rec(100, 7);
  shop.bigprizeNum = 1;
  for (uint32_t id = 200; id <= 900; id += 100) Insert({Rec(id, 8)});
  EXPECT_EQ(Big(), (std::vector<uint32_t>{100, 0, 0}));  // element 8 still empty when shifted
  Insert({Rec(1000, 8)});  // 200 leaves element 8: kind 8 is not slot 1's, slot 2 is empty
  EXPECT_EQ(Big(), (std::vector<uint32_t>{100, 200, 0}));
  EXPECT_EQ(shop.bigprizeNum, 2);
  Insert({Rec(1100, 7)});  // 400 leaves element 7: same kind as slot 2 and newer
  EXPECT_EQ(Big(), (std::vector<uint32_t>{100, 400, 0}));
  EXPECT_EQ(Recent().front(), 1100u);
  Insert({Rec(50, 7)});  // older than all: slot 1 holds a newer id, slot 3 is empty
  // Then element 9 - 3 (600) replaces the older slot of its kind.
  EXPECT_EQ(Big(), (std::vector<uint32_t>{100, 600, 50}));
  EXPECT_EQ(shop.bigprizeNum, 3);
  Insert({Rec(50, 7)});
  EXPECT_EQ(Big(), (std::vector<uint32_t>{100, 600, 50}));
}

}  // namespace
}  // namespace qv::test
