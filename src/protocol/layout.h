#pragma once
// Byte offsets of the frame that more than one message shares. Each message's
// own body offsets live beside its struct.
namespace qv::layout {

constexpr int kIdHigh = 2;
constexpr int kId = 3;
constexpr int kB1 = 5;
constexpr int kSeat = 6;
constexpr int kToken = 7;
constexpr int kValues = 8;  // four big-endian words, 8..15
constexpr int kBody = 16;
constexpr int kSeq = 260;      // the sequence echo, two bytes
constexpr int kReconId = 268;  // the reconnect id, four bytes little-endian

// The login request (18).
constexpr int kLoginFlag = 14;
constexpr int kLoginName = 16;
constexpr int kLoginCred = 32;

// The offer (6).
constexpr int kOfferDeclare = 16;
constexpr int kOfferDeclareTiles = 20;
constexpr int kOfferKongCount = 36;
constexpr int kOfferSeconds = 100;

}  // namespace qv::layout
