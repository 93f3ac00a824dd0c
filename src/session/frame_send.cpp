// Building frames from command records and queueing them on the send ring.
#include "platform/gbk.h"
#include "session/session.h"

namespace qv {

namespace {

constexpr int kChatMaxChars = 100;
constexpr int kChatFirstByte = 16;
constexpr int kChatLastByte = 215;

// Writes the chat text from byte 16 on; false when there is nothing to send.
void PutChatText(Frame& f, const QString& text) {
  const QString cut = text.left(kChatMaxChars);
  long at = kChatFirstByte;
  for (QChar ch : cut) {
    const uint16_t code = gbk::CharCode(ch.unicode());
    const int n = code > 0xFF ? 2 : 1;
    if (at + n - 1 > kChatLastByte) break;
    if (n == 2) f[at++] = static_cast<uint8_t>(code >> 8);
    f[at++] = static_cast<uint8_t>(code & 0xFF);
  }
}

}  // namespace

void Session::SendCommand(CmdInfo& info) {
  Frame f;
  PutHeader(f, info);
  const uint8_t id = f[3];
  // A spectator takes no part in the play, whatever path would send for it.
  if (c.game.isWatching && (id == CMD_DISCARD || id == CMD_OPERATE || id == CMD_CONTINUE)) return;
  if (id == CMD_CHAT) {
    if (c.game.SendChatText.isEmpty()) return;
    PutChatText(f, c.game.SendChatText);
    c.game.SendChatText.clear();
  }
  if (id == CMD_DISCARD || id == CMD_OPERATE) f[7] = c.game.OpToken;
  f[260] = CurSeqNum[0];
  f[261] = CurSeqNum[1];
  if (id == CMD_OPERATE && c.game.TeskDeclared && !c.game.TeskDeclSent) {
    c.game.TeskDeclSent = true;
    f[16] = 1;
  }
  // A count that does not fit the byte is left 0 rather than stopping the sender.
  if (id == CMD_OPERATE && c.game.TeskInOpNum > 0 && c.game.TeskInOpNum <= 255)
    f[17] = static_cast<uint8_t>(c.game.TeskInOpNum);
  if (id == CMD_DISCARD && c.game.TeskPhase) {
    f[16] = 1;
    f[17] = 1;
    c.game.TeskPhase = false;
  }
  AppendToSendRing(f);
}

void Session::PutSendBuff(Frame& frame) {
  frame[260] = CurSeqNum[0];
  frame[261] = CurSeqNum[1];
  AppendToSendRing(frame);
}

// The match and goods frames are built whole; they echo the sequence too.
void Session::PutSendBuffMatch(const Frame& frame) {
  Frame f = frame;
  f[260] = CurSeqNum[0];
  f[261] = CurSeqNum[1];
  AppendToSendRing(f);
}

void Session::TakeSeqNum(const Frame& frame) {
  if (KeepsSeqNum(frame[3])) return;
  CurSeqNum[0] = frame[260];
  CurSeqNum[1] = frame[261];
}

int32_t Session::SendWaiting() const {
  const auto size = static_cast<int32_t>(SendRing.size());
  return (SendWrite - SendRead + size) % size;
}

void Session::GrowSendRing() {
  // Doubling keeps the size a whole number of frames and the waiting frames
  // are moved to the start, so a frame still never wraps past the end.
  const auto size = static_cast<int32_t>(SendRing.size());
  const int32_t waiting = SendWaiting();
  CheckedBytes bigger(static_cast<std::size_t>(size) * 2);
  for (int32_t k = 0; k < waiting; ++k) bigger[k] = SendRing[(SendRead + k) % size];
  SendRing = std::move(bigger);
  SendRead = 0;
  SendWrite = waiting;
}

void Session::AppendToSendRing(const Frame& frame) {
  // The write index may never catch up with the read index: that would make
  // every waiting frame look sent.
  if (SendWaiting() + kFrameSize >= static_cast<int32_t>(SendRing.size())) GrowSendRing();
  const auto size = static_cast<int32_t>(SendRing.size());
  for (long k = 0; k < kFrameSize; ++k) {
    SendRing[SendWrite] = frame[k];
    SendWrite = (SendWrite + 1) % size;
  }
  SendPending = true;
  SendTick = 0;
}

bool Session::TakeSendFrame(Frame& out) {
  if (SendWaiting() < kFrameSize) return false;
  const auto size = static_cast<int32_t>(SendRing.size());
  for (long k = 0; k < kFrameSize; ++k) {
    out[k] = SendRing[SendRead];
    SendRead = (SendRead + 1) % size;
  }
  return true;
}

}  // namespace qv
