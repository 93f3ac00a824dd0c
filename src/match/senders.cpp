// The match requests: sign-up (72), ranking page (79) and server time (81).
// Each is a fresh frame; the queue adds the current sequence bytes.
#include "match/match.h"
#include "platform/clock.h"
#include "protocol/match_frames.h"

namespace qv {

namespace {

void Queue(Session& session, int16_t id, int32_t cid) {
  session.PutSendBuffMatch(MatchRequestOut{id, cid}.Encode());
}

}  // namespace

void Match::SendMatchSignUp(const CurMatchRec& rec) { Queue(c.session, CMD_MATCH_SIGNUP, rec.CId); }

void Match::RequestSortList(const CurMatchRec& rec) { Queue(c.session, CMD_MATCH_SORT, rec.CId); }

void Match::RequestMatchTime() {
  Queue(c.session, CMD_MATCH_TIME, 0);
  TimeReqTick = c.svc.clock->NowMs();
}

}  // namespace qv
