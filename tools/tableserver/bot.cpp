#include "bot.h"

#include <algorithm>

#include "hand_eval.h"

namespace qts {

namespace {

std::vector<Tile> Without(std::vector<Tile> v, Tile t) {
  auto it = std::find(v.begin(), v.end(), t);
  if (it != v.end()) v.erase(it);
  return v;
}

// How much a tile holds the hand together: copies and neighbours in its suit.
int KeepScore(const Counts& c, Tile t) {
  const int k = KindOf(t);
  int score = 6 * (c[k] - 1);
  if (!IsHonour(t)) {
    const int rank = Rank(t);
    if (rank > 1 && c[k - 1] > 0) score += 4;
    if (rank < 9 && c[k + 1] > 0) score += 4;
    if (rank > 2 && c[k - 2] > 0) score += 2;
    if (rank < 8 && c[k + 2] > 0) score += 2;
    if (!IsTerminal(t)) score += 1;  // middle tiles make more runs
  }
  return score;
}

}  // namespace

Tile ChooseDiscard(const std::vector<Tile>& hand, const std::vector<Tile>& candidates) {
  // Staying ready beats everything; more waiting kinds is better.
  Tile best = 0;
  size_t bestWaits = 0;
  for (Tile t : candidates) {
    const size_t w = Waits(CountsOf(Without(hand, t))).size();
    if (w > bestWaits) {
      bestWaits = w;
      best = t;
    }
  }
  if (best != 0) return best;
  const Counts c = CountsOf(hand);
  int bestScore = 1 << 30;
  for (Tile t : candidates) {
    const int s = KeepScore(c, t);
    if (s < bestScore || (s == bestScore && KindOf(t) < KindOf(best))) {
      bestScore = s;
      best = t;
    }
  }
  return best;
}

BotTurn ChooseTurn(const Game& game, int seat, bool mayMeld) {
  const SeatHand& h = game.Seat(seat);
  const TurnOptions o = game.TurnOptionsFor(seat);
  if (o.win && mayMeld) return {BotTurn::Win, 0};
  if (mayMeld && !o.declarable.empty()) {
    // The stood tile whose discard leaves the most waiting kinds.
    Tile best = o.declarable.front();
    size_t bestWaits = 0;
    for (Tile s : o.declarable) {
      const size_t w = Waits(CountsOf(Without(h.tiles, s))).size();
      if (w > bestWaits) {
        bestWaits = w;
        best = s;
      }
    }
    return {BotTurn::Declare, best};
  }
  if (mayMeld && !o.concealedKongs.empty())
    return {BotTurn::ConcealedKong, o.concealedKongs.front()};
  if (mayMeld && !o.addedKongs.empty()) return {BotTurn::AddedKong, o.addedKongs.front()};
  return {BotTurn::Discard, ChooseDiscard(h.tiles, game.Discardable(seat))};
}

BotClaim ChooseClaim(const Game& game, int seat, Tile discard) {
  const ClaimOptions o = game.ClaimOptionsFor(seat, discard);
  if (o.win) return BotClaim::Win;
  if (o.kong) return BotClaim::Kong;
  if (o.peng) {
    // Honours only make triplets; a pair of numbers with neighbours may make runs.
    const Counts c = CountsOf(game.Seat(seat).tiles);
    const int k = KindOf(discard);
    const bool neighbours = !IsHonour(discard) && ((Rank(discard) > 1 && c[k - 1] > 0) ||
                                                   (Rank(discard) < 9 && c[k + 1] > 0));
    if (!neighbours) return BotClaim::Peng;
  }
  return BotClaim::Pass;
}

}  // namespace qts
