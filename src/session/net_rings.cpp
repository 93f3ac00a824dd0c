// The receive ring fed by the socket, and the frame reader that cuts it.
#include <algorithm>

#include "game/tiles.h"
#include "platform/run_time_error.h"
#include "platform/socket.h"
#include "session/session.h"

namespace qv {

void Session::ResetNetBuff() {
  RecvRead = 0;
  RecvWrite = 0;
  SendRead = 0;
  SendWrite = 0;
}

int32_t Session::RecvWaiting() const {
  const auto size = static_cast<int32_t>(RecvRing.size());
  return (RecvWrite - RecvRead + size) % size;
}

void Session::GrowRecvRing() {
  // The read index stays where it is, so a frame being read or put back keeps
  // its place; the sizes are whole frames, so a frame still never wraps.
  const auto size = static_cast<int32_t>(RecvRing.size());
  const int32_t waiting = RecvWaiting();
  CheckedBytes bigger(static_cast<std::size_t>(size) * 2);
  for (int32_t k = 0; k < waiting; ++k) bigger[RecvRead + k] = RecvRing[(RecvRead + k) % size];
  RecvRing = std::move(bigger);
  RecvWrite = RecvRead + waiting;
}

int32_t Session::RecvRoom() const {
  // One byte stays free in the largest ring: a full ring would look empty.
  return kRecvRingLimit - 1 - RecvWaiting();
}

void Session::AppendReceived(const QByteArray& data) {
  // A burst faster than the main loop reads grows the ring; callers take no
  // more than RecvRoom() off the socket, so the write index never meets the
  // read index.
  while (RecvWaiting() + data.size() >= static_cast<qsizetype>(RecvRing.size()) &&
         RecvRing.size() * 2 <= static_cast<std::size_t>(kRecvRingLimit))
    GrowRecvRing();
  const auto size = static_cast<int32_t>(RecvRing.size());
  if (RecvWaiting() + data.size() >= size)
    throw RunTimeError(ErrNo::SubscriptOutOfRange, "receive ring overflow");
  for (char ch : data) {
    RecvRing[RecvWrite] = static_cast<uint8_t>(ch);
    RecvWrite = (RecvWrite + 1) % size;
  }
}

void Session::StoreReceived(const QByteArray& data) {
  AppendReceived(data);
  RecvPending = true;
  RecvTick = 0;
}

void Session::TakeHeldBytes() {
  // What a full ring left in the socket comes in as frames are read; it is
  // not a new arrival, so the receive step's pace stays as it is.
  if (!ProxyDone || c.svc.socket->BytesWaiting() <= 0) return;
  const QByteArray data = c.svc.socket->GetData(RecvRoom());
  if (data.isEmpty()) return;
  AppendReceived(data);
  RecvPending = true;
}

void Session::DropPartialFrame() {
  const auto size = static_cast<int32_t>(RecvRing.size());
  const int32_t partial = RecvWaiting() % kFrameSize;
  RecvWrite = (RecvWrite - partial + size) % size;
}

void Session::Winsock1_DataArrival(int bytesTotal) {
  // A full ring leaves the rest in the socket; it is taken as frames are read.
  const QByteArray data = c.svc.socket->GetData(ProxyDone ? RecvRoom() : kProxyBufSize);
  if (ProxyDone) {
    if (data.isEmpty()) return;
    StoreReceived(data);
    return;
  }
  qsizetype used = 0;
  while (used < data.size()) {
    ProxyBuf[ProxyWritePos] = static_cast<uint8_t>(data[used++]);
    ProxyWritePos = (ProxyWritePos + 1) % kProxyBufSize;
    if (ProxyWritePos == ProxyReadPos) {
      RestoreLobby();
      c.rt.End("proxy buffer overflow", EndStatus::Error);
    }
    // What follows a whole connect reply in the same arrival is the game's.
    if (ConnectReplyWhole()) break;
  }
  SocksReply();
  if (!ProxyDone) return;
  // The game's bytes behind the connect reply, and those still in the socket.
  QByteArray rest = data.mid(used);
  rest += c.svc.socket->GetData(std::max<qint64>(0, RecvRoom() - rest.size()));
  if (!rest.isEmpty()) StoreReceived(rest);
}

void Session::Winsock1_Close() { c.svc.socket->Close(); }

void Session::ReadRecvBuff() {
  const int32_t r = RecvRead;
  const auto size = static_cast<int32_t>(RecvRing.size());
  for (long k = 0; k < kFrameSize; ++k) Msg[k] = RecvRing[(r + k) % size];
  Rinfo = DecodeHeader(Msg);
  RecvRead = (r + 16) % size;
  try {
    if (Rinfo.id == CMD_USER_NAME)
      OnUserNameFrame();
    else if (Rinfo.id == CMD_CHAT)
      OnChatFrame();
  } catch (const RunTimeError&) {
    // A failure gives up the rest of this message's own handling only.
  }
  RecvRead = (r + kFrameSize) % static_cast<int32_t>(RecvRing.size());
}

// Filled in by the chat receipt.
void Session::OnUserNameFrame() {
  const long i = GetBitIndex(Rinfo.seat);
  c.game.SeatName[i].append(AccountText(Msg, 16, 31));
}

void Session::OnChatFrame() {
  if (hooks.chatFrame) hooks.chatFrame();
}

}  // namespace qv
