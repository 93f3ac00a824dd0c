#!/usr/bin/env bash
# Fuzzes the message decoders and the dispatcher (src/protocol, and each frame
# read off the receive ring into a Client on fake services) with libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer, for a bounded time.
#   bash scripts/fuzz_protocol.sh [seconds]     (default 60)
# Builds the fuzz preset into build-fuzz/; a crashing input is left there as
# crash-*. Repeat one alone with
#   QORVANE_FUZZ_FRESH=1 build-fuzz/bin/dispatcher_fuzz build-fuzz/crash-...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz"
bash "$root/scripts/setup.sh" bench

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cd "$root"
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz --parallel "${QORVANE_JOBS:-$(nproc)}"

python3 "$root/fuzz/make_frame_seeds.py" "$out/dispatcher-seeds"
mkdir -p "$out/dispatcher-corpus"
cd "$out"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
# A reused client keeps what it allocated from one input to the next, and one
# that ended mid-handler keeps what the handler held, so leak checks (per
# input and at exit) are off: leaks are the unit suite's to find, under
# LeakSanitizer. A small quarantine and short allocation stacks keep the
# allocator from costing more than the client.
export ASAN_OPTIONS=${QORVANE_FUZZ_ASAN_OPTIONS:-detect_leaks=0:quarantine_size_mb=4:max_malloc_fill_size=0:malloc_context_size=8}
log="$out/dispatcher_fuzz.log"
./bin/dispatcher_fuzz -max_total_time="$seconds" -max_len=272 -rss_limit_mb=2048 -detect_leaks=0 \
  -print_final_stats=1 dispatcher-corpus dispatcher-seeds 2>&1 | tee "$log"
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
echo "dispatcher_fuzz: ${rate:-?} executions a second"
