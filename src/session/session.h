#pragma once
// The session: the connection (direct or through SOCKS5), the frame rings, the
// main loop, the login and the lobby window. The parts above are given it in
// their Deps; the game's state is theirs, in GameState.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "desk/context.h"
#include "platform/checked.h"
#include "platform/lobby_link.h"
#include "session/frame.h"
#include "session/login_state.h"
#include "session/loop_state.h"

class QColor;
class QListWidget;

namespace qv {

class PictureCtl;
class ReconnectWindow;
class Timer;

constexpr int32_t kRingSize = 0x22000;  // 512 frames
// The receive ring doubles up to this size (4096 frames, about 1 MiB) before
// a burst counts as an overflow.
constexpr int32_t kRecvRingLimit = kRingSize * 8;
constexpr int kProxyBufSize = 1024;

class Session : public LoopState, public LoginState {
 public:
  struct Deps : Context {};
  explicit Session(const Deps& d);
  ~Session();

  // The start-up sound: opens the device and loops the table music.
  void StartSound();
  // Stores the command line's fields; returns the credential for the login frame.
  QString TakeCommandLine(const QString& line);
  void DrawSkin();

  // ---- Main loop and timers ----
  std::unique_ptr<Timer> TimerBong, TimerKeepAlive, TimerChat, Timer_ani, TimerShuffle, TimerProp;
  void TimerBong_Timer();
  void TimerKeepAlive_Timer();
  void TimerChat_Timer();
  void Timer_ani_Timer();
  void TimerShuffle_Timer();
  // What the parts above the session add to it; the app fills these in.
  struct Hooks {
    // Handles a frame read off the receive ring.
    std::function<void(CmdInfo&)> dispatch;
    // Steps of the tick: first the match clock and the prize shows, the prize
    // pool label after them, the countdowns after the blink step, and the
    // props plug-in's steps, which return false to end the tick early.
    std::function<void()> beforeTick, prizeLabelStep, countdownSteps;
    std::function<bool()> propTickSteps;
    std::function<void()> propTimer;  // TimerProp's tick
    // The connection came up (the login frame went out) or was lost.
    std::function<void(bool up)> connectionState;
    // A chat frame (19) is in Msg and Rinfo: its reactions and lines.
    std::function<void()> chatFrame;
    // The emoticon boxes were emptied; the chat's animations go with them.
    std::function<void()> emoticonsCleared;
    // A held step ran: what follows a dispatch follows it too.
    std::function<void()> afterHeldStep;
  } hooks;
  WindowId LobbyHwnd = 0;
  // Sends a whole frame straight to the socket, past the ring.
  void SendFrameNow(const Frame& f);

  // ---- Lobby window link ----
  void PostToLobby(uint32_t msg);

  // The main loop's section flags and counters to False and 0.
  void StopLoopSections();
  double SecondsSinceMidnight() const;
  void LoadReconnectWindow();
  // The reconnect window: loaded on first use, unloaded (its timers stopped)
  // once reconnected or left.
  ReconnectWindow& frmReconnect();
  bool ReconnectLoaded() const { return reconnect_ != nullptr; }
  void UnloadReconnect();

  // ---- Connecting to the game server ----
  // By the command line's proxy kind: directly (0), through the SOCKS5 proxy
  // (5), or not at all (any other kind). readyDirect runs before a direct
  // connection only, for what each caller readies its own way.
  void ConnectToServer(const std::function<void()>& readyDirect = {});

  // ---- SOCKS5 ----
  int32_t ProxyWritePos = 0;
  int32_t ProxyReadPos = 0;
  void ConnectViaProxy();
  void SocksSend();
  void SocksReply();
  void ResetProxyBuffer();
  // How long the proxy's TCP connection may take before the attempt fails.
  int ProxyConnectTimeoutMs = 10000;
  // How long the proxy may take to answer each request before it counts as a refusal.
  int SocksReplyTimeoutMs = 10000;
  std::unique_ptr<Timer> TimerSocks;
  void TimerSocks_Timer();

  // ---- Reconnect ----
  uint32_t ReconId = 0;
  void ReconnectServer(Frame& buffer);

  // ---- Frames and sending ----
  CheckedArray<uint8_t, 0, 1> CurSeqNum;
  void SendCommand(CmdInfo& info);
  void PutSendBuff(Frame& frame);
  // Queues a frame exactly as built: 0 in the sequence bytes, as the match
  // and goods frames go.
  void PutSendBuffMatch(const Frame& frame);
  // Takes CurSeqNum from a received frame unless its id keeps the old one.
  void TakeSeqNum(const Frame& frame);

  // ---- Receive and send rings ----
  CheckedBytes RecvRing{kRingSize};  // grows up to kRecvRingLimit
  int32_t RecvRead = 0;
  int32_t RecvWrite = 0;
  CheckedBytes SendRing{kRingSize};  // grows when full, so nothing queued is lost
  int32_t SendRead = 0;
  int32_t SendWrite = 0;
  bool RecvPending = false;
  int RecvTick = 0;
  bool SendPending = false;
  int SendTick = 0;
  Frame Msg;
  CmdInfo Rinfo;
  bool ProxyDone = true;
  CheckedArray<uint8_t, 0, kProxyBufSize - 1> ProxyBuf;
  uint8_t SocksStep = 0;

  void ResetNetBuff();
  // Holds the dispatch of received frames for ms; then runs then. A hold made
  // while others wait runs after them; one made by a held step runs next.
  void HoldReceive(int ms, std::function<void()> then);
  // As HoldReceive, and until then has run the countdowns stand still and
  // input waits, as in a wait that blocks the whole program.
  void PauseAll(int ms, std::function<void()> then);
  // True while such a pause waits.
  bool Paused() const;
  // True while a hold waits or its step runs.
  bool Holding() const { return !Holds.empty() || runningHold_; }
  // The table is left or reset: a new round starts, and every step and leave
  // frame still waiting for the old one is dropped.
  void EndRound();
  void Winsock1_DataArrival(int bytesTotal);
  void Winsock1_Close();
  void ReadRecvBuff();
  int32_t RecvWaiting() const;
  // Appends received bytes to the receive ring (the game phase's arrival).
  void StoreReceived(const QByteArray& data);
  // Takes bytes a full ring left in the socket, as far as the ring has room.
  void TakeHeldBytes();
  // How many more bytes the receive ring can take at its largest.
  int32_t RecvRoom() const;
  // Drops the start of a frame that a lost connection left behind.
  void DropPartialFrame();
  int32_t SendWaiting() const;
  // Takes the next queued frame off the send ring (the pump's read).
  bool TakeSendFrame(Frame& out);

  // ---- Lobby window and general helpers ----
  QString LobbyCaption;
  void RestoreLobby();
  void MinimizeLobby();
  void WaitSec(double seconds);

  // The frame reader's own handling of the names (3) and chat (19) frames.
  void OnUserNameFrame();
  void OnChatFrame();

 private:
  int32_t ProxyBytesWaiting() const;
  uint8_t ProxyByte(int k) const;
  // The connect reply's length by its address type, and whether it is all in.
  int32_t ConnectReplyLength() const;
  bool ConnectReplyWhole() const;
  void SocksConnected();
  void SocksRefused(const QString& text);
  // Reports a failed proxy connection (no box during the automatic
  // reconnect) and closes the socket.
  void ProxyFailed(const QString& text);
  void LoginStep();
  void SendStep();
  void ReceiveStep();
  // Runs the holds that are due; true while one still waits.
  bool RunDueHolds();
  void RunHeldStep(const std::function<void()>& step);
  // Dispatches a leave frame that waited for the settlement.
  void DispatchHeldLeave();
  // Dispatches every waiting leave frame ahead of the frame just read.
  void DispatchHeldLeavesBefore();
  void BlinkStep();
  void WatchStep();
  void EmoticonStep();
  void VipBadgeStep();
  void AppendToSendRing(const Frame& frame);
  void GrowSendRing();
  void GrowRecvRing();
  void AppendReceived(const QByteArray& data);
  Deps c;
  std::unique_ptr<ReconnectWindow> reconnect_;
  bool runningHold_ = false;
  std::deque<HeldStep> chained_;    // holds made by the step running now
  bool framesPassedLeave_ = false;  // a frame read after a held leave was dispatched
};

// Appends text to a list as wrapped lines of about width character widths.
void AddWrapText(QListWidget* list, const QString& text, int width);
// True when the first character is single-byte in GBK.
bool IsSingleByteChar(const QString& text);
// Right-aligns text to n characters with leading blanks.
QString FillSpace(const QString& text, int n);
// A number as the program writes it in texts: no decimal point without a fraction.
QString NumText(double v);
// The target shows the source's picture and comes to the front.
void CopyPicture(PictureCtl& source, PictureCtl& target);

}  // namespace qv
