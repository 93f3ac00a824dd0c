#!/usr/bin/env bash
# Builds everything, starts the local table server (one player and three bots)
# and the lobby stand-in, which starts the client logged in as a player.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The release build: optimised, no sanitizers, only the programs a player runs.
bash "$root/scripts/build.sh" release
bin="$root/build-release/bin"
port=${QORVANE_DEMO_PORT:-47100}

# QORVANE_DEMO_SEED picks the walls and dice; the same seed plays the same game.
# QORVANE_DEMO_DEPART=N:kind makes somebody leave after hand N (see the server's --help).
"$bin/qorvane-tableserver" --port "$port" --seed "${QORVANE_DEMO_SEED:-1}" \
  ${QORVANE_DEMO_DEPART:+--depart "$QORVANE_DEMO_DEPART"} >/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT

args="demo\$secret\$127.0.0.1\$$port\$Demo room\$0\$\$0\$\$\$0\$Vundo山庄\$\$0\$0\$"
run=("$bin/qorvane-lobby" --caption "Vundo山庄" --client "$bin/qorvane" --args "$args")
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: running under xvfb-run" >&2
  xvfb-run -a "${run[@]}"
else
  "${run[@]}"
fi
