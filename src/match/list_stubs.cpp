// Stand-ins until the match list, the detail and the current matches are built.
#include "match/match.h"

namespace qv {

void Match::splitMatchInfo() {}
bool Match::InitCurMatchShow(int16_t&) { return false; }
bool Match::GetMatchPrizeText(int32_t, int32_t, const QString&) { return false; }
void Match::ShowMatchDetail(int16_t) {}
void Match::RefreshMatchDetail(int32_t) {}
void Match::ImgMatch_MouseMove(int) {}
void Match::LblMathStart_Click(int) {}
void Match::ImgSign_Click() {}
void Match::ImgSign_MouseMove() {}
void Match::Pic_matchDetail_MouseDown(int, int, int) {}
void Match::Pic_matchDetail_MouseMove(int, int, int) {}
void Match::Pic_matchDetail_MouseUp(int, int, int) {}
void Match::ImgCloseList_Click(int) {}
void Match::ImgCloseList_MouseMove(int) {}
void Match::OnMyMatches74(const Frame&) {}

}  // namespace qv
