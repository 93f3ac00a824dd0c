#!/usr/bin/env bash
# Fuzzes every target for a set time each, one after another, each on all
# cores (one libFuzzer job a core, sharing the target's corpus); with
# --together all targets run at once for that time, the cores shared out.
#   bash scripts/fuzz_long.sh [--together] [seconds per target] [target...]
#   (default 1800 s, all targets)
# The corpus of each target is kept in build-fuzz/fuzz/corpus/<target>/ and
# grows from one run to the next; what a run finds is kept in
# build-fuzz/fuzz/findings/<target>/ (crash-*, leak-*, oom-*, timeout-*), the
# jobs' logs in build-fuzz/fuzz/logs/<target>/.
# Repeat one input alone with build-fuzz/bin/<target> <file>. A finding of
# dispatcher_fuzz, whose client is reused across inputs, has beside it
# <finding>.inputs: the inputs that client took, in order; replay them with
# build-fuzz/bin/dispatcher_fuzz <finding>.inputs (or build/bin/dispatcher_fuzz_replay).
# QORVANE_FUZZ_JOBS sets the jobs (default: the cores).
set -euo pipefail
source "$(dirname "$0")/fuzz_common.sh"
together=0
if [ "${1:-}" = --together ]; then
  together=1
  shift
fi
seconds=${1:-1800}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && read -r -a targets <<<"$(fuzz_targets)"
jobs=${QORVANE_FUZZ_JOBS:-$(nproc)}
if [ "$together" = 1 ]; then
  jobs=$((jobs / ${#targets[@]}))
  [ "$jobs" -lt 1 ] && jobs=1
fi
work="$out/fuzz"
seeds="$work/seeds"
rm -rf "$seeds"
fuzz_build "$seeds"

fuzz_one() {
  local name=$1 corpus findings logs options asan runs rate found log n r
  corpus="$work/corpus/$name"
  findings="$work/findings/$name"
  logs="$work/logs/$name"
  rm -rf "$logs"
  mkdir -p "$corpus" "$findings" "$logs"
  mapfile -t options < <(fuzz_options "$name")
  asan=$(fuzz_asan "$name")
  touch "$logs/start"
  echo "fuzz: $name for ${seconds}s on $jobs jobs"
  # One long-lived fuzzer a core, sharing the corpus (each reloads what the
  # others add); one that finds something stops there, the others go on.
  (cd "$logs" && ASAN_OPTIONS=${asan:-${ASAN_OPTIONS:-}} "$out/bin/$name" -jobs="$jobs" \
    -workers="$jobs" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${options[@]}") \
    >"$logs/run.log" 2>&1 || true
  # Each job's final statistics; a job that stopped at a finding has none,
  # its last status line ("#RUNS ...") gives its runs.
  runs=0
  rate=0
  for log in "$logs"/fuzz-*.log; do
    [ -e "$log" ] || continue
    n=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -n 1)
    [ -z "$n" ] && n=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
    r=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$log" | tail -n 1)
    runs=$((runs + ${n:-0}))
    rate=$((rate + ${r:-0}))
  done
  # A job whose client is reused named the file that holds the inputs the
  # client took; beside a finding it becomes <finding>.inputs, and the file
  # of a job that ended without one goes.
  local unit kept
  for log in "$logs"/fuzz-*.log; do
    [ -e "$log" ] || continue
    unit=$(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -n 1)
    kept=$(sed -nE 's/^INFO: [a-z_]+: reused client inputs kept in (.*)$/\1/p' "$log" | tail -n 1)
    if [ -n "$unit" ] && [ -n "$kept" ] && [ -e "$kept" ]; then mv "$kept" "$unit.inputs"; fi
  done
  rm -f "$findings"/client-inputs-*
  # This run's findings only: earlier runs' stay beside them.
  count() { find "$findings" -type f -name "$1-*" ! -name '*.inputs' -newer "$logs/start" | wc -l; }
  found="crash $(count crash) leak $(count leak) oom $(count oom) timeout $(count timeout)"
  printf '%-16s runs %12s  runs/s %8s  findings: %s\n' "$name" "$runs" "$rate" "$found" \
    >"$logs/summary"
  cat "$logs/summary"
}

for name in "${targets[@]}"; do
  if [ "$together" = 1 ]; then
    fuzz_one "$name" &
  else
    fuzz_one "$name"
  fi
done
wait
echo "fuzz: ${seconds}s per target on $jobs jobs each (runs/s: all jobs together)"
for name in "${targets[@]}"; do cat "$work/logs/$name/summary"; done
for kept in $(find "$work/findings" -type f -name '*.inputs' -newer "$work/logs/${targets[0]}/start"); do
  echo "fuzz: replay the inputs before ${kept%.inputs} with $out/bin/dispatcher_fuzz $kept"
done
