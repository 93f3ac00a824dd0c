#pragma once
// The best wall time of a few runs of the same work, in seconds.
#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

inline double BestOf(int runs, const std::function<void()>& work) {
  using Clock = std::chrono::steady_clock;
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

}  // namespace bench
