#pragma once
// Spectator: the spectator's display of deals, draws, discards and operations.
#include <QPointF>
#include <cstdint>
#include <functional>

#include "claims/claims.h"
#include "desk/context.h"
#include "game/seat_info.h"
#include "platform/checked.h"
#include "platform/run_time_error.h"
#include "protocol/received_restore.h"

namespace qv {

class PictureCtl;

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
  // A discard; then runs once the tile lies in its row (after the second at
  // the centre, when it stands there).
  void ShowDiscard(uint8_t seat, int16_t tile, int16_t blink, std::function<void()> then = {});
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
  // ---- An operation of a watched seat ----
  // One operation as its parts read it; rel is the acting seat's relative seat.
  struct SideOp {
    int16_t op;
    long rel;
    CheckedArray<int16_t, 0, 2> tiles;
    // The face of tile j in the acting seat's view.
    int16_t Face(long j) const;
  };
  // The three kinds that share the one-tile kong code.
  enum class AsideKind { RedDragon, WildTile, AddedKong };
  static AsideKind AsideKindOf(int16_t tile, int16_t wildTile);
  // The claim word beside another seat, its picture and voice.
  void ShowSideWord(int16_t op, long rel, int16_t lastTile);
  // The operation's tiles by its kind, the win, and the side rows restacked.
  void SideOperationResult(const SideOp& o);
  void EndOnOperationError(const RunTimeError& e);
  // The watched seat shows backs but keeps its codes for the hand's end: the
  // code that leaves its hand goes to the slot whose image leaves, swapped
  // with the first slot from `from` on that holds it (none: nothing moves).
  void BringCode(long rel, int16_t code, long slot, long from);
  // The discarder's row takes back the place of its claimed discard.
  void GiveBackClaimedPlace();
  // A meld slot's image at the slot's place in the seat's row, in the
  // operation size; the left row stacks in front, the right row behind.
  PictureCtl* PlaceGroupTile(long rel, long slot);
  void ChiPengDisplay(const SideOp& o);
  void KongDisplay(const SideOp& o);
  void AsideKongDisplay(const SideOp& o);
  // A red dragon or wild tile (image) set aside into the seat's column.
  void SetAside(const SideOp& o, int16_t image, bool wild);
  // Where the seat's next set-aside red dragon or wild tile stands (w x h tiles).
  QPointF AsidePlace(long rel, const SeatInfo& who, bool wild, int w, int h) const;
  // The fourth tile (image) onto the middle of the seat's peng of it.
  void AddToPeng(const SideOp& o, int16_t image);
  void RestackSideRows(const SideOp& o);
  void RestoreSeat(long r, const msg::TableRestore& m);
  void RestoreStacks(long r, CheckedArray<int16_t, 0, 23>& exposed, long& e);
  void RestoreExposed(long r, CheckedArray<int16_t, 0, 23>& exposed, long e);
  void RestoreConcealed(long r, const msg::TableRestore& m);
  void LayerSideSeat(long r);
  void RebuildWall();
  // The image the restore lays next: from the head for the tiles the players
  // took from the head, then from the tail for those they took from the tail,
  // so the wall keeps the images it would hold for one who watched the deal.
  bool TailImageNext() const;
  int16_t NextWallImage() const;
  int16_t TakeWallImage();
  Deps c;
  // The current restore's images taken from the tail, and every image it has
  // laid or the tail has passed: no image stands in two places.
  int tailTaken_ = 0;
  CheckedBits<136> used_;
};

}  // namespace qv
