#!/usr/bin/env bash
# Builds everything and runs every test: the format check, unit and
# component tests under the sanitizers, end-to-end tests with the real binaries under
# xvfb-run, then a few seconds of each fuzz target, whose build runs beside the
# tests. Under CI warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=dev
[ -n "${CI:-}" ] && preset=ci
bash "$root/scripts/build.sh" "$preset"
bash "$root/scripts/check_format.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
cd "$root"
# The fuzz targets build meanwhile at the lowest priority, on the processor
# time the end-to-end tests leave idle; fuzz_smoke.sh then finds them built.
fuzz_log="$root/build/fuzz-build.log"
setsid nice -n 19 bash -c 'source "$1/scripts/fuzz_common.sh" && fuzz_build "$1/build-fuzz/smoke"' \
  _ "$root" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill -- -"$fuzz_pid" 2>/dev/null || true' EXIT
# Two slots a core: a unit test takes two, an end-to-end test, which mostly
# waits, one (tests/CMakeLists.txt).
ctest --preset "$preset" --parallel "$((2 * $(nproc)))"
if ! wait "$fuzz_pid"; then
  tail -n 60 "$fuzz_log" >&2
  echo "test.sh: the fuzz targets did not build (see $fuzz_log)" >&2
  exit 1
fi
trap - EXIT
bash "$root/scripts/fuzz_smoke.sh"
