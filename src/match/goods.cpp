/*
 * Looks up and edits the goods tables, which are 1-based with slot 0 unused. Catalogue searches
 * stop at the count clamped by Bounded, while owned-goods walks use the vector's size. Owned
 * entries cache their catalogue index, which must be refreshed by Reindex after the catalogue is
 * replaced.
 */
#include "match/goods.h"

#include <algorithm>

namespace qv {

namespace {
// Entries 1..count that the table really holds.
template <typename T>
long Bounded(long count, const std::vector<T>& table) {
  // For example, a count of 7 with 5 elements gives 4, and a negative count gives 0.
  return std::clamp<long>(count, 0, static_cast<long>(table.size()) - 1);
}
}  // namespace

void GoodsData::Reset() {
  Goods.assign(1, GoodsRec{});
  GoodsNum = 0;
  MyGoods.assign(1, MyGoodsRec{});
  MyGoodsShow.assign(1, MyGoodsRec{});
}

int32_t GoodsData::GetGoodsPrice(int32_t id) const {
  const long n = Bounded(GoodsNum, Goods);
  for (long i = 1; i <= n; ++i)
    if (Goods[static_cast<std::size_t>(i)].id == id)
      return Goods[static_cast<std::size_t>(i)].price;
  return 0;
}

int32_t GoodsData::GetMyGoodsNum(int32_t id) const {
  for (std::size_t i = 1; i < MyGoods.size(); ++i)
    if (MyGoods[i].id == id) return MyGoods[i].num;
  return 0;
}

int16_t GoodsData::GoodsIndexOf(int32_t id) const {
  const long n = Bounded(GoodsNum, Goods);
  for (long i = 1; i <= n; ++i)
    if (Goods[static_cast<std::size_t>(i)].id == id) return static_cast<int16_t>(i);
  return 0;
}

void GoodsData::SetMyGoods(const std::vector<Owned>& list) {
  MyGoods.assign(1, MyGoodsRec{});
  // Duplicate ids stay as separate entries; GetMyGoodsNum and ChangeMyGoods then see only the
  // first.
  for (const Owned& o : list) MyGoods.push_back({o.id, o.num, GoodsIndexOf(o.id)});
}

void GoodsData::ChangeMyGoods(int32_t id, int32_t num) {
  for (std::size_t i = 1; i < MyGoods.size(); ++i) {
    if (MyGoods[i].id != id) continue;
    // Erasing shifts the later entries down; the return right after avoids any further walk over
    // the moved indexes.
    if (num == 0)
      MyGoods.erase(MyGoods.begin() + static_cast<long>(i));
    else
      MyGoods[i].num = num;
    return;
  }
  // Only a positive count adds a new entry, while a held id takes any nonzero count, including a
  // negative one.
  if (num > 0) MyGoods.push_back({id, num, GoodsIndexOf(id)});
}

long GoodsData::RoomChipCount() const { return Bounded(RoomChipNum, RoomChip); }

void GoodsData::Reindex() {
  for (std::size_t i = 1; i < MyGoods.size(); ++i)
    MyGoods[i].goodsIndex = GoodsIndexOf(MyGoods[i].id);
}

}  // namespace qv
