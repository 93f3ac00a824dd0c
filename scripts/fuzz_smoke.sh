#!/usr/bin/env bash
# Builds every fuzz target (the fuzz preset, clang, into build-fuzz/) and runs
# each for a few seconds from its seeds, so that a target that no longer
# builds, or a crash its first inputs find, fails the test run.
#   bash scripts/fuzz_smoke.sh [seconds per target]     (default 5)
# A crashing input is left in build-fuzz/ as crash-*; longer runs:
# scripts/fuzz_long.sh (all targets), scripts/fuzz_protocol.sh and
# scripts/fuzz_gif.sh.
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
seconds=${1:-5}
seeds="$out/smoke"
rm -rf "$seeds"
fuzz_build "$seeds"
cd "$out"
for name in $(fuzz_targets); do
  echo "fuzz: $name for ${seconds}s"
  mkdir -p "$seeds/corpus-$name"
  mapfile -t options < <(fuzz_options "$name")
  asan=$(fuzz_asan "$name")
  ASAN_OPTIONS=${asan:-${ASAN_OPTIONS:-}} "./bin/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -print_final_stats=0 "$seeds/corpus-$name" "${options[@]}" 2>"$seeds/$name.log" || {
    tail -n 60 "$seeds/$name.log" >&2
    echo "fuzz: $name failed (input in $out)" >&2
    exit 1
  }
done
