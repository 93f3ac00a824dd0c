// The 50 ms main loop and the small timers of the main window.
#include <QLabel>
#include <memory>
#include <string>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/lobby_link.h"
#include "platform/lobby_messages.h"
#include "platform/runtime.h"
#include "platform/socket.h"
#include "session/session.h"

namespace qv {

void Session::TimerBong_Timer() {
  // The timer is off while the tick runs and on again at its end, so a step that waits and lets
  // other events run cannot start a second tick inside this one.
  TimerBong->SetEnabled(false);
  // Each section counts ticks of its own; a section acts when its count reaches its period, then
  // resets it.
  ++SendTick;
  ++RecvTick;
  ++LoginTick;
  ++c.game.BlinkTick;
  ++WatchTick;
  ++c.game.BubbleTick;

  if (hooks.beforeTick) hooks.beforeTick();
  ++c.game.DBQS_Num;
  if (hooks.prizeLabelStep) hooks.prizeLabelStep();

  // Login and queued sends go out before this tick's received frame is dispatched, and the
  // countdowns stand still while a pause is held.
  LoginStep();
  // Nothing queued goes out while the session's end pauses the client.
  if (!Paused()) SendStep();
  ReceiveStep();
  TakeHeldBytes();
  BlinkStep();
  if (hooks.countdownSteps && !Paused()) hooks.countdownSteps();
  WatchStep();

  if (c.game.BubbleOn && c.game.BubbleTick >= 40) {
    c.mainForm->Speak[c.game.BubbleSeat]->hide();
    c.mainForm->Words->hide();
    c.game.BubbleTick = 0;
  }
  if (c.game.BubbleTick >= 40) c.game.BubbleTick = 0;

  if (!hooks.propTickSteps || hooks.propTickSteps()) {
    EmoticonStep();
    VipBadgeStep();
  }
  TimerBong->SetEnabled(true);
}

void Session::LoginStep() {
  // Every fourth tick, once no received bytes wait, the login frame goes out with the latest
  // sequence and the connection watch starts; while not connected it stays pending and is tried
  // again four ticks later.
  if (LoginPending && LoginTick >= 4 && RecvWaiting() == 0) {
    PostToLobby(kLobbyLoginPending);
    if (c.svc.socket->State() == sckConnected) {
      loginSent = true;
      LoginBuff[260] = CurSeqNum[0];
      LoginBuff[261] = CurSeqNum[1];
      SendFrameNow(LoginBuff);
      WatchConn = true;
      WatchTick = 0;
      LoginPending = false;
      LoginTick = 0;
    }
    if (hooks.connectionState) hooks.connectionState(true);
  }
  if (LoginTick >= 4) LoginTick = 0;
}

// At most one queued frame leaves per tick.
void Session::SendStep() {
  if (SendPending && SendTick >= 1) {
    Frame f;
    if (SendWaiting() >= kFrameSize && c.svc.socket->State() == sckConnected && TakeSendFrame(f)) {
      const int value0 = static_cast<uint16_t>(f[8] << 8 | f[9]);
      // A prop frame of either held kind is kept in its buffer instead of sent, once per hold
      // flag; the second kind only between games.
      if (f[3] == CMD_PROP && HoldSmoke && value0 / 8 == 0x81) {
        HoldSmoke = false;
        HoldSmokeBuff = f;
      } else if (f[3] == CMD_PROP && !c.game.isGaming && HoldSmoke2 && value0 / 8 == 0x182) {
        HoldSmoke2 = false;
        HoldSmokeBuff2 = f;
      } else {
        SendFrameNow(f);
      }
      SendTick = 0;
    } else {
      // With too few bytes queued or no connection, sending stops until the next append sets
      // SendPending again; the frames stay in the ring.
      SendPending = false;
      SendTick = 0;
    }
  }
  if (SendTick >= 1) SendTick = 0;
}

void Session::HoldReceive(int ms, std::function<void()> then) {
  // A negative time counts as 0, and the step keeps the round it was made in.
  HeldStep step{ms < 0 ? 0 : ms, RoundGen, std::move(then), nullptr};
  // Holds made by a running held step wait in chained_ so they run straight after it.
  if (runningHold_) {
    chained_.push_back(std::move(step));
    return;
  }
  // The clock starts only for a new front hold; a later one starts when all before it are done.
  if (Holds.empty()) HoldReceiveUntil = c.svc.clock->NowMs() + step.ms;
  Holds.push_back(std::move(step));
}

void Session::PauseAll(int ms, std::function<void()> then) {
  HoldReceive(ms, std::move(then));
  // The wait scope lives as long as the held step, so input stays deferred until the step runs or
  // is dropped.
  HeldStep& made = runningHold_ ? chained_.back() : Holds.back();
  // Input that comes meanwhile runs once the step is done (or dropped).
  made.pause = std::make_shared<Runtime::WaitScope>(c.rt);
}

// Both queues are checked, since a pause on a chained step counts too.
bool Session::Paused() const {
  for (const std::deque<HeldStep>* q : {&Holds, &chained_})
    for (const HeldStep& h : *q)
      if (h.pause) return true;
  return false;
}

// A new round drops every hold, chained step and held leave; a step still carrying an older round
// is skipped.
void Session::EndRound() {
  ++RoundGen;
  Holds.clear();
  chained_.clear();
  HoldReceiveUntil = 0;
  HeldLeaves.clear();
  framesPassedLeave_ = false;
}

void Session::RunHeldStep(const std::function<void()>& step) {
  // A held step is the rest of a frame's handler: it ends as the dispatch would.
  try {
    // A held step fails as a dispatch does: the lobby is restored and the client ended with an
    // error status.
    step();
  } catch (const RunTimeError& e) {
    RestoreLobby();
    c.rt.End(std::string("dispatch error: ") + e.what(), EndStatus::Error);
  }
  if (hooks.afterHeldStep) hooks.afterHeldStep();
}

bool Session::RunDueHolds() {
  while (!Holds.empty()) {
    // True while the front hold's time runs, which keeps ReceiveStep from reading a new frame.
    if (c.svc.clock->NowMs() < HoldReceiveUntil) return true;
    HeldStep step = std::move(Holds.front());
    Holds.pop_front();
    // A step from an older round, or one with nothing to run, is dropped without running.
    if (step.round == RoundGen && step.then) {
      // Cleared even when the step ends the program, which unwinds through here.
      struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
      };
      {
        const Running running(runningHold_);
        RunHeldStep(step.then);
      }
      // What the step held comes before the holds made by others meanwhile.
      for (auto it = chained_.rbegin(); it != chained_.rend(); ++it)
        if (it->round == RoundGen) Holds.push_front(std::move(*it));
      // Pushing in reverse keeps their order: a step that held B then C leaves the queue as B, C,
      // then the older holds; chained steps from another round are dropped.
      chained_.clear();
    }
    // Each hold's time counts from when the one before it finished.
    if (!Holds.empty()) HoldReceiveUntil = c.svc.clock->NowMs() + Holds.front().ms;
  }
  return false;
}

void Session::DispatchHeldLeave() {
  // The held leave becomes the current frame, so its handler sees it as if just read.
  Msg = HeldLeaves.front();
  HeldLeaves.pop_front();
  Rinfo = DecodeHeader(Msg);
  // Frames read after the leave went first: the sequence echoed stays theirs.
  const bool overtaken = framesPassedLeave_;
  const uint8_t seq0 = CurSeqNum[0], seq1 = CurSeqNum[1];
  if (hooks.dispatch) hooks.dispatch(Rinfo);
  // When other frames were dispatched after this leave was read, their sequence bytes are put back
  // so replies keep echoing the newest.
  if (overtaken) {
    CurSeqNum[0] = seq0;
    CurSeqNum[1] = seq1;
  }
  if (HeldLeaves.empty()) framesPassedLeave_ = false;
}

void Session::DispatchHeldLeavesBefore() {
  if (HeldLeaves.empty()) return;
  // The frame just read is saved around the held leaves and put back, so it is dispatched
  // unchanged after them.
  const Frame read = Msg;
  const CmdInfo info = Rinfo;
  while (!HeldLeaves.empty()) DispatchHeldLeave();
  Msg = read;
  Rinfo = info;
}

void Session::ReceiveStep() {
  if (RunDueHolds()) return;
  // A read happens when RecvTick reaches 2; with more waiting it is set to 1, so the next tick
  // reads again. Three frames waiting are read on three ticks in a row, then the period goes back
  // to two ticks.
  if (RecvPending && RecvTick >= 2) {
    if (!HoldLeave && !HeldLeaves.empty()) {
      // The settlement is shown: a leave that waited for it goes before the
      // frames that came after it.
      DispatchHeldLeave();
    } else if (RecvWaiting() >= kFrameSize) {
      ReadRecvBuff();
      // While the settlement holds leaves, a leave frame is stored; another player's leave also
      // starts the keep-alive timer.
      if (HoldLeave && Rinfo.id == CMD_USER_LEAVE) {
        HeldLeaves.push_back(Msg);
        if (Rinfo.seat != c.game.custom[0].seat && !TimerKeepAlive->Enabled())
          TimerKeepAlive->SetEnabled(true);
      } else {
        // A seating that comes after a leave must not be undone by it: the
        // leaves go first, in the order the server sent them.
        if (Rinfo.id == CMD_USER_NAME || Rinfo.id == CMD_USER_INFO) DispatchHeldLeavesBefore();
        if (!HeldLeaves.empty()) framesPassedLeave_ = true;
        if (hooks.dispatch) hooks.dispatch(Rinfo);
      }
    }
    const bool more = RecvWaiting() >= kFrameSize || (!HoldLeave && !HeldLeaves.empty());
    RecvTick = more ? 1 : 0;
  }
  if (RecvTick >= 2) RecvTick = 0;
}

void Session::BlinkStep() {
  MainForm& f = *c.mainForm;
  // Every eighth tick the marked tile's visibility flips while blinkCount lasts and the tile
  // blinked before is shown again; once the count is spent the marked tile stays shown.
  if (c.game.BlinkOn && c.game.BlinkTick >= 8) {
    if (c.game.blinkCount > 0) {
      --c.game.blinkCount;
      if (c.game.blinkCardInd > -1)
        f.MJ_Image[c.game.blinkCardInd]->setVisible(f.MJ_Image[c.game.blinkCardInd]->isHidden());
      if (c.game.lastBlinkInd > -1 && c.game.lastBlinkInd != c.game.blinkCardInd)
        f.MJ_Image[c.game.lastBlinkInd]->show();
      c.game.lastBlinkInd = c.game.blinkCardInd;
    } else if (c.game.blinkCardInd > -1) {
      f.MJ_Image[c.game.blinkCardInd]->show();
    }
    int entry = 2;
    // The chat button alternates pictures 3 and 2 while ChatBlink counts down; the step after it
    // has reached 0 shows picture 2.
    if (c.game.ChatBlink > 0) {
      --c.game.ChatBlink;
      entry = c.game.ChatBlink % 2 == 0 ? 3 : 2;
    }
    c.media.SetPictureFromRes(c.media.AnNiuPic[entry], QStringLiteral("GIF"), *f.AnNiu[1]);
    c.game.BlinkTick = 0;
  }
  if (c.game.BlinkTick >= 8) c.game.BlinkTick = 0;
}

void Session::WatchStep() {
  // Checked every tick while the watch is on; a missing lobby window ends the client, and without
  // reconnect rights the check repeats on each tick.
  if (WatchConn && WatchTick >= 1) {
    if (c.svc.socket->State() != sckConnected) {
      if (hooks.connectionState) hooks.connectionState(false);
      LobbyHwnd = c.svc.lobby->FindWindow(LobbyCaption);
      if (!LobbyHwnd) c.rt.End("connection lost and no lobby window");
      if (c.game.g_bCanRecon) {
        c.game.TableEnabled = false;
        WatchConn = false;
        WatchTick = 0;
        LoadReconnectWindow();
      }
    }
    WatchTick = 0;
  }
  if (WatchTick >= 1) WatchTick = 0;
}

void Session::EmoticonStep() {
  // Emoticons are cleared 60 ticks after DBQS_Num was last reset, and the counter wraps at 60
  // whether or not any are shown.
  if (c.game.DBQS_flag && c.game.DBQS_Num >= 60) {
    for (long seat = 0; seat <= 3; ++seat) c.mainForm->ucAni_BBQS[seat]->SetPicture(QPixmap());
    if (hooks.emoticonsCleared) hooks.emoticonsCleared();
    c.game.DBQS_flag = false;
    c.game.DBQS_Num = 0;
  }
  if (c.game.DBQS_Num >= 60) c.game.DBQS_Num = 0;
}

void Session::VipBadgeStep() {
  if (!c.game.VipAniOn) return;
  for (long i = 0; i <= 3; ++i) {
    PictureCtl* badge = c.mainForm->img_vip[i];
    if (badge->isHidden()) continue;
    ++c.game.VipAniCount[i];
    // Every tenth tick a shown badge moves to its next frame; the picture id is 906 + 4*level +
    // frame, so level 2 on frame 3 gives 917, and a level outside 1 to 6 hides the badge.
    if (c.game.VipAniCount[i] < 10) continue;
    c.game.VipAniFrame[i] = static_cast<int16_t>(((c.game.VipAniFrame[i] + 1) % 4) + 1);
    const int level = c.game.Detail[i].vip;
    if (level >= 1 && level <= 6) {
      c.media.SetPictureFromRes(906 + 4 * level + c.game.VipAniFrame[i], QStringLiteral("GIF"),
                                *badge);
      badge->raise();
    } else {
      badge->hide();
    }
    c.game.VipAniCount[i] = 0;
  }
}

void Session::SendFrameNow(const Frame& f) {
  QByteArray bytes(kFrameSize, '\0');
  for (long k = 0; k < kFrameSize; ++k) bytes[static_cast<qsizetype>(k)] = static_cast<char>(f[k]);
  c.svc.socket->SendData(bytes);
}

void Session::TimerKeepAlive_Timer() {
  // No keep-alive goes out while a pause is held.
  if (Paused()) return;
  CmdInfo info;
  info.id = CMD_KEEPALIVE;
  info.seat = c.game.custom[0].seat;
  SendCommand(info);
}

void Session::TimerChat_Timer() {
  // One-shot: chat is allowed again once the interval has passed.
  TimerChat->SetEnabled(false);
  c.game.ChatAllowed = true;
}

void Session::Timer_ani_Timer() { c.media.AniObj().Render(); }

void Session::TimerShuffle_Timer() {
  // Shows the current shuffle text, then moves on, cycling phases 0 to 3.
  c.mainForm->LblShuffle->setText(c.game.ShuffleText[c.game.ShufflePhase]);
  ++c.game.ShufflePhase;
  if (c.game.ShufflePhase > 3) c.game.ShufflePhase = 0;
}

}  // namespace qv
