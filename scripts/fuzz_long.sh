#!/usr/bin/env bash
# Fuzzes every target for a set time each, one after another, each on all
# cores (libFuzzer's fork mode: one job per core, crashes, leaks, out-of-memory
# and timeouts kept and the run going on).
#   bash scripts/fuzz_long.sh [seconds per target] [target...]   (default 1800, all)
# The corpus of each target is kept in build-fuzz/fuzz/corpus/<target>/ and
# grows from one run to the next; what a run finds is kept in
# build-fuzz/fuzz/findings/<target>/ (crash-*, leak-*, oom-*, timeout-*).
# Repeat one input alone with build-fuzz/bin/<target> <file>.
# QORVANE_FUZZ_JOBS sets the jobs (default: the cores).
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
seconds=${1:-1800}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && read -r -a targets <<<"$(fuzz_targets)"
jobs=${QORVANE_FUZZ_JOBS:-$(nproc)}
work="$out/fuzz"
seeds="$work/seeds"
rm -rf "$seeds"
fuzz_build "$seeds"

summary=()
for name in "${targets[@]}"; do
  corpus="$work/corpus/$name"
  findings="$work/findings/$name"
  log="$work/$name.log"
  mkdir -p "$corpus" "$findings"
  mapfile -t options < <(fuzz_options "$name")
  asan=$(fuzz_asan "$name")
  touch "$log.start"
  echo "fuzz: $name for ${seconds}s on $jobs jobs"
  # The run goes on past what it finds; its own status is the findings'.
  (cd "$work" && ASAN_OPTIONS=${asan:-${ASAN_OPTIONS:-}} "$out/bin/$name" -fork="$jobs" \
    -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=30 -rss_limit_mb=2048 \
    -max_total_time="$seconds" -artifact_prefix="$findings/" "$corpus" "${options[@]}") \
    >"$log" 2>&1 || true
  # The parent's last status line: "#RUNS: cov: ... exec/s R ... time: Ts ...", where
  # R is the last job's own rate; the rate of the run is all jobs' runs over its time.
  status=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
  runs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$status")
  took=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$status")
  rate=$([ -n "$runs" ] && [ "${took:-0}" -gt 0 ] && echo $((runs / took)) || echo "")
  # This run's findings only: earlier runs' stay beside them.
  count() { find "$findings" -type f -name "$1-*" -newer "$log.start" | wc -l; }
  found="crash $(count crash) leak $(count leak) oom $(count oom) timeout $(count timeout)"
  summary+=("$(printf '%-16s runs %12s  runs/s %8s  findings: %s' "$name" "${runs:-?}" "${rate:-?}" "$found")")
  echo "${summary[-1]}"
done
echo "fuzz: ${seconds}s per target on $jobs jobs"
printf '%s\n' "${summary[@]}"
