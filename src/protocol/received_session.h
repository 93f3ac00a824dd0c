#pragma once
// Received messages of the session: the login reply (18), the session end
// (22), the reconnect reply (29), the continue message (16), the ready mark
// (23), a seat's account name (3) and a player's leave (21).
#include <QString>
#include <cstdint>

#include "protocol/frame.h"

namespace qv::msg {

struct LoginReply {
  CmdInfo
      head;  // Value(3): 1 in, 2 start refused, else bad credentials; Value(1) & 0xF: turn seconds
  QString adName;  // bytes 16..115, one character a byte
  uint8_t result() const { return static_cast<uint8_t>(head.Value[3]); }
  static LoginReply Decode(const Frame& f);
  Frame Encode() const;
};

struct SessionEnd {
  CmdInfo head;
  QString reason;  // GBK from byte 16 to 215; a lead byte at 215 takes 216
  static SessionEnd Decode(const Frame& f);
  Frame Encode() const;
};

struct ReconnectReply {
  CmdInfo head;  // Value(3) 1: taken back to the table
  bool ok() const { return head.Value[3] == 1; }
  static ReconnectReply Decode(const Frame& f);
  Frame Encode() const;
};

struct ContinueMsg {
  CmdInfo head;  // Value(3): 0 question, 1 players left, 2 hand start, else gold short
  int32_t wealthMultiple = 0;  // bytes 16..19
  uint32_t reconId = 0;        // bytes 268..271
  static ContinueMsg Decode(const Frame& f);
  Frame Encode() const;
};

struct ReadyMark {
  CmdInfo head;     // Value(3) 1: ready
  QString account;  // bytes 16..31, GBK
  static ReadyMark Decode(const Frame& f);
  Frame Encode() const;
};

struct UserName {
  CmdInfo head;
  QString account;  // bytes 16..31, GBK
  static UserName Decode(const Frame& f);
  Frame Encode() const;
};

// A player left the table. With byte 8 = 1 the first byte of the name is sent
// one higher than it is; a first byte of 0 then names nothing and is an
// overflow.
struct UserLeave {
  CmdInfo head;          // Value(1) 1: the next hand starts in 10 seconds, else 15
  bool shifted = false;  // byte 8
  QString account;       // bytes 16..31, GBK
  static UserLeave Decode(const Frame& f);
  Frame Encode() const;
};

// A message with no body: animation (13), sort hand (14), draw (5), dealer
// (41), the header alone carries it.
struct HeaderOnly {
  CmdInfo head;
  static HeaderOnly Decode(const Frame& f) { return {DecodeHeader(f)}; }
  Frame Encode() const;
};

}  // namespace qv::msg
