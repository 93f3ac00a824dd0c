/*
 * Runs every message type's decoder on one frame and encodes what it decoded. A RunTimeError is
 * caught and dropped; any other exception, or a bad read, reaches the fuzzer as a finding.
 */
#pragma once
// Every message decoder on one frame, and encoding what it decoded. A decoder
// must never read outside the frame; a RunTimeError is the only failure it
// may raise, and only from a checked accessor.
#include "platform/run_time_error.h"
#include "protocol/frame.h"
#include "protocol/match_frames.h"
#include "protocol/received_goods.h"
#include "protocol/received_play.h"
#include "protocol/received_prize_news.h"
#include "protocol/received_prize_records.h"
#include "protocol/received_records.h"
#include "protocol/received_session.h"
#include "protocol/sent.h"

namespace qv::fuzz {

// M needs a static Decode taking a Frame and an Encode method; the encoding is thrown away and
// runs only to exercise what was decoded.
template <typename M>
void RoundTrip(const Frame& f) {
  try {
    const M m = M::Decode(f);
    (void)m.Encode();
  } catch (const RunTimeError&) {
  }
}

// Each decoder gets the same frame whatever command it carries, so every decoder must cope with
// frames meant for the others. A RunTimeError from one decoder does not stop the decoders after
// it.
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
  RoundTrip<MatchRequestOut>(f);
  RoundTrip<MatchSignUp72>(f);
  RoundTrip<MatchWithdraw73>(f);
  RoundTrip<MatchMine74>(f);
  RoundTrip<MatchState75>(f);
  RoundTrip<MatchPlace77>(f);
  RoundTrip<MatchSort79>(f);
  RoundTrip<MatchConfig80>(f);
  RoundTrip<MatchTime81>(f);
  RoundTrip<MatchList82>(f);
  RoundTrip<MatchNext83>(f);
  RoundTrip<MatchSigns87>(f);
  RoundTrip<MatchFactor88>(f);
  RoundTrip<MatchChampion89>(f);
  RoundTrip<MatchAutoSign90>(f);
  RoundTrip<MatchCoins91>(f);
  RoundTrip<MatchNews93>(f);
  RoundTrip<MatchTable47>(f);
}

}  // namespace qv::fuzz
