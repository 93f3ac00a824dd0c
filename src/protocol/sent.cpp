/*
 * Builds and reads the frames the client sends. The login and reconnect requests lay out
 * single-byte name and credential fields at the layout offsets, and ReconnectRequest reuses the
 * login frame. The other messages are a header written with PutHeader plus a few body bytes.
 * DecodeSentHeader reads headers the way the server reads them, with the id and the Value words as
 * big-endian 16-bit numbers.
 */
#include "protocol/sent.h"

#include "platform/gbk.h"
#include "protocol/layout.h"
#include "protocol/text_fields.h"

namespace qv::msg {

namespace {
constexpr int kChatMaxChars = 100;
constexpr long kChatFirstByte = 16;
constexpr long kChatLastByte = 215;
}  // namespace

CmdInfo DecodeSentHeader(const Frame& f) {
  CmdInfo info;
  // The id is big-endian in bytes 2 and 3: 0x00 0x12 gives 18. The cast to int16_t lets a high
  // byte of 0x80 or more read negative.
  info.id = static_cast<int16_t>(f[2] << 8 | f[3]);
  info.b1 = f[5];
  info.seat = f[6];
  info.token = f[7];
  // Value(i) is the big-endian word at 8 + 2i, so Value(3) is bytes 14 and 15.
  for (int i = 0; i < 4; ++i) info.Value[i] = ReadI16BE(f, 8 + 2 * i);
  return info;
}

LoginRequest LoginRequest::Decode(const Frame& f) {
  // The name stops one byte before the credential, so a name with no 0 cannot run into it. The
  // credential is read as 16 bytes.
  return {QString::fromLatin1(RawText(f, layout::kLoginName, layout::kLoginCred - 1)),
          QString::fromLatin1(RawText(f, layout::kLoginCred, layout::kLoginCred + 15))};
}

Frame LoginRequest::Encode() const {
  Frame f;
  f[layout::kLoginFlag] = 1;
  f[layout::kIdHigh] = 0;
  f[layout::kId] = CMD_LOGIN;
  PutSingleByteText(f, layout::kLoginName, user);
  PutSingleByteText(f, layout::kLoginCred, credential);
  return f;
}

ReconnectRequest ReconnectRequest::Decode(const Frame& f) {
  const LoginRequest login = LoginRequest::Decode(f);
  return {login.user, login.credential, ReadU32LE(f, layout::kReconId)};
}

Frame ReconnectRequest::Encode() const {
  // The reconnect frame is the login frame with its id changed and the reconnect id added, so both
  // share the same name and credential rules.
  Frame f = LoginRequest{user, credential}.Encode();
  f[layout::kId] = CMD_RECONNECT;
  PutLE(f, layout::kReconId, 4, reconId);
  return f;
}

Plain Plain::Decode(const Frame& f) { return {DecodeSentHeader(f)}; }

Frame Plain::Encode() const {
  Frame f;
  PutHeader(f, head);
  return f;
}

Play Play::Decode(const Frame& f) { return {DecodeSentHeader(f), f[16], f[17]}; }

Frame Play::Encode() const {
  Frame f;
  PutHeader(f, head);
  f[16] = declare;
  f[17] = count;
  return f;
}

Chat Chat::Decode(const Frame& f) {
  return {DecodeSentHeader(f), MixedGbkText(f, kChatFirstByte, kChatLastByte)};
}

Frame Chat::Encode() const {
  Frame f;
  PutHeader(f, head);
  long at = kChatFirstByte;
  // Takes at most 100 characters. A character whose one or two GBK bytes would pass byte 215 ends
  // the text, so no half character is written. For example, 100 two-byte characters fill 16..215
  // exactly.
  for (QChar ch : text.left(kChatMaxChars)) {
    const uint16_t code = gbk::CharCode(ch.unicode());
    const int n = code > 0xFF ? 2 : 1;
    if (at + n - 1 > kChatLastByte) break;
    // A code above 0xFF takes two bytes, high byte first.
    if (n == 2) f[at++] = static_cast<uint8_t>(code >> 8);
    f[at++] = static_cast<uint8_t>(code & 0xFF);
  }
  return f;
}

Chip Chip::Decode(const Frame& f) {
  return {DecodeSentHeader(f), f[16], static_cast<int32_t>(ReadU32LE(f, 17)),
          static_cast<int32_t>(ReadU32LE(f, 21))};
}

Frame Chip::Encode() const {
  Frame f;
  PutHeader(f, head);
  f[16] = kind;
  // Signed values go out as their 32-bit two's complement: -1 is written as FF FF FF FF.
  PutLE(f, 17, 4, static_cast<uint32_t>(a));
  PutLE(f, 21, 4, static_cast<uint32_t>(b));
  return f;
}

}  // namespace qv::msg
