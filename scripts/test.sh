#!/usr/bin/env bash
# Builds everything and runs every test: the format check, unit and
# component tests under the sanitizers, end-to-end tests with the real binaries under
# xvfb-run, then a few seconds of each fuzz target. Under CI warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=dev
[ -n "${CI:-}" ] && preset=ci
bash "$root/scripts/build.sh" "$preset"
bash "$root/scripts/check_format.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
cd "$root"
# Two slots a core: a unit test takes two, an end-to-end test, which mostly
# waits, one (tests/CMakeLists.txt).
ctest --preset "$preset" --parallel "$((2 * $(nproc)))"
bash "$root/scripts/fuzz_smoke.sh"
