#pragma once
// The protocol's constants: message ids, operation codes, tile flag words and
// the frame's size. One table drives the names used in test output.
#include <cstdint>

namespace qv {

constexpr int kFrameSize = 272;

// id, constant: append-only, numbers spelled out.
#define QV_MESSAGE_IDS(X)     \
  X(1, CMD_DEAL)              \
  X(2, CMD_DISCARD)           \
  X(3, CMD_USER_NAME)         \
  X(4, CMD_NEW_HAND)          \
  X(5, CMD_DRAW)              \
  X(6, CMD_OFFER)             \
  X(7, CMD_OPERATE)           \
  X(9, CMD_SETTLE)            \
  X(13, CMD_ANIMATION)        \
  X(14, CMD_SORT_HAND)        \
  X(15, CMD_TESK_CARD)        \
  X(16, CMD_CONTINUE)         \
  X(17, CMD_RESULT)           \
  X(18, CMD_LOGIN)            \
  X(19, CMD_CHAT)             \
  X(20, CMD_USER_INFO)        \
  X(21, CMD_USER_LEAVE)       \
  X(22, CMD_OTHER_EXIT)       \
  X(23, CMD_READY)            \
  X(24, CMD_KEEPALIVE)        \
  X(28, CMD_RECONNECT)        \
  X(29, CMD_RECONNECT_REPLY)  \
  X(40, CMD_WALL)             \
  X(41, CMD_DEALER)           \
  X(44, CMD_PROP_NOTICE)      \
  X(45, CMD_PROP)             \
  X(46, CMD_PROP_SCORE)       \
  X(47, CMD_MATCH_TABLE)      \
  X(72, CMD_MATCH_SIGNUP)     \
  X(73, CMD_MATCH_WITHDRAW)   \
  X(74, CMD_MATCH_MINE)       \
  X(75, CMD_MATCH_STATE)      \
  X(77, CMD_MATCH_PLACE)      \
  X(78, CMD_MATCH_FINAL)      \
  X(79, CMD_MATCH_SORT)       \
  X(80, CMD_MATCH_CONFIG)     \
  X(81, CMD_MATCH_TIME)       \
  X(82, CMD_MATCH_LIST)       \
  X(83, CMD_MATCH_NEXT)       \
  X(85, CMD_GOODS_LIST)       \
  X(86, CMD_GOODS_CHANGE)     \
  X(87, CMD_MATCH_SIGNS)      \
  X(88, CMD_MATCH_FACTOR)     \
  X(89, CMD_MATCH_CHAMPION)   \
  X(90, CMD_MATCH_AUTOSIGN)   \
  X(91, CMD_MATCH_COINS)      \
  X(92, CMD_MATCH_SEAT_COINS) \
  X(93, CMD_CHIP)             \
  X(94, CMD_PRIZE_SORT)       \
  X(95, CMD_PRIZE_POOL)

#define QV_DECLARE_ID(n, name) constexpr int16_t name = n;
QV_MESSAGE_IDS(QV_DECLARE_ID)
#undef QV_DECLARE_ID

// The name of a message id for diagnostics and test output ("id 99" if none).
const char* MessageName(int id);

// Operation codes of message 7 (and the offer bits of message 6).
#define QV_OP_CODES(X) \
  X(0, OP_TESK)        \
  X(1, OP_GUO)         \
  X(4, OP_CHI)         \
  X(0x8, OP_PENG)      \
  X(0x10, OP_GANG)     \
  X(0x20, OP_ANGANG)   \
  X(0x40, OP_BUGANG)   \
  X(0x80, OP_HU)

#define QV_DECLARE_OP(n, name) constexpr int16_t name = n;
QV_OP_CODES(QV_DECLARE_OP)
#undef QV_DECLARE_OP

// Tile flag words of sent tile fields.
constexpr int16_t TILE_OP_FLAG = 0x2000;
constexpr int16_t TILE_DISCARD_FLAG = 0x4000;

// Ids the sequence echo is not taken from: the reconnect reply and the match messages.
constexpr bool KeepsSeqNum(int id) { return id == CMD_RECONNECT_REPLY || (id >= 71 && id <= 99); }

}  // namespace qv
