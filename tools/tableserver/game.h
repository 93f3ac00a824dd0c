#pragma once
// One hand by the game's rules: the wall, every seat's concealed tiles, its
// stood (Tesk) tiles and melds, and the moves a seat may make. Whose turn it
// is and who answers what is the hand flow's business; this class only says
// whether a move is legal for the tiles and carries it out.
#include <array>
#include <optional>
#include <vector>

#include "tiles.h"

namespace qts {

enum class MeldKind { Peng, Kong, Concealed };

struct Meld {
  MeldKind kind;
  Tile tile;
  bool added = false;  // a kong made by adding the fourth tile to an own peng
};

struct SeatHand {
  std::vector<Tile> tiles;  // concealed tiles, stood tiles included, in order of arrival
  std::vector<Tile> stood;  // stood tiles still standing (the first four dealt)
  std::vector<Meld> melds;
  bool declared = false;         // the stood tiles were declared
  bool stoodDiscardDue = false;  // declared; the face-down stood discard comes next
  Tile drawn = 0;                // the tile drawn this turn, 0 when the turn came by a claim

  int Count(Tile t) const;
  int StoodCount(Tile t) const;
  int OrdinaryCount(Tile t) const { return Count(t) - StoodCount(t); }
  int OrdinaryTotal() const { return static_cast<int>(tiles.size() - stood.size()); }
  bool MustDiscard() const { return tiles.size() % 3 == 2; }
};

// What a seat holding 3n + 2 tiles may do besides discarding.
struct TurnOptions {
  bool win = false;
  std::vector<Tile> concealedKongs;
  std::vector<Tile> addedKongs;
  std::vector<Tile> declarable;  // stood codes whose face-down discard leaves the hand ready
  bool Any() const {
    return win || !concealedKongs.empty() || !addedKongs.empty() || !declarable.empty();
  }
};

// What a seat may do with another seat's discard.
struct ClaimOptions {
  bool win = false;
  bool peng = false;
  bool kong = false;
  bool Any() const { return win || peng || kong; }
};

class Game {
 public:
  Game(std::vector<Tile> wall, int dealer);

  int Dealer() const { return dealer_; }
  const SeatHand& Seat(int s) const { return seats_[s]; }
  size_t WallLeft() const { return wall_.Left(); }
  int TakenFromHead() const { return wall_.TakenFromHead(); }
  int TakenFromTail() const { return wall_.TakenFromTail(); }
  // Discards of the seat still lying in its row (a claimed discard leaves it).
  int DiscardsLying(int s) const { return lying_[s]; }

  // Twelve tiles for every seat, taken from the head in groups of four; the
  // first group is the seat's stood tiles.
  std::array<std::vector<Tile>, 4> Deal();
  // One tile from the head, or the tail for the replacement after a kong;
  // nothing when the wall is empty.
  std::optional<Tile> Draw(int seat, bool fromTail);

  TurnOptions TurnOptionsFor(int seat) const;
  ClaimOptions ClaimOptionsFor(int seat, Tile discard) const;
  // Ordinary tiles that may be discarded (all of them, or the drawn one after a declaration).
  std::vector<Tile> Discardable(int seat) const;

  bool Discard(int seat, Tile t, bool faceDownStood);
  bool Declare(int seat);
  // The meld moves return the number of stood tiles used, or -1 when illegal.
  // A peng uses the stood copies the seat asks for when it can, else as few as possible.
  int Peng(int seat, Tile t, int stoodWanted);
  int Kong(int seat, Tile t);
  int ConcealedKong(int seat, Tile t);
  int AddedKong(int seat, Tile t);
  bool CanWinOn(int seat, Tile discard) const;
  bool CanSelfWin(int seat) const;

  // Stood copies a peng of t would use by default (-1: no legal peng).
  int DefaultPengStood(int seat, Tile t) const;

 private:
  bool PengLegal(int seat, Tile t, int stoodUsed) const;
  // Removes n copies of t, `stoodUsed` of them standing ones.
  void Remove(int seat, Tile t, int n, int stoodUsed);

  // A peng or kong of the last discard takes it out of its seat's row.
  void ClaimLastDiscard();

  Wall wall_;
  int dealer_;
  std::array<SeatHand, 4> seats_;
  std::array<int, 4> lying_{};
  int lastDiscarder_ = -1;
};

}  // namespace qts
