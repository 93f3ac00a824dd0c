#pragma once
// Every message decoder on one frame, and encoding what it decoded. A decoder
// must never read outside the frame; a RunTimeError is the only failure it
// may raise, and only from a checked accessor.
#include "platform/run_time_error.h"
#include "protocol/frame.h"
#include "protocol/received_goods.h"
#include "protocol/received_play.h"
#include "protocol/received_prize_news.h"
#include "protocol/received_prize_records.h"
#include "protocol/received_records.h"
#include "protocol/received_session.h"
#include "protocol/sent.h"

namespace qv::fuzz {

template <typename M>
void RoundTrip(const Frame& f) {
  try {
    const M m = M::Decode(f);
    (void)m.Encode();
  } catch (const RunTimeError&) {
  }
}

inline void RoundTripAll(const Frame& f) {
  using namespace qv::msg;
  RoundTrip<HeaderOnly>(f);
  RoundTrip<Deal>(f);
  RoundTrip<Discarded>(f);
  RoundTrip<NewHand>(f);
  RoundTrip<Offer>(f);
  RoundTrip<Operated>(f);
  RoundTrip<OpenTiles>(f);
  RoundTrip<UserInfo>(f);
  RoundTrip<SettleTotal>(f);
  RoundTrip<ResultRow>(f);
  RoundTrip<LoginReply>(f);
  RoundTrip<SessionEnd>(f);
  RoundTrip<ReconnectReply>(f);
  RoundTrip<ContinueMsg>(f);
  RoundTrip<ReadyMark>(f);
  RoundTrip<UserName>(f);
  RoundTrip<UserLeave>(f);
  RoundTrip<LoginRequest>(f);
  RoundTrip<ReconnectRequest>(f);
  RoundTrip<Plain>(f);
  RoundTrip<Play>(f);
  RoundTrip<Chat>(f);
  RoundTrip<Chip>(f);
  RoundTrip<GoodsList>(f);
  RoundTrip<GoodsChange>(f);
  RoundTrip<ChipCmd>(f);
  RoundTrip<PrizeNews>(f);
  RoundTrip<PrizeRecords>(f);
  RoundTrip<PrizeSortRequest>(f);
}

}  // namespace qv::fuzz
