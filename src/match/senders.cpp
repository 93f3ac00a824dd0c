// The match requests: sign-up (72), ranking page (79) and server time (81).
// Each is a fresh frame carrying the current sequence bytes.
#include "match/match.h"
#include "platform/clock.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

void Queue(Session& session, int16_t id, int32_t cid) {
  Frame f = MatchRequestOut{id, cid}.Encode();
  f[260] = session.CurSeqNum[0];
  f[261] = session.CurSeqNum[1];
  session.PutSendBuffMatch(f);
}

}  // namespace

void Match::SendMatchSignUp(const CurMatchRec& rec) { Queue(c.session, CMD_MATCH_SIGNUP, rec.CId); }

void Match::RequestSortList(const CurMatchRec& rec) { Queue(c.session, CMD_MATCH_SORT, rec.CId); }

void Match::RequestMatchTime() {
  Queue(c.session, CMD_MATCH_TIME, 0);
  TimeReqTick = c.svc.clock->NowMs();
}

}  // namespace qv
