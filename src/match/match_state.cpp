// The match state back to its start values, at start-up and at each login.
#include "match/match.h"

namespace qv {

void Match::initMatchData() {
  AutoSignLead = 0;
  // The tip list starts with one empty line rather than with no lines.
  MatchTipLines = QStringList(QString());
  AllMatchNum = 0;
  // Each record list is reset to one default entry at index 0 while its count is 0, so entries are
  // read from index 1 and a match index of 0 means not found.
  AllMatch.assign(1, MatchRec{});
  CurMatchNum = 0;
  CurMatch.assign(1, CurMatchRec{});
  CurMatchShowNum = 0;
  CurMatchShow.assign(1, CurMatchRec{});
  goods.Reset();
  getCmd75_3 = 0;
  MatchListReceived = false;
  MatchUrl.clear();
  MatchFileName.clear();
  MatchListShown = false;
  MatchConfigReady = false;
  Md5_Server.clear();
  MatchConfigLoading = false;
  MatchConfigParsed = false;
  RefreshStamp = 0;
  CaptionTick = 0;
  ServerTime = 0;
  ServerTimeTick = 0;
  ClockStepTick = 0;
  TimeReqTick = 0;
  SortHeadColor = 0xFFFE00;
  SortColor[0] = 0xE5FF;
  SortColor[1] = 0xFF03;
  SortColor[2] = 0xFFFE00;
  SortColor[3] = 0xFFFFFF;
  SortRowHeight = 28;
  SortColWidth[0] = 55;
  SortColWidth[1] = 160;
  SortColWidth[2] = 90;
  SortLeft = 25;
  SortTop = 68;
}

}  // namespace qv
