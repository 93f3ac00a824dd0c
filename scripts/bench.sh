#!/usr/bin/env bash
# Builds the benchmarks with optimisation and no sanitizers into build-bench/
# and runs them; each prints our time against the reference library's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" bench
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQORVANE_SANITIZE=OFF -DQORVANE_TESTS=OFF -DQORVANE_BENCH=ON >/dev/null
cmake --build "$root/build-bench" --parallel "$(nproc)" --target md5_bench
"$root/build-bench/bin/md5_bench"
cmake --build "$root/build-bench" --parallel "$(nproc)" --target gif_bench
"$root/build-bench/bin/gif_bench"
cmake --build "$root/build-bench" --parallel "$(nproc)" --target record_save_bench
"$root/build-bench/bin/record_save_bench"
