/*
 * Converts the session messages between frames and structs. The header goes through DecodeHeader
 * or WithHeader. The bodies are Latin-1 text, GBK text, 32-bit little-endian numbers or an account
 * name in 16..31. The account names of the ready mark, user name and leave messages are all read
 * with AccountText and written as GBK.
 */
#include "protocol/received_session.h"

#include "platform/gbk.h"
#include "protocol/text_fields.h"

namespace qv::msg {

namespace {
// Each byte up to the first 0 or last becomes the character with the same code, so 0xE9 reads as
// U+00E9.
QString Latin1Text(const Frame& f, long first, long last) {
  QString out;
  for (long k = first; k <= last && f[k] != 0; ++k) out.append(QChar(f[k]));
  return out;
}

void PutLatin1(Frame& f, long first, long last, const QString& text) {
  PutRawText(f, first, last, text.toLatin1());
}

// Account names travel as GBK, read by the one account reader.
void PutAccount(Frame& f, const QString& account) { PutRawText(f, 16, 31, gbk::Encode(account)); }

Frame WithHeader(const CmdInfo& head) {
  Frame f;
  PutHeader(f, head);
  return f;
}
}  // namespace

LoginReply LoginReply::Decode(const Frame& f) { return {DecodeHeader(f), Latin1Text(f, 16, 115)}; }

Frame LoginReply::Encode() const {
  Frame f = WithHeader(head);
  PutLatin1(f, 16, 115, adName);
  return f;
}

SessionEnd SessionEnd::Decode(const Frame& f) {
  SessionEnd m{DecodeHeader(f), {}};
  // A byte of 0x80 or more is a GBK lead byte and is paired with the next byte. A lead byte at 215
  // therefore reads 216, and the loop skips the trail byte.
  for (long k = 16; k <= 215 && f[k] != 0; ++k) {
    if (f[k] < 0x80) {
      m.reason.append(QChar(f[k]));
    } else {
      m.reason.append(QChar(gbk::DecodePair(f[k], f[k + 1])));
      ++k;
    }
  }
  return m;
}

Frame SessionEnd::Encode() const {
  Frame f = WithHeader(head);
  // The field runs to 216, one past the reader's stop, so a pair whose lead byte lands at 215
  // keeps its trail byte.
  PutRawText(f, 16, 216, gbk::Encode(reason));
  return f;
}

ReconnectReply ReconnectReply::Decode(const Frame& f) { return {DecodeHeader(f)}; }
Frame ReconnectReply::Encode() const { return WithHeader(head); }

ContinueMsg ContinueMsg::Decode(const Frame& f) {
  // The same 32-bit reader gives both fields: the wealth multiple is cast to signed, and the
  // reconnect id stays unsigned.
  return {DecodeHeader(f), static_cast<int32_t>(ReadU32LE(f, 16)), ReadU32LE(f, 268)};
}

Frame ContinueMsg::Encode() const {
  Frame f = WithHeader(head);
  PutLE(f, 16, 4, static_cast<uint32_t>(wealthMultiple));
  PutLE(f, 268, 4, reconId);
  return f;
}

ReadyMark ReadyMark::Decode(const Frame& f) { return {DecodeHeader(f), AccountText(f, 16, 31)}; }

Frame ReadyMark::Encode() const {
  Frame f = WithHeader(head);
  PutAccount(f, account);
  return f;
}

UserName UserName::Decode(const Frame& f) { return {DecodeHeader(f), AccountText(f, 16, 31)}; }

Frame UserName::Encode() const {
  Frame f = WithHeader(head);
  PutAccount(f, account);
  return f;
}

UserLeave UserLeave::Decode(const Frame& f) {
  // Any byte-8 value other than 1 means the name is sent as is.
  UserLeave m{DecodeHeader(f), f[8] == 1, {}};
  if (!m.shifted) {
    m.account = AccountText(f, 16, 31);
    return m;
  }
  // A shifted name with first byte 0 has nothing below it to map back to, so it raises instead of
  // wrapping to 0xFF.
  if (f[16] == 0) RaiseOverflow(-1);
  // The change is made on a copy so the caller's frame keeps its bytes. For example, a sent 0x42
  // becomes 0x41 before decoding.
  Frame unshifted = f;
  unshifted[16] = static_cast<uint8_t>(f[16] - 1);
  m.account = AccountText(unshifted, 16, 31);
  return m;
}

Frame UserLeave::Encode() const {
  Frame f = WithHeader(head);
  PutAccount(f, account);
  if (shifted) {
    f[8] = 1;
    // The shift is applied after encoding, to the GBK byte. An empty name writes 1 here, and
    // Decode maps that back to 0, which is an empty name.
    f[16] = static_cast<uint8_t>(f[16] + 1);
  }
  return f;
}

Frame HeaderOnly::Encode() const { return WithHeader(head); }

}  // namespace qv::msg
