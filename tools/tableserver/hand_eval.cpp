/*
 * Decides from per-kind tile counts whether a concealed hand is complete, which kinds would
 * complete a hand one tile short, and how the winning tile fitted. All of it backtracks over
 * copies of the counts: IsComplete tries each possible pair and AllMelds strips triplets and runs
 * from the lowest kind upward; Waits and AnalyzeWin are built on IsComplete.
 */
#include "hand_eval.h"

namespace qts {

namespace {

// A run may start at kind k when k is a numbered tile of rank 1..7.
bool RunStart(int k) { return k >= 7 && (k - 7) % 9 <= 6; }

int Total(const Counts& c) {
  int n = 0;
  for (int v : c) n += v;
  return n;
}

// Whether the counts split into triplets and runs only.
bool AllMelds(Counts& c, int from) {
  // The lowest non-empty kind can only be a triplet or the start of a run, because every lower
  // kind is already empty; counts are restored after each try, so the caller's array ends
  // unchanged.
  int k = from;
  while (k < kKinds && c[k] == 0) ++k;
  if (k == kKinds) return true;
  if (c[k] >= 3) {
    c[k] -= 3;
    const bool ok = AllMelds(c, k);
    c[k] += 3;
    if (ok) return true;
  }
  // Runs exist only for numbered kinds from 7 in suits of nine and may start at ranks 1 to 7; e.g.
  // kind 14 has rank 8 and starts none.
  if (RunStart(k) && c[k + 1] > 0 && c[k + 2] > 0) {
    --c[k];
    --c[k + 1];
    --c[k + 2];
    const bool ok = AllMelds(c, k);
    ++c[k];
    ++c[k + 1];
    ++c[k + 2];
    if (ok) return true;
  }
  return false;
}

// The counts without one run starting at kind `start` complete a hand.
bool CompleteWithout(Counts c, int start) {
  if (c[start] == 0 || c[start + 1] == 0 || c[start + 2] == 0) return false;
  --c[start];
  --c[start + 1];
  --c[start + 2];
  return IsComplete(c);
}

}  // namespace

bool IsComplete(const Counts& concealed) {
  // E.g. 14 tiles give 2 and go on; 13 tiles are rejected at once.
  if (Total(concealed) % 3 != 2) return false;
  Counts c = concealed;
  for (int k = 0; k < kKinds; ++k) {
    if (c[k] < 2) continue;
    c[k] -= 2;
    const bool ok = AllMelds(c, 0);
    c[k] += 2;
    if (ok) return true;
  }
  return false;
}

std::vector<Tile> Waits(const Counts& concealed) {
  std::vector<Tile> out;
  if (Total(concealed) % 3 != 1) return out;
  Counts c = concealed;
  for (int k = 0; k < kKinds; ++k) {
    // A kind already held four times cannot be drawn again, so it is never a wait.
    if (c[k] >= 4) continue;
    ++c[k];
    if (IsComplete(c)) out.push_back(TileOfKind(k));
    --c[k];
  }
  return out;
}

WinShape AnalyzeWin(const Counts& concealed, Tile winning) {
  WinShape shape;
  const int w = KindOf(winning);
  if (w >= 0 && IsComplete(concealed)) {
    Counts c = concealed;
    // Wait shapes are tried in order single, closed, edge; the first that fits is kept.
    if (c[w] >= 2) {
      c[w] -= 2;
      if (AllMelds(c, 0)) shape.wait = WaitShape::Single;
      c[w] += 2;
    }
    const bool numbered = w >= 7;
    const int rank = numbered ? (w - 7) % 9 + 1 : 0;
    if (shape.wait == WaitShape::None && numbered && rank >= 2 && rank <= 8 &&
        CompleteWithout(c, w - 1)) {
      shape.wait = WaitShape::Closed;
    }
    if (shape.wait == WaitShape::None && numbered &&
        ((rank == 3 && CompleteWithout(c, w - 2)) || (rank == 7 && CompleteWithout(c, w)))) {
      shape.wait = WaitShape::Edge;
    }
  }
  // The dragon is tested in each suit whatever the winning tile was, on fresh copies of the
  // counts.
  for (int start : {7, 16, 25}) {
    Counts c = concealed;
    bool full = true;
    for (int i = 0; i < 9; ++i) full = full && c[start + i] > 0;
    if (!full) continue;
    for (int i = 0; i < 9; ++i) --c[start + i];
    if (IsComplete(c)) shape.dragon = true;
  }
  return shape;
}

}  // namespace qts
