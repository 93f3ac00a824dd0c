#pragma once
// The window messages between the client and the lobby window, named once.
// Both sides and the end-to-end scripts (through qorvane-protocol-dump's
// "LOBBY" key) take the numbers from here. wParam and lParam are always 0.
#include <cstdint>

namespace qv {

// number, constant, what the client says when it posts it to the lobby,
// what the client does when the lobby posts it (nullptr: the lobby never does).
#define QV_LOBBY_MESSAGES(X)                                                  \
  X(0x16, kLobbyLoginPending, "login pending or refused", "connect now")      \
  X(0x303, kLobbyConnected, "connected", "state query; leaves an idle table") \
  X(0x400, kLobbyLeave, "idle", "leave the table")                            \
  X(0x465, kLobbyInGame, "in a hand", "hand query")                           \
  X(0x466, kLobbyBusy, "logging in", nullptr)                                 \
  X(0x467, kLobbyNewHand, "new round", nullptr)

#define QV_DECLARE_LOBBY_MESSAGE(n, name, toLobby, fromLobby) constexpr uint32_t name = n;
QV_LOBBY_MESSAGES(QV_DECLARE_LOBBY_MESSAGE)
#undef QV_DECLARE_LOBBY_MESSAGE

struct LobbyMessage {
  uint32_t number;
  const char* name;
  const char* toLobby;    // meaning when the client posts it
  const char* fromLobby;  // the client's action on it; nullptr if the lobby never sends it
};

#define QV_LOBBY_MESSAGE_ROW(n, name, toLobby, fromLobby) \
  LobbyMessage{n, #name, toLobby, fromLobby},
inline constexpr LobbyMessage kLobbyMessages[] = {QV_LOBBY_MESSAGES(QV_LOBBY_MESSAGE_ROW)};
#undef QV_LOBBY_MESSAGE_ROW

// The row of a number, or nullptr for a message outside the table.
constexpr const LobbyMessage* FindLobbyMessage(uint32_t number) {
  for (const LobbyMessage& m : kLobbyMessages) {
    if (m.number == number) return &m;
  }
  return nullptr;
}

// Each number names one message, so a lookup by number is never ambiguous.
constexpr bool LobbyNumbersDistinct() {
  for (const LobbyMessage& a : kLobbyMessages) {
    if (FindLobbyMessage(a.number) != &a) return false;
  }
  return true;
}
static_assert(LobbyNumbersDistinct(), "two lobby messages share a number");

}  // namespace qv
