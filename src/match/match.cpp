#include "match/match.h"

namespace qv {

// Filled in by the match code.
void Match::initMatchData() {}
// No match is known until the configuration is downloaded.
int16_t Match::GetMatchType(int32_t) { return 1; }
void Match::ShowMainFormByMatchType() {}
void Match::refreshLeftTime() {}
void Match::MsgDecode_47(Frame&) {}
void Match::MsgDecode_Match(Frame&) {}

}  // namespace qv
