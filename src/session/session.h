#pragma once
// Subsystem 1's state and procedures: frames, rings, the lobby helpers and the
// hand helpers. The Client owns one Session; the other subsystems reach it as
// c.session.
#include <QString>
#include <cstdint>

#include "platform/checked.h"
#include "session/frame.h"
#include "session/seat_info.h"

class QListWidget;

namespace qv {

class Client;
class PictureCtl;

constexpr int32_t kRingSize = 0x22000;  // 512 frames
constexpr int kProxyBufSize = 1024;

class Session {
 public:
  explicit Session(Client& c);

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
  CheckedVector<uint8_t> RecvRing{kRingSize};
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
  int32_t ProxyBufWrite = 0;
  int32_t ProxyBufRead = 0;
  uint8_t SocksStep = 0;

  void ResetNetBuff();
  void Winsock1_DataArrival(int bytesTotal);
  void Winsock1_Close();
  void ReadRecvBuff();
  int32_t RecvWaiting() const { return (RecvWrite - RecvRead + kRingSize) % kRingSize; }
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
  // The SOCKS5 reply parser; called after every arrival during the handshake.
  void SocksReply();

 private:
  void AppendToSendRing(const Frame& frame);
  void GrowSendRing();
  Client& c;
};

// Appends text to a list as wrapped lines of about width character widths.
void AddWrapText(QListWidget* list, const QString& text, int width);
// True when the first character is single-byte in GBK.
bool IsSingleByteChar(const QString& text);
// Right-aligns text to n characters with leading blanks.
QString FillSpace(const QString& text, int n);
// The target shows the source's picture and comes to the front.
void CopyPicture(PictureCtl& source, PictureCtl& target);

}  // namespace qv
