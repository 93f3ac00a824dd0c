// Fuzz target: every message decoder, and encoding what it decoded, on any
// 272 bytes. A decoder must never read outside the frame; a RunTimeError is
// the only failure it may raise, and only from a checked accessor.
#include <cstddef>
#include <cstdint>

#include "platform/run_time_error.h"
#include "protocol/received_play.h"
#include "protocol/received_records.h"
#include "protocol/received_session.h"
#include "protocol/sent.h"

namespace {

template <typename M>
void RoundTrip(const qv::Frame& f) {
  try {
    const M m = M::Decode(f);
    (void)m.Encode();
  } catch (const qv::RunTimeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::Frame f;
  for (long k = 0; k < qv::kFrameSize && static_cast<size_t>(k) < size; ++k) f[k] = data[k];
  using namespace qv::msg;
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
  return 0;
}
