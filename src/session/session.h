#pragma once
// The session's state and procedures: frames, rings, the lobby helpers and the
// hand helpers. The Client owns one Session; the other subsystems reach it as
// c.session.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/checked.h"
#include "platform/lobby_link.h"
#include "session/frame.h"
#include "session/login_state.h"
#include "session/loop_state.h"
#include "session/seat_info.h"
#include "session/table_state.h"
#include "session/user_detail.h"

class QColor;
class QListWidget;

namespace qv {

class Client;
class PictureCtl;
class Timer;

constexpr int32_t kRingSize = 0x22000;  // 512 frames
// The receive ring doubles up to this size (4096 frames, about 1 MiB) before
// a burst counts as an overflow.
constexpr int32_t kRecvRingLimit = kRingSize * 8;
constexpr int kProxyBufSize = 1024;

class Session : public LoopState, public TableState, public LoginState {
 public:
  explicit Session(Client& c);
  ~Session();

  // ---- Start-up and shutdown ----
  void Form_Load();
  // The start-up sound: opens the device and loops the table music.
  void StartSound();
  void Form_Resize();
  void Form_Unload();
  void DrawSkin();

  // ---- Main loop and timers ----
  std::unique_ptr<Timer> TimerBong, TimerKeepAlive, TimerChat, Timer_ani, TimerShuffle, TimerProp;
  void TimerBong_Timer();
  void TimerKeepAlive_Timer();
  void TimerChat_Timer();
  void Timer_ani_Timer();
  void TimerShuffle_Timer();
  // The countdown steps of the tick, and the props plug-in's; the props steps
  // return false when they end the tick early.
  void TurnCountdownStep();
  void NextCountdownStep();
  // Starts the next-hand countdown with its own seconds.
  void StartNextCountdown(int16_t seconds);
  double TurnLastTime = 0;
  double NextLastTime = 0;
  int16_t NextCountDownNum = 0;
  // Queues message 7 with an operation code and marks the offer answered.
  void SendOperation(int16_t op);
  void SetNumberColour(const QColor& colour);
  bool PropTickSteps();
  WindowId LobbyHwnd = 0;
  // Sends a whole frame straight to the socket, past the ring.
  void SendFrameNow(const Frame& f);

  // ---- Dispatcher ----
  void ProcessRecvMsg(CmdInfo& info);
  void ResetTurnDisplay();

  // ---- Session messages ----
  void OnLoginReply(CmdInfo& info);
  void OnOtherExit(CmdInfo& info);
  void OnReconnectReply(CmdInfo& info);

  // ---- Lobby window link ----
  void PostToLobby(uint32_t msg);
  // Answers the lobby's messages; returns true for the four it handles.
  bool MainWndProc(const WindowMessage& m);

  // ---- Leaving, SOCKS5 and reconnect ----
  void LeaveTable();
  // The main loop's section flags and counters to False and 0.
  void StopLoopSections();
  double SecondsSinceMidnight() const;
  void ResetTable();
  void LoadReconnectWindow();

  // ---- Exit windows ----
  void frmExit_Load();
  void frmExit_OK();
  void frmExit_Cancel();
  void frmOtherExit_OK();
  void frmOtherExit_Cancel();
  // Minimises the main window and restores the lobby; ends when it is gone.
  void BackToTheLobby();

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

  // ---- Watched table seating ----
  CheckedArray<Frame, 0, 3> Pm2;
  void LoadTableUsers();

  // ---- Server messages whose handling lives in the table-play code ----
  void OnUserName(CmdInfo& info);
  void OnNewHand(CmdInfo& info);
  void OnOffer(CmdInfo& info);
  void OnOperate(CmdInfo& info);
  void OnSettle(CmdInfo& info);
  void OnAnimation(CmdInfo& info);
  void OnSortHand(CmdInfo& info);
  void OnTeskCard(CmdInfo& info);
  void OnContinue(CmdInfo& info);
  void OnContinueQuestion(CmdInfo& info);
  void OnHandStart(CmdInfo& info);
  void OnPlayersLeft(CmdInfo& info);
  void OnGoldShortage(CmdInfo& info);
  // Empties another seat (1..3) whose player left: its display and record.
  void EmptyOtherSeat(long j);
  // The session-end window with a text, topmost and centred over the main window.
  void ShowOtherExit(const QString& text);
  // The time of day as the departure lines write it: "9:5:7".
  QString DepartureTime() const;
  // A watched table lost a player: the message, then the end.
  [[noreturn]] void EndWatching();
  // Places the wealth picture and its value for the text the value holds.
  void PlaceWealthIndicator();
  void OnResult(CmdInfo& info);
  // The fourth message 9 of a hand: its housekeeping, and a drawn hand shown at once.
  void SettleHousekeeping();
  void ShowDrawnHand();
  // The prompts after a settled hand; frees the continue button.
  void ShowContinuePrompts();
  void OnUserInfo(CmdInfo& info);
  void OnUserLeave(CmdInfo& info);
  void OnReady(CmdInfo& info);
  void OnWall(CmdInfo& info);
  void OnDealer(CmdInfo& info);
  // The ready marks of the three other seats are up after a hand: clear the
  // table for the next one.
  void ClearTableWhenAllReady();
  // Message 20's parts: another seat's record, the own seat's, the seat draw.
  void ShowSeatRecord(long k);
  void OwnSeatRecord();
  void CompleteSeatDraw();

  // ---- Seat and user records ----
  CheckedArray<UserDetail, 0, 3> Detail;

  // ---- Frames and sending ----
  CheckedArray<uint8_t, 0, 1> CurSeqNum;
  QString SendChatText;
  uint8_t OpToken = 0;
  bool TeskDeclared = false;
  bool TeskDeclSent = false;
  int16_t TeskInOpNum = 0;
  bool TeskPhase = false;
  void SendCommand(CmdInfo& info);
  void PutSendBuff(Frame& frame);
  // Takes CurSeqNum from a received frame unless its id keeps the old one.
  void TakeSeqNum(const Frame& frame);

  // ---- Receive and send rings ----
  CheckedVector<uint8_t> RecvRing{kRingSize};  // grows up to kRecvRingLimit
  int32_t RecvRead = 0;
  int32_t RecvWrite = 0;
  CheckedVector<uint8_t> SendRing{kRingSize};  // grows when full, so nothing queued is lost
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
  void Winsock1_DataArrival(int bytesTotal);
  void Winsock1_Close();
  void ReadRecvBuff();
  int32_t RecvWaiting() const;
  // Appends received bytes to the receive ring (the game phase's arrival).
  void StoreReceived(const QByteArray& data);
  // Drops the start of a frame that a lost connection left behind.
  void DropPartialFrame();
  int32_t SendWaiting() const;
  // Takes the next queued frame off the send ring (the pump's read).
  bool TakeSendFrame(Frame& out);

  // ---- Lobby window and general helpers ----
  QString LobbyCaption;
  void RestoreLobby();
  void MinimizeLobby();
  void SleepSec(double seconds);
  void WaitSec(double seconds);

  // ---- Tile and seat helpers over the table's records ----
  CheckedArray<SeatInfo, 0, 3> custom;
  CheckedArray<int16_t, 0, 3> firstFourNum;
  CheckedArray<int32_t, 0, 3> SeatBeishu;
  int16_t TurnTileState = 0;
  void SortHandCard(int seat, int count, int mode);
  bool IsOwnHandImage(int16_t imageIndex);
  int16_t FindOwnHandImage(int16_t imageIndex);
  void SetTilePicture(int16_t imageIndex, int16_t picture);
  int32_t GetTableBeishu() const;

  // Handlers the frame reader calls for the two messages it handles itself.
  // Filled in by the player-name and chat receipt code.
  void OnUserNameFrame();
  void OnChatFrame();

 private:
  void ShowCountdown(int16_t seconds);
  void AutoDiscard();
  int32_t ProxyBytesWaiting() const;
  uint8_t ProxyByte(int k) const;
  // The connect reply's length by its address type, and whether it is all in.
  int32_t ConnectReplyLength() const;
  bool ConnectReplyWhole() const;
  void SocksConnected();
  void SocksRefused(const QString& text);
  void LoginStep();
  void SendStep();
  void ReceiveStep();
  void BlinkStep();
  void WatchStep();
  void EmoticonStep();
  void VipBadgeStep();
  // Stores the command line's fields; returns the credential for the login frame.
  QString TakeCommandLine(const QString& line);
  void AppendToSendRing(const Frame& frame);
  void GrowSendRing();
  void GrowRecvRing();
  Client& c;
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
