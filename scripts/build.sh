#!/usr/bin/env bash
# Configures and builds one preset (default: dev, the test build under the
# sanitizers, into build/). `bash scripts/build.sh release` builds only the
# programs a player runs into build-release/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-dev}
case "$preset" in
  release) bash "$root/scripts/setup.sh" demo ;;
  bench) bash "$root/scripts/setup.sh" bench ;;
  *) bash "$root/scripts/setup.sh" test ;;
esac
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
