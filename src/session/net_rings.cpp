// The receive ring fed by the socket, and the frame reader that cuts it.
#include "app/client.h"
#include "platform/socket.h"
#include "session/session.h"

namespace qv {

void Session::ResetNetBuff() {
  RecvRead = 0;
  RecvWrite = 0;
  SendRead = 0;
  SendWrite = 0;
}

void Session::Winsock1_DataArrival(int bytesTotal) {
  const QByteArray data = c.svc.socket->GetData();
  if (ProxyDone) {
    for (char ch : data) {
      RecvRing[RecvWrite] = static_cast<uint8_t>(ch);
      RecvWrite = (RecvWrite + 1) % kRingSize;
      if (RecvWrite == RecvRead) {
        RestoreLobby();
        c.End("receive ring overflow");
      }
    }
    RecvPending = true;
    RecvTick = 0;
    return;
  }
  for (char ch : data) {
    ProxyBuf[ProxyWritePos] = static_cast<uint8_t>(ch);
    ProxyWritePos = (ProxyWritePos + 1) % kProxyBufSize;
    if (ProxyWritePos == ProxyReadPos) {
      RestoreLobby();
      c.End("proxy buffer overflow");
    }
  }
  SocksReply();
}

void Session::Winsock1_Close() { c.svc.socket->Close(); }

void Session::ReadRecvBuff() {
  const int32_t r = RecvRead;
  for (long k = 0; k < kFrameSize; ++k) Msg[k] = RecvRing[(r + k) % kRingSize];
  Rinfo = DecodeHeader(Msg);
  RecvRead = (r + 16) % kRingSize;
  try {
    if (Rinfo.id == CMD_USER_NAME)
      OnUserNameFrame();
    else if (Rinfo.id == CMD_CHAT)
      OnChatFrame();
  } catch (const RunTimeError&) {
    // A failure gives up the rest of this message's own handling only.
  }
  RecvRead = (r + kFrameSize) % kRingSize;
}

// Filled in by the chat receipt.
void Session::OnChatFrame() {}

}  // namespace qv
