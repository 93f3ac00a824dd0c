#!/usr/bin/env bash
# Builds every fuzz target (the fuzz preset, clang, into build-fuzz/) and runs
# each for a few seconds from its seeds, so that a target that no longer
# builds, or a crash its first inputs find, fails the test run.
#   bash scripts/fuzz_smoke.sh [seconds per target]     (default 5)
# A crashing input is left in build-fuzz/ as crash-*; longer runs:
# scripts/fuzz_protocol.sh and scripts/fuzz_gif.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
out="$root/build-fuzz"
bash "$root/scripts/setup.sh" test

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cd "$root"
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz --parallel "${QORVANE_JOBS:-$(nproc)}"

smoke="$out/smoke"
rm -rf "$smoke"
mkdir -p "$smoke"/{frames,gifs,corpus-protocol,corpus-dispatcher,corpus-gif,corpus-config,corpus-ini}
python3 "$root/fuzz/make_frame_seeds.py" "$smoke/frames" >/dev/null
python3 "$root/fuzz/make_seeds.py" "$smoke/gifs" >/dev/null
cd "$out"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
common=(-max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0)
run() {
  local name=$1
  shift
  echo "fuzz: $name for ${seconds}s"
  "./bin/$name" "${common[@]}" "$@" 2>"$smoke/$name.log" || {
    tail -n 60 "$smoke/$name.log" >&2
    echo "fuzz: $name failed (input in $out)" >&2
    return 1
  }
}
run protocol_fuzz -max_len=272 "$smoke/corpus-protocol" "$smoke/frames"
# A reused client keeps what it allocated from one input to the next (also
# past an end mid-handler); leaks are the unit suite's to find.
ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=4:max_malloc_fill_size=0:malloc_context_size=8 \
  run dispatcher_fuzz -max_len=272 -detect_leaks=0 "$smoke/corpus-dispatcher" "$smoke/frames"
run gif_fuzz -max_len=8192 -dict="$root/fuzz/gif.dict" "$smoke/corpus-gif" "$smoke/gifs"
run config_fuzz -max_len=65536 "$smoke/corpus-config" "$out/config-seeds"
run ini_fuzz -max_len=65536 "$smoke/corpus-ini" "$root/fuzz/seeds/ini"
