#pragma once
// The goods data: the catalogue and the room maximum bets (filled from the
// match configuration), the goods the player owns (filled by messages 85 and
// 86) and the gold the room keeps back. Element 0 of each table is never
// filled; the counts say how many entries from 1 on are meant, and every
// lookup also stops at the table's real end.
#include <QString>
#include <cstdint>
#include <vector>

namespace qv {

struct GoodsRec {
  int32_t id = 0;
  QString na;       // display name
  QString des;      // description
  QString un;       // unit word
  int16_t sid = 0;  // picture resource id
  int32_t price = 0;
};

struct MyGoodsRec {
  int32_t id = 0;
  int32_t num = 0;
  int16_t goodsIndex = 0;  // index into Goods of the same id, 0 when the catalogue has none
};

struct RoomChipRec {
  QString key;      // a room level in decimal digits, or "other"
  int32_t num = 0;  // the maximum bet
};

struct GoodsData {
  std::vector<GoodsRec> Goods = std::vector<GoodsRec>(1);
  int16_t GoodsNum = 0;
  std::vector<MyGoodsRec> MyGoods = std::vector<MyGoodsRec>(1);
  // The goods window's slots (at most 999999 items each); element 0 is never filled.
  std::vector<MyGoodsRec> MyGoodsShow = std::vector<MyGoodsRec>(1);
  std::vector<RoomChipRec> RoomChip = std::vector<RoomChipRec>(1);
  int16_t RoomChipNum = 0;
  double roombase = 200;

  // Empties the catalogue and the owned goods (the room chips and roombase stay).
  void Reset();
  // The price of the first catalogue entry with this id; 0 when none.
  int32_t GetGoodsPrice(int32_t id) const;
  // The count of the first owned entry with this id; 0 when none.
  int32_t GetMyGoodsNum(int32_t id) const;
  // The first catalogue index with this id; 0 when none.
  int16_t GoodsIndexOf(int32_t id) const;
  // The whole owned list, in the order given.
  struct Owned {
    int32_t id = 0;
    int32_t num = 0;
  };
  void SetMyGoods(const std::vector<Owned>& list);
  // One owned entry's new count: 0 removes it, an id not held with a count
  // above 0 is added at the end.
  void ChangeMyGoods(int32_t id, int32_t num);
  // Entries 1.. of the room-chip table that exist.
  long RoomChipCount() const;
  // Points every owned entry at the catalogue entry of its id again; call
  // after the catalogue is replaced.
  void Reindex();
};

}  // namespace qv
