#pragma once
// The props frames that the plug-in and the server exchange through the
// client: the notice (44, server to plug-in), the prop action (45, plug-in to
// server) and the hand's props score (46, server to plug-in). Header-only on
// plain byte arrays: the plug-in and the table server use it without the
// client's libraries. Every read stays inside the 272 bytes.
#include <array>
#include <cstdint>
#include <string>

#include "protocol/ids.h"

namespace qv::propframe {

using Bytes = std::array<uint8_t, kFrameSize>;

constexpr int kIdAt = 2;      // big-endian, 2..3
constexpr int kSeatAt = 6;    // the sender's seat bit
constexpr int kValue0At = 8;  // Value(0): a big-endian word, 8..9

// 44: Value(0) the kind, then the text.
constexpr int16_t kNoticeChat = 0;   // a line in the chat history
constexpr int16_t kNoticeLabel = 1;  // a timed label on the table
constexpr int kNoticeTextAt = 16;
constexpr int kNoticeTextBytes = 200;  // 16..215, GBK, 0-terminated when shorter

// 45: Value(0) the action.
constexpr int16_t kPropChestOpen = 0x0010;
constexpr int16_t kPropCigaretteGift = 0x0408;

// 46: per seat in seat-bit order (1, 2, 4, 8) the gold won, then whether
// the seat opens a chest.
constexpr int kScoreGoldAt = 16;   // 4 x 32-bit little-endian, 16..31
constexpr int kScoreChestAt = 32;  // 4 flag bytes, 32..35

inline int Id(const Bytes& f) { return f[kIdAt] << 8 | f[kIdAt + 1]; }

inline int16_t Value0(const Bytes& f) {
  return static_cast<int16_t>(static_cast<uint16_t>(f[kValue0At] << 8 | f[kValue0At + 1]));
}

inline Bytes NewFrame(int id, int seatBit, int16_t value0) {
  Bytes f{};
  f[kIdAt] = static_cast<uint8_t>((id >> 8) & 0xFF);
  f[kIdAt + 1] = static_cast<uint8_t>(id & 0xFF);
  f[kSeatAt] = static_cast<uint8_t>(seatBit);
  f[kValue0At] = static_cast<uint8_t>((static_cast<uint16_t>(value0) >> 8) & 0xFF);
  f[kValue0At + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value0) & 0xFF);
  return f;
}

struct Notice {
  int16_t kind = kNoticeChat;
  std::string textGbk;  // cut to its 200 bytes

  Bytes Encode() const {
    Bytes f = NewFrame(CMD_PROP_NOTICE, 0, kind);
    for (size_t i = 0; i < textGbk.size() && i < static_cast<size_t>(kNoticeTextBytes); ++i)
      f[kNoticeTextAt + i] = static_cast<uint8_t>(textGbk[i]);
    return f;
  }
  static Notice Decode(const Bytes& f) {
    Notice n;
    n.kind = Value0(f);
    for (int i = 0; i < kNoticeTextBytes && f[kNoticeTextAt + i] != 0; ++i)
      n.textGbk.push_back(static_cast<char>(f[kNoticeTextAt + i]));
    return n;
  }
};

struct Action {
  uint8_t seatBit = 0;
  int16_t action = 0;

  Bytes Encode() const { return NewFrame(CMD_PROP, seatBit, action); }
  static Action Decode(const Bytes& f) { return Action{f[kSeatAt], Value0(f)}; }
};

struct Score {
  std::array<int32_t, 4> gold{};  // index k: the seat with bit 1 << k
  std::array<bool, 4> chest{};

  Bytes Encode() const {
    Bytes f = NewFrame(CMD_PROP_SCORE, 0, 0);
    for (int k = 0; k < 4; ++k) {
      const uint32_t g = static_cast<uint32_t>(gold[k]);
      for (int b = 0; b < 4; ++b) f[kScoreGoldAt + 4 * k + b] = static_cast<uint8_t>(g >> (8 * b));
      f[kScoreChestAt + k] = chest[k] ? 1 : 0;
    }
    return f;
  }
  static Score Decode(const Bytes& f) {
    Score s;
    for (int k = 0; k < 4; ++k) {
      uint32_t g = 0;
      for (int b = 0; b < 4; ++b)
        g |= static_cast<uint32_t>(f[kScoreGoldAt + 4 * k + b]) << (8 * b);
      s.gold[k] = static_cast<int32_t>(g);
      s.chest[k] = f[kScoreChestAt + k] != 0;
    }
    return s;
  }
};

}  // namespace qv::propframe
