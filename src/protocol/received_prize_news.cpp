#include "protocol/received_prize_news.h"

namespace qv::msg {

// Stand-ins until the prize news is read.
PrizeNews PrizeNews::Decode(const Frame&) { return {}; }
Frame PrizeNews::Encode() const { return Frame{}; }

}  // namespace qv::msg
