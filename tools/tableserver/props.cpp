/*
 * Handles the props side of the table: the cigarettes the player owns, the chest gold paid out
 * after each hand, and the client's prop and chip commands. SendGoods sets the cigarette count and
 * seeds propRng_, which SendPropScore then draws chest gold from. SendPropScore keeps the player's
 * chest gold in chestGold_, and the next chest-open request reports it once and clears it.
 * OnPropsFrame returns false for every frame while props are off or before the login, which leaves
 * those frames to other handlers.
 */
#include "props.h"

#include <algorithm>

#include "protocol/prop_frames.h"
#include "table.h"

namespace qts {

using namespace qv;

namespace {

// 恭喜您打开宝箱，获得 / 金币！ in GBK.
const std::string kChestWonHead =
    "\xB9\xA7\xCF\xB2\xC4\xFA\xB4\xF2\xBF\xAA\xB1\xA6\xCF\xE4\xA3\xAC\xBB\xF1\xB5\xC3";
const std::string kChestWonTail = "\xBD\xF0\xB1\xD2\xA3\xA1";
constexpr int kChestGoldMin = 100, kChestGoldMax = 500;

int32_t ReadLE32(const Frame& f, int at) {
  uint32_t v = 0;
  // Reads from the highest byte down, so bytes 01 02 00 00 at `at` give 0x0201, that is 513.
  for (int i = 3; i >= 0; --i) v = v << 8 | f[at + i];
  return static_cast<int32_t>(v);
}

}  // namespace

ChipCommand ChipCommand::Decode(const Frame& f) {
  return ChipCommand{f[16], ReadLE32(f, 17), ReadLE32(f, 21)};
}

namespace build {

Frame GoodsList(const std::vector<std::pair<int, int32_t>>& entries) {
  Frame f = NewFrame(kGoodsListId);
  // Entries past kGoodsListMax are dropped, so the count fits its byte and 42 rows end at byte
  // 268, inside the frame.
  const size_t n = std::min(entries.size(), kGoodsListMax);
  f[16] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const int at = 17 + 6 * static_cast<int>(i);
    PutLE(f, at, 2, static_cast<uint16_t>(entries[i].first));
    PutLE(f, at + 2, 4, static_cast<uint32_t>(entries[i].second));
  }
  return f;
}

Frame GoodsChange(int goods, int32_t count) {
  Frame f = NewFrame(kGoodsChangeId);
  PutLE(f, 16, 2, static_cast<uint16_t>(goods));
  PutLE(f, 18, 4, static_cast<uint32_t>(count));
  return f;
}

Frame PropNotice(int kind, const std::string& textGbk) {
  return propframe::Notice{static_cast<int16_t>(kind), textGbk}.Encode();
}

Frame PropScore(const std::array<int32_t, 4>& gold, const std::array<bool, 4>& chest) {
  return propframe::Score{gold, chest}.Encode();
}

}  // namespace build

// The byte is 0 only when props are on and propsMark is off; every other combination gives 1.
uint8_t Table::NoPropsByte() const { return options_.props && !options_.propsMark ? 0 : 1; }

void Table::SendGoods() {
  if (!options_.props) return;
  cigarettes_ = options_.goods;
  // Reseeded from the table seed each time the goods are sent, so the same seed draws the same
  // chest gold.
  propRng_ = Rng(options_.seed ^ 0x50524F50u);
  Send(build::GoodsList({{kCigarette, cigarettes_}}));
}

void Table::SendPropScore(const HandEnd& end) {
  if (!options_.props) return;
  // The player always wins a chest, and so does the hand's winner.
  std::array<int32_t, 4> gold{};
  std::array<bool, 4> chest{};
  for (int s = 0; s < 4; ++s) {
    // Only the human seat and the hand's winner get a chest; when the winner is a human seat it
    // still gets just one.
    if (!IsHuman(s) && s != end.winner) continue;
    chest[s] = true;
    gold[s] =
        kChestGoldMin + static_cast<int32_t>(propRng_.Below(kChestGoldMax - kChestGoldMin + 1));
    users_[s].gold += static_cast<uint64_t>(gold[s]);
  }
  // Kept until the player opens the chest.
  chestGold_ = gold[options_.humanSeat];
  Send(build::PropScore(gold, chest));
}

bool Table::OnPropsFrame(const ClientFrame& c, const Frame& f) {
  if (!options_.props || phase_ == Phase::AwaitLogin) return false;
  if (c.id == CMD_PROP) {
    const int16_t action = static_cast<int16_t>(c.value[0]);
    if (action == propframe::kPropChestOpen) {
      Log("chest opened by " + account_);
      // A second opening in the same hand finds chestGold_ at 0 and gets no notice.
      if (chestGold_ > 0) {
        Send(build::PropNotice(propframe::kNoticeChat,
                               kChestWonHead + std::to_string(chestGold_) + kChestWonTail));
        chestGold_ = 0;  // one chest a hand
      }
    } else if (action == propframe::kPropCigaretteGift) {
      Log("cigarette gift from " + account_);
    } else {
      Refuse(c, "unknown prop action");
    }
    return true;
  }
  if (c.id != CMD_CHIP) return false;
  const ChipCommand cmd = ChipCommand::Decode(f);
  if (cmd.goods != kCigarette) {
    Refuse(c, "chips of goods other than cigarettes");
  } else if (cmd.kind == ChipCommand::kBet) {
    // A bet must be at least 1 and no more than the cigarettes held; accepting it does not lower
    // cigarettes_.
    if (cmd.amount < 1 || cmd.amount > cigarettes_) {
      Refuse(c, "a bet the player cannot cover");
    } else {
      Log("bet " + std::to_string(cmd.amount) + " from " + account_);
    }
  } else if (cmd.kind == ChipCommand::kPurchase) {
    if (cmd.amount < 1 || cmd.amount > kPurchaseLimit) {
      Refuse(c, "a purchase out of range");
    } else {
      cigarettes_ += cmd.amount;
      Log("purchase " + std::to_string(cmd.amount));
      // The client is sent the new total, not the amount bought: 10 held plus 5 bought sends 15.
      Send(build::GoodsChange(kCigarette, cigarettes_));
    }
  } else {
    Refuse(c, "unknown chip command");
  }
  // Every CMD_CHIP frame counts as handled, refused or not, so no other handler sees it.
  return true;
}

}  // namespace qts
