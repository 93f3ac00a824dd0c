/*
 * Builds the prize lottery frames and answers the client's prize requests at the table.
 * SendHandPrizes runs after a hand: it grows the pool, sends the jade and prize award, and when a
 * prize is set puts a new record at the front of prizeRecords_ and marks the list changed.
 * OnPrizeFrame answers a pool request with the current total and a records request with up to four
 * records newer than the id the client holds. It then clears the changed mark, so the flag 255
 * goes out only on the first reply after a change.
 */
#include "prizes.h"

#include <algorithm>

#include "props.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {

// 奖池大奖 in GBK: the prize item every hand's prize is listed under.
const std::string kPrizeItemName = "\xBD\xB1\xB3\xD8\xB4\xF3\xBD\xB1";
// A fixed start for the record times, so the same session lists the same times.
constexpr uint32_t kRecordEpoch = 1765700000;
constexpr uint32_t kSecondsPerHand = 300;
constexpr size_t kRecordsPerReply = 4;

}  // namespace

namespace build {

Frame PrizeNews(int kind, const std::string& text) {
  Frame f = NewFrame(kPrizeNewsId);
  PutLE(f, 16, 2, static_cast<uint16_t>(kind));
  // Kinds 7 and 8 start their text one byte later. The text room ends at byte 254 either way, so
  // kind 7 gets 236 bytes and kind 1 gets 237.
  const int from = kind == 7 || kind == 8 ? 19 : 18;
  PutText(f, from, 255 - from, text);
  return f;
}

Frame PrizePool(int64_t pool) { return PrizeNews(kPrizeKindPool, std::to_string(pool)); }

Frame JadeAward(int64_t prize, int64_t jade) {
  return PrizeNews(kPrizeKindAward, "0;" + std::to_string(prize) + ";0;" + std::to_string(jade));
}

Frame PrizeRecords(uint8_t flag, const std::vector<PrizeRecord>& records) {
  Frame f = NewFrame(kPrizeSortId);
  f[16] = kPrizeRecordsSubtype;
  f[17] = flag;
  size_t r = 19, n = 0;
  for (const PrizeRecord& rec : records) {
    // Stops at 255 records, the most the one-byte count at 18 can hold, and at the first record
    // that would run past the frame; records after it are left off even if they are smaller.
    if (n == 255 || r + rec.WireSize() > f.size()) break;
    const int at = static_cast<int>(r);
    PutLE(f, at, 4, rec.id);
    PutText(f, at + 4, 16, rec.nameGbk);
    PutLE(f, at + 20, 4, rec.time);
    PutText(f, at + 24, 24, rec.nickGbk);
    PutLE(f, at + 48, 2, rec.smoke);
    PutLE(f, at + 50, 4, rec.gold);
    f[r + 54] = static_cast<uint8_t>(rec.goods.size());
    for (size_t k = 0; k < rec.goods.size(); ++k) {
      PutLE(f, at + 55 + 6 * static_cast<int>(k), 2, rec.goods[k].first);
      PutLE(f, at + 57 + 6 * static_cast<int>(k), 4, rec.goods[k].second);
    }
    // The kind byte follows the goods entries, so its offset moves with their count: with one
    // goods entry the record is 62 bytes and the kind sits at r + 61, its last byte.
    f[r + 55 + 6 * rec.goods.size()] = rec.kind;
    r += rec.WireSize();
    ++n;
  }
  f[18] = static_cast<uint8_t>(n);
  return f;
}

}  // namespace build

uint32_t PrizeSortRequestId(const Frame& f) {
  // f[19] is widened to uint32_t before the shift by 24, so its top bit never lands in a signed
  // int.
  return static_cast<uint32_t>(f[16] | f[17] << 8 | f[18] << 16) | static_cast<uint32_t>(f[19])
                                                                       << 24;
}

// After the hand's rows: the pool grows and is told again, and the player's
// jade and prize award follows.
void Table::SendHandPrizes() {
  if (options_.pool > 0) {
    // The growth adds up over the table's life: with a pool of 5000, after three hands the client
    // is told 8000.
    poolGrowth_ += kPoolGrowthPerHand;
    Send(build::PrizePool(options_.pool + poolGrowth_));
  }
  if (options_.jade <= 0 && options_.prize <= 0) return;
  Send(build::JadeAward(options_.prize, options_.jade));
  Log("jade " + std::to_string(options_.jade) + " prize " + std::to_string(options_.prize) +
      " to " + account_);
  if (options_.prize <= 0) return;
  PrizeRecord rec;
  // The list is kept newest first, and OnPrizeFrame stops at the first id that is not above the
  // client's, so record ids must grow from hand to hand, as handsPlayed_ does.
  rec.id = static_cast<uint32_t>(handsPlayed_ + 1);
  rec.nameGbk = kPrizeItemName;
  // With kSecondsPerHand 300, record 2 is stamped kRecordEpoch + 600.
  rec.time = kRecordEpoch + kSecondsPerHand * rec.id;
  rec.nickGbk = users_[options_.humanSeat].nickname.substr(0, 24);
  // The cigarette count is the prize in thousands, held to 1..65535 to fit 16 bits: a prize of 500
  // still gives 1, and a prize of 25000 gives 25.
  rec.smoke = static_cast<uint16_t>(std::clamp<int64_t>(options_.prize / 1000, 1, 65535));
  rec.gold = static_cast<uint32_t>(options_.prize);
  rec.goods = {{kCigarette, rec.smoke}};
  rec.kind = 1;
  prizeRecords_.insert(prizeRecords_.begin(), rec);
  prizesChanged_ = true;
}

bool Table::OnPrizeFrame(const ClientFrame& c, const Frame& f) {
  if (c.id == kPrizeNewsId) {
    if (phase_ != Phase::AwaitLogin && options_.pool > 0)
      Send(build::PrizePool(options_.pool + poolGrowth_));
    return true;
  }
  if (c.id != kPrizeSortId) return false;
  if (phase_ == Phase::AwaitLogin) return true;
  const uint32_t after = PrizeSortRequestId(f);
  Log("prize records from " + account_ + " after " + std::to_string(after));
  std::vector<PrizeRecord> newer;
  for (const PrizeRecord& rec : prizeRecords_) {
    // The scan runs newest first, so it ends at the first record the client already holds: with
    // ids 5,4,3,2,1 and after = 2 the reply carries 5, 4 and 3; with after = 0 it carries the
    // newest four.
    if (rec.id <= after || newer.size() == kRecordsPerReply) break;
    newer.push_back(rec);
  }
  Send(build::PrizeRecords(prizesChanged_ ? 255 : 0, newer));
  prizesChanged_ = false;
  return true;
}

}  // namespace qts
