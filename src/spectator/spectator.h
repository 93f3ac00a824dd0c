#pragma once
// Spectator: the spectator's display of deals, draws, discards and operations.
#include <cstdint>

#include "claims/claims.h"
#include "desk/context.h"
#include "platform/checked.h"

namespace qv {

class Spectator {
 public:
  struct Deps : Context {
    Session& session;
    Table& table;
    Claims& claims;
  };
  explicit Spectator(const Deps& d) : c(d) {}
  // A deal group (count 4) or a draw (count 1) of a seat (seat bit); a
  // failing step restores the lobby and ends.
  void ShowTakeTiles(uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles);
  void ShowDiscard(uint8_t seat, int16_t tile, int16_t blink);
  void ShowSideOperation(int16_t op, uint8_t seat, CheckedArray<int16_t, 0, 2>& tiles);

 private:
  void TakeTiles(uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles);
  Deps c;
};

}  // namespace qv
