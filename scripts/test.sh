#!/usr/bin/env bash
# Builds everything and runs every test: unit and component tests under the
# sanitizers, end-to-end tests with the real binaries under xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 300
