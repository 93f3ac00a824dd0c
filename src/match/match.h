#pragma once
// Matches: timed tournaments.
#include <cstdint>

#include "session/frame.h"

namespace qv {

class Client;

class Match {
 public:
  explicit Match(Client& c) : c(c) {}

  int16_t G_MatchType = 0;
  int32_t G_MatchID = 0;
  void initMatchData();
  int16_t GetMatchType(int32_t id);
  void ShowMainFormByMatchType();
  void refreshLeftTime();
  void MsgDecode_47(Frame& frame);
  void MsgDecode_Match(Frame& frame);

 private:
  Client& c;
};

}  // namespace qv
