// The match requests: a fresh frame each, with the id, the match and the
// sequence bytes the client echoes.
#include <gtest/gtest.h>

#include "match/match_fixture.h"

namespace qv::test {
namespace {

// Drains the send queue; the first call in a test discards frames queued while the fixture was set
// up.
std::vector<Frame> Queued(Session& s) {
  std::vector<Frame> out;
  Frame f;
  while (s.TakeSendFrame(f)) out.push_back(f);
  return out;
}

TEST(MatchSenders, EachRequestCarriesItsIdMatchAndSequenceBytes) {
  MatchFixture t;
  Queued(t.s());
  t.s().CurSeqNum[0] = 0x12;
  t.s().CurSeqNum[1] = 0x34;
  CurMatchRec rec;
  rec.CId = 258;
  t.match.SendMatchSignUp(rec);
  rec.CId = 0x01020304;
  t.match.RequestSortList(rec);
  t.match.RequestMatchTime();
  const std::vector<Frame> sent = Queued(t.s());
  ASSERT_EQ(sent.size(), 3u);
  // Byte 3 carries each id (72, 79, 81); bytes 16 to 19 carry CId low byte first, so 258 gives 2,
  // 1, 0, 0 and the time request 0; bytes 260 and 261 echo the sequence bytes and the rest of the
  // first 272 stay 0.
  const int ids[] = {72, 79, 81};
  const std::array<uint8_t, 4> cids[] = {{2, 1, 0, 0}, {4, 3, 2, 1}, {0, 0, 0, 0}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(ids[k]);
    const Frame& f = sent[k];
    EXPECT_EQ(f[3], ids[k]);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(f[16 + b], cids[k][b]);
    EXPECT_EQ(f[260], 0x12);
    EXPECT_EQ(f[261], 0x34);
    int others = 0;
    for (long i = 0; i < 272; ++i)
      if (i != 3 && (i < 16 || i > 19) && i != 260 && i != 261 && f[i] != 0) ++others;
    EXPECT_EQ(others, 0);
  }
}

TEST(MatchSenders, TimeRequestIsStampedAndAnsweredByTheServerTime) {
  MatchFixture t;
  t.clock.Advance(5000);
  t.match.RequestMatchTime();
  // The request is stamped with the clock's 5000 ms, and a time reply arriving with the
  // configuration ready sets the stamp back to 0.
  EXPECT_EQ(t.match.TimeReqTick, t.clock.NowMs());
  t.match.MatchConfigReady = true;
  t.Dispatch(ServerFrame(CMD_MATCH_TIME));
  EXPECT_EQ(t.match.TimeReqTick, 0);
}

}  // namespace
}  // namespace qv::test
