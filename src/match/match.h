#pragma once
// Matches: timed tournaments.
#include <cstdint>

#include "desk/context.h"
#include "match/goods.h"
#include "session/frame.h"
#include "session/session.h"

namespace qv {

class Match {
 public:
  struct Deps : Context {
    Session& session;
  };
  explicit Match(const Deps& d) : c(d) {}

  int16_t G_MatchType = 0;
  int32_t G_MatchID = 0;
  // The goods catalogue, the goods owned and the room maximum bets.
  GoodsData goods;
  void initMatchData();
  int16_t GetMatchType(int32_t id);
  void ShowMainFormByMatchType();
  void refreshLeftTime();
  void MsgDecode_47(Frame& frame);
  void MsgDecode_Match(Frame& frame);

 private:
  Deps c;
};

}  // namespace qv
