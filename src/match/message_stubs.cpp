// Stand-ins until the sign-up, start, run and news messages are built.
#include "match/match.h"

namespace qv {

void Match::OnSignUp72(const Frame&) {}
void Match::OnWithdraw73(const Frame&) {}
void Match::OnStartEnd75(const Frame&) {}
void Match::OnNextRun83(const Frame&) {}
void Match::On87(const Frame&) {}
void Match::On88(const Frame&) {}
void Match::On89(const Frame&) {}
void Match::On90(const Frame&) {}
void Match::On91(const Frame&) {}
void Match::On92(const Frame&) {}
void Match::On93(const Frame&) {}
void Match::OnPrizeNews95(const Frame&) {}

}  // namespace qv
