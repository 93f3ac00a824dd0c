#pragma once
// The prize lottery at the table: the pool and the hand's jade and prize
// award (message 95) and the prize records the ranking list asks for (94).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wire.h"

namespace qts {

constexpr int kPrizeNewsId = 95;
constexpr int kPrizeSortId = 94;
constexpr int kPrizeKindPool = 1;   // text: the pool amount
constexpr int kPrizeKindAward = 7;  // text: "0;prize;0;jade"
constexpr int kPrizeRecordsSubtype = 4;
constexpr int64_t kPoolGrowthPerHand = 1000;

// One prize as message 94 carries it: 56 bytes plus 6 a goods entry.
struct PrizeRecord {
  uint32_t id = 0;
  std::string nameGbk;  // 16 bytes at most
  uint32_t time = 0;    // seconds since 1970-01-01 08:00
  std::string nickGbk;  // 24 bytes at most
  uint16_t smoke = 0;
  uint32_t gold = 0;
  std::vector<std::pair<uint16_t, uint32_t>> goods;  // id, amount
  uint8_t kind = 0;
  size_t WireSize() const { return 56 + 6 * goods.size(); }
};

namespace build {
// 95: the kind (16-bit LE) at 16, the text from 18 (from 19 for kinds 7 and 8).
Frame PrizeNews(int kind, const std::string& text);
Frame PrizePool(int64_t pool);
Frame JadeAward(int64_t prize, int64_t jade);
// 94: subtype at 16, change flag at 17, the count at 18, the records from 19.
// Records that would run past the frame are left off.
Frame PrizeRecords(uint8_t flag, const std::vector<PrizeRecord>& records);
}  // namespace build

// 94 from the client: the newest record id it holds (0 = none yet) at 16..19.
uint32_t PrizeSortRequestId(const Frame& f);

}  // namespace qts
