// Stand-ins until the countdown step and the match room table are built.
#include "match/match.h"

namespace qv {

// No match is known until the configuration is downloaded.
int16_t Match::GetMatchType(int32_t) { return 1; }
void Match::ShowMainFormByMatchType() {}
void Match::refreshLeftTime() {}
void Match::MsgDecode_47(Frame&) {}

}  // namespace qv
