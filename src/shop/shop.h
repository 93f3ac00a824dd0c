#pragma once
// Subsystem 8: the props plug-in bridge, cigarette bets and prizes, jade tasks.
#include <cstdint>

#include "session/frame.h"

namespace qv {

class Client;

class Shop {
 public:
  explicit Shop(Client& c) : c(c) {}

  // Props plug-in: 0 not started, -1 shut out, 1 or 2 running. The plug-in is
  // optional and absent in this build, so it never starts.
  int16_t Prop_GameDllState = 0;
  bool Prop_CheckBuff = false;
  bool Prop_ScoreMsg = false;
  void rec_state(int kind, bool on);
  void FixBuffPos();
  void Rec_MSG(Frame& frame);
  void ExitProp(int mode);
  void UpdataMyProp(bool on);
  // Hides the jade-exchange catalogue window.
  void HideExchange();

  // Prize and jade shows and their per-tick steps.
  bool MyPrizeShowOn = false, JadeShowOn = false, PrizeShowEndOn = false, JadeClickOn = false,
       PoolRollOn = false;
  void InitPrizeChip();
  void InitJadeTask();
  void ShowPrizeNum();
  void EndJadeShow();
  void EndPrizeShow();
  void CheckShowEnd();
  void ShowPrizeLabel();

  bool g_can_buy_flg = false;
  bool g_start_buy_flg = false;
  int32_t g_buy_smoke_num = 0;

 private:
  Client& c;
};

}  // namespace qv
