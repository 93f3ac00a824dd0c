#pragma once
// Props at the table: the goods the player owns (messages 85 and 86), the
// hand's props score with its chests (46), the answer to a chest opened (44),
// and the player's cigarette bets and purchases (93).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wire.h"

namespace qts {

constexpr int kGoodsListId = 85;    // the whole list of goods owned
constexpr int kGoodsChangeId = 86;  // one goods' new count
constexpr int kCigarette = 3;       // the goods id of a cigarette
constexpr int kPurchaseLimit = 1000;

// Message 93 from the client: byte 16 kind, 17..20 goods id, 21..24 count
// or bet, both 32-bit little-endian.
struct ChipCommand {
  static constexpr int kPurchase = 2, kBet = 3;
  int kind = 0;
  int32_t goods = 0;
  int32_t amount = 0;
  static ChipCommand Decode(const Frame& f);
};

namespace build {
// 85: byte 16 the count, then per entry the id (16-bit LE) and the count
// (32-bit LE), 6 bytes each from 17; at most 42 entries fit.
Frame GoodsList(const std::vector<std::pair<int, int32_t>>& entries);
constexpr size_t kGoodsListMax = 42;
// 86: the id (16-bit LE) at 16, the new count (32-bit LE) at 18.
Frame GoodsChange(int goods, int32_t count);
// 44 and 46 in the layouts the plug-in reads.
Frame PropNotice(int kind, const std::string& textGbk);
Frame PropScore(const std::array<int32_t, 4>& gold, const std::array<bool, 4>& chest);
}  // namespace build

}  // namespace qts
