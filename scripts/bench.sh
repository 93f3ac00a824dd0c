#!/usr/bin/env bash
# Builds the benchmarks with optimisation and no sanitizers into build-bench/
# and runs them; each prints our time against the reference library's.
# The start-up benchmark prints the client against a bare Qt window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" bench
cd "$root"
cmake --preset bench >/dev/null
cmake --build "$root/build-bench" --parallel "$(nproc)" --target md5_bench
"$root/build-bench/bin/md5_bench"
cmake --build "$root/build-bench" --parallel "$(nproc)" --target gif_bench
"$root/build-bench/bin/gif_bench"
cmake --build "$root/build-bench" --parallel "$(nproc)" --target record_save_bench
"$root/build-bench/bin/record_save_bench"
cmake --build "$root/build-bench" --parallel "$(nproc)" --target record_load_bench
"$root/build-bench/bin/record_load_bench"

# The match detail with a prize list at the configuration file's limit.
cmake --build "$root/build-bench" --parallel "$(nproc)" --target match_detail_bench
"$root/build-bench/bin/match_detail_bench"

# Memory of loading each file beside the program at its size limit.
cmake --build "$root/build-bench" --parallel "$(nproc)" --target file_memory_bench
"$root/build-bench/bin/file_memory_bench"

# Start-up to the first shown window, the client beside a bare Qt window; on
# a private X server unless one is given.
cmake --build "$root/build-bench" --parallel "$(nproc)" --target startup_bench
if [ -n "${DISPLAY:-}" ]; then
  "$root/build-bench/bin/startup_bench"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build-bench/bin/startup_bench"
fi

# At the table: the client's resident memory after the first hand and the
# longest time its event loop did not serve in three hands against the table
# server.
cmake --build "$root/build-bench" --parallel "$(nproc)" --target table_bench
if [ -n "${DISPLAY:-}" ]; then
  "$root/build-bench/bin/table_bench"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build-bench/bin/table_bench"
fi
