// Stand-ins until the match messages' decode and encode are built.
#include "protocol/match_frames.h"

namespace qv {

namespace {

Frame Empty() {
  Frame f;
  f.fill(0);
  return f;
}

}  // namespace

MatchRequestOut MatchRequestOut::Decode(const Frame&) { return {}; }
Frame MatchRequestOut::Encode() const { return Empty(); }
MatchSignUp72 MatchSignUp72::Decode(const Frame&) { return {}; }
Frame MatchSignUp72::Encode() const { return Empty(); }
MatchWithdraw73 MatchWithdraw73::Decode(const Frame&) { return {}; }
Frame MatchWithdraw73::Encode() const { return Empty(); }
MatchMine74 MatchMine74::Decode(const Frame&) { return {}; }
Frame MatchMine74::Encode() const { return Empty(); }
MatchState75 MatchState75::Decode(const Frame&) { return {}; }
Frame MatchState75::Encode() const { return Empty(); }
MatchPlace77 MatchPlace77::Decode(const Frame&) { return {}; }
Frame MatchPlace77::Encode() const { return Empty(); }
MatchSort79 MatchSort79::Decode(const Frame&) { return {}; }
Frame MatchSort79::Encode() const { return Empty(); }
MatchConfig80 MatchConfig80::Decode(const Frame&) { return {}; }
Frame MatchConfig80::Encode() const { return Empty(); }
MatchTime81 MatchTime81::Decode(const Frame&) { return {}; }
Frame MatchTime81::Encode() const { return Empty(); }
MatchList82 MatchList82::Decode(const Frame&) { return {}; }
Frame MatchList82::Encode() const { return Empty(); }
MatchNext83 MatchNext83::Decode(const Frame&) { return {}; }
Frame MatchNext83::Encode() const { return Empty(); }
MatchSigns87 MatchSigns87::Decode(const Frame&) { return {}; }
Frame MatchSigns87::Encode() const { return Empty(); }
MatchFactor88 MatchFactor88::Decode(const Frame&) { return {}; }
Frame MatchFactor88::Encode() const { return Empty(); }
MatchChampion89 MatchChampion89::Decode(const Frame&) { return {}; }
Frame MatchChampion89::Encode() const { return Empty(); }
MatchAutoSign90 MatchAutoSign90::Decode(const Frame&) { return {}; }
Frame MatchAutoSign90::Encode() const { return Empty(); }
MatchCoins91 MatchCoins91::Decode(const Frame&) { return {}; }
Frame MatchCoins91::Encode() const { return Empty(); }
MatchNews93 MatchNews93::Decode(const Frame&) { return {}; }
Frame MatchNews93::Encode() const { return Empty(); }
MatchTable47 MatchTable47::Decode(const Frame&) { return {}; }
Frame MatchTable47::Encode() const { return Empty(); }

}  // namespace qv
