#pragma once
// Shop: the props plug-in bridge, cigarette bets and prizes, jade tasks.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "desk/context.h"
#include "game/user_detail.h"
#include "platform/checked.h"
#include "session/frame.h"
#include "session/session.h"

namespace qv {

class Shop {
 public:
  struct Deps : Context {
    Session& session;
  };
  explicit Shop(const Deps& d) : c(d) {}

  // Props plug-in: 0 not started, -1 shut out, 1 or 2 running. The plug-in is
  // optional and absent in this build, so it never starts.
  int16_t Prop_GameDllState = 0;
  bool Prop_CheckBuff = false;
  bool Prop_ScoreMsg = false;
  bool Prop_EndWait = false;
  int16_t Prop_EndState = 0;
  bool Prop_HuangZhuang = false;
  int16_t Prop_RoundInit = 0;
  // The plug-in's score of a hand, fetched once the settlement is in.
  bool Prop_ScoreReady = false;
  CheckedArray<double, 0, 3> Prop_ScoreNum;
  CheckedArray<QString, 0, 3> Prop_ScoreStr;
  QStringList Prop_ScoreLine;
  QString Prop_ScoreText;
  // Asks the plug-in for its end-of-hand score.
  void InitShowEnd();
  // Clears the last score and asks the plug-in for this hand's.
  void AskPropsScore();
  // Withdraws a seat's player from the plug-in's display.
  void ClearUser(int seat);
  // Reloads the plug-in's table from its file once the other seats are withdrawn.
  void Ainit(const QString& file);
  // Starts the plug-in; it is optional and absent here, so the state stays 0.
  void InitGameDll();
  bool HasPropObj() const { return false; }
  bool SetUserinfo(const UserDetail& d, const QString& account, uint8_t seatBit, int seat);
  // Hides the jade-task panel and clears its show state.
  void ResetJadeTask();
  // Resets the props display for a new hand.
  void ResetPropRound();
  // Tells the plug-in a key was pressed.
  void SetKeyDown(int key);
  // Tells the plug-in the state of its warehouse (2: closed by the table).
  void setbankstate(int state);
  // Switches a seat's player video of the plug-in on or off.
  void ShowQvVideo(int view, bool show, int mode);
  // The seat (relative + 1, 0 none) whose player video the plug-in shows.
  bool Prop_VideoFlag = false;
  int16_t Prop_VideoSeat = 0;
  // Brings the prop pictures above the walls.
  void RaisePropPictures();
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
  int64_t PrizeShowTime = 0;  // when the settlement began waiting to be shown
  bool JadeFlag = false, JadeNumPending = false;
  void InitPrizeChip();
  void InitJadeTask();
  void ShowPrizeNum();
  void EndJadeShow();
  void EndPrizeShow();
  // The start click: what is on show is finished, and the show's end is
  // armed; its last stage, 2 s on at the earliest, sends the ready message.
  void ShowJadeNum();
  void CheckShowEnd();
  int64_t JadeClickTime = 0;
  void ShowPrizeLabel();
  // The settlement window waits for the end of the prize show; the app points
  // this at it.
  std::function<void()> onPrizeShowEnd;
  // The props plug-in's steps of the main loop's tick; false ends the tick early.
  bool PropTickSteps() { return true; }

  // Cigarette bets: message 93 with a kind and two 32-bit numbers.
  void SendChipCmd(int kind, int32_t a, int32_t b);
  // Re-initialises the bet box and sends the bet when forced or changed.
  void InitChipBet(bool force);
  bool chipNeedUpdate = false;
  bool g_can_buy_flg = false;
  bool g_start_buy_flg = false;
  int32_t g_buy_smoke_num = 0;

 private:
  Deps c;
};

}  // namespace qv
