// The prize ranking's records: the 94 reply merged into the recent and big
// lists, and the request.
#include "desk/main_form.h"
#include "protocol/ids.h"
#include "protocol/received_prize_records.h"
#include "shop/shop.h"

namespace qv {

namespace {

Shop::PrizeRec FromWire(const msg::PrizeRecord& w) {
  Shop::PrizeRec rec;
  rec.ID = w.id;
  rec.PrizeName = w.prizeName;
  rec.PrizeTime = w.prizeTime;
  rec.NickName = w.nickName;
  rec.SmokeNum = w.smokeNum;
  rec.GoldNum = w.goldNum;
  rec.GoodsCount = static_cast<uint8_t>(w.goods.size());
  // Goods are stored from index 1 with slot 0 left at 0, so each vector is one longer than
  // GoodsCount.
  rec.GoodsId.assign(w.goods.size() + 1, 0);
  rec.GoodsAmount.assign(w.goods.size() + 1, 0);
  for (std::size_t k = 0; k < w.goods.size(); ++k) {
    rec.GoodsId[k + 1] = w.goods[k].id;
    rec.GoodsAmount[k + 1] = w.goods[k].amount;
  }
  rec.PrizeKind = w.kind;
  return rec;
}

}  // namespace

void Shop::ParsePrizeMsg(Frame& frame) {
  const msg::PrizeRecords m = msg::PrizeRecords::Decode(frame);
  if (m.subtype != msg::PrizeRecords::kRecordsSubtype) return;
  // A flag above 254 sets prizeNeedUpdate, so the next opening of the panel sends another request.
  if (m.flag > 254) prizeNeedUpdate = true;
  for (const msg::PrizeRecord& w : m.records) InsertPrizeRecord(FromWire(w));
  if (!c.mainForm->Pic_prizesort->isHidden()) DrawPrizeList();
}

void Shop::ResetPrizeLists() {
  prizesorts.fill(PrizeRec{});
  bigprizes.fill(PrizeRec{});
  bigprizeNum = 0;
  prizeFirstOpen = true;
  prizeNeedUpdate = false;
}

// Keeps prizesorts[1..9] in descending ID order without duplicates, inserting before the first
// smaller ID, and offers a record pushed out of the recent rows to the three big slots.
void Shop::InsertPrizeRecord(const PrizeRec& rec) {
  PrizeRec candidate;
  bool placed = false;
  for (long i = 1; i <= 9; ++i) {
    if (prizesorts[i].ID == rec.ID) {
      placed = true;
      break;
    }
    if (prizesorts[i].ID < rec.ID) {
      for (long j = 9; j >= i + 1; --j) {
        // An empty source slot is not copied, so empty rows past the list's end stay empty.
        if (prizesorts[j - 1].ID == 0) continue;
        // The record pushed out of the rows above the big ones may become big.
        if (j == 9 - bigprizeNum) candidate = prizesorts[j];
        prizesorts[j] = prizesorts[j - 1];
      }
      prizesorts[i] = rec;
      placed = true;
      break;
    }
  }
  // Only when all nine rows hold larger IDs does the record itself become the candidate.
  if (!placed) candidate = rec;
  // Puts cand into the first big slot that is empty or holds a smaller ID of the same PrizeKind,
  // overwriting it; an equal ID ends the search, so no record is added twice.
  auto offer = [this](const PrizeRec& cand) {
    for (long k = 1; k <= 3; ++k) {
      if (bigprizes[k].ID == cand.ID) return;
      if (bigprizes[k].ID < cand.ID &&
          (cand.PrizeKind == bigprizes[k].PrizeKind || bigprizes[k].ID == 0)) {
        bigprizes[k] = cand;
        return;
      }
    }
  };
  if (candidate.PrizeKind == kNeverBig || candidate.ID == 0) return;
  offer(candidate);
  bigprizeNum = 0;
  for (long k = 1; k <= 3; ++k)
    if (bigprizes[k].ID > 0) ++bigprizeNum;
  // After an unplaced record, the recent row at 9 - bigprizeNum, counted with the updated number,
  // is offered as well.
  if (placed) return;
  const PrizeRec& second = prizesorts[9 - bigprizeNum];
  if (second.PrizeKind == kNeverBig || second.ID == 0) return;
  offer(second);
}

void Shop::Send94(uint32_t id) { c.session.PutSendBuffMatch(msg::PrizeSortRequest{id}.Encode()); }

}  // namespace qv
