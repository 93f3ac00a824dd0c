#pragma once
// Messages the client sends: login (18), keep-alive (24), reconnect (28),
// discard (2), operation (7), ready or leave (16), chat (19) and chips (93).
// The send path stamps the sequence echo (bytes 260, 261) on each.
#include <QString>
#include <cstdint>

#include "protocol/frame.h"

namespace qv::msg {

struct LoginRequest {
  QString user, credential;  // single-byte characters, from 16 and from 32
  // Each field to its first 0, one character a byte, as the server sees the bytes.
  static LoginRequest Decode(const Frame& f);
  // Byte 3 the id, byte 14 set; a double-byte character is an error.
  Frame Encode() const;
};

// The login frame again with id 28 and the reconnect id in 268..271.
struct ReconnectRequest {
  QString user, credential;
  uint32_t reconId = 0;
  static ReconnectRequest Decode(const Frame& f);
  Frame Encode() const;
};

// Keep-alive (24) and ready or leave (16): the header alone. Ready sets
// Value(3) to 1; leaving sends the seat alone.
struct Plain {
  CmdInfo head;
  static Plain Decode(const Frame& f);  // header words whole
  Frame Encode() const;
};

// A discard (2) or an operation (7).
struct Play {
  CmdInfo head;  // token: the operation token; Value(0): the operation; Value(3): the tile and its
                 // flags
  uint8_t declare = 0;  // byte 16: a declaration of the stood tiles goes with it
  uint8_t count = 0;    // byte 17: stood tiles in the operation, or the stood tile played
  static Play Decode(const Frame& f);  // header words whole
  Frame Encode() const;
};

struct Chat {
  CmdInfo head;
  QString text;  // 100 characters at most, GBK from byte 16 to 215, whole characters only
  static Chat Decode(const Frame& f);
  Frame Encode() const;
};

struct Chip {
  CmdInfo head;
  uint8_t kind = 0;      // byte 16
  int32_t a = 0, b = 0;  // 17..20 and 21..24, little-endian
  static Chip Decode(const Frame& f);
  Frame Encode() const;
};

// The header with Value(0..3) as whole big-endian words, as the server reads
// what the client sent.
CmdInfo DecodeSentHeader(const Frame& f);

}  // namespace qv::msg
