#pragma once
// Spectator: the spectator's display of deals, draws, discards and operations.
#include <cstdint>

#include "claims/claims.h"
#include "desk/context.h"
#include "platform/checked.h"
#include "protocol/received_restore.h"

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
  // One seat of a hand in progress (message 40); the fourth message also
  // rebuilds the wall. A failing step reaches the dispatcher's trap.
  void OnTableRestore(const msg::TableRestore& m);
  // Orders the first n codes: suit bit descending, then rank ascending.
  void SortCards(CheckedArray<int16_t, 0, 23>& tiles, uint8_t n);
  // The turned tile face up on the wall's tail, in the given image.
  void ShowWallTailTile(const int16_t& image);
  // Every seat's discards laid face down from the wall, as many as it has put out.
  void ShowRestoredDiscards();

 private:
  void TakeTiles(uint8_t seat, int count, CheckedArray<int16_t, 0, 3>& tiles);
  void RestoreSeat(long r, const msg::TableRestore& m);
  void RestoreStacks(long r, CheckedArray<int16_t, 0, 23>& exposed, long& e);
  void RestoreExposed(long r, CheckedArray<int16_t, 0, 23>& exposed, long e);
  void RestoreConcealed(long r, const msg::TableRestore& m);
  void LayerSideSeat(long r);
  void RebuildWall();
  int16_t NextWallImage() const;
  Deps c;
};

}  // namespace qv
