#!/usr/bin/env bash
# Builds everything, starts the local table server (one player and three bots)
# and the lobby stand-in, which starts the client logged in as a player.
# With --watch a second lobby stand-in starts a client in the watch form beside
# the player, which follows the player's table as a spectator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
watch=0
for a in "$@"; do
  case "$a" in
    --watch) watch=1 ;;
    *) echo "usage: bash scripts/demo.sh [--watch]" >&2; exit 2 ;;
  esac
done
# The release build: optimised, no sanitizers, only the programs a player runs.
bash "$root/scripts/build.sh" release
bin="$root/build-release/bin"
port=${QORVANE_DEMO_PORT:-47100}
work=$(mktemp -d)

# QORVANE_DEMO_SEED picks the walls and dice; the same seed plays the same game.
# QORVANE_DEMO_DEPART=N:kind makes somebody leave after hand N (see the server's --help).
# QORVANE_DEMO_BOT_CHAT=N: a bot says a quick phrase or sends an emoticon every Nth discard
# (0 = the bots stay quiet); the phrases come from chat.ini beside the server.
# QORVANE_DEMO_PROPS=0 plays without props; on, the server hands out cigarettes to bet
# and a treasure chest every hand, and the client starts its props plug-in.
# With props the server also tells a prize pool, awards jade and a prize after every
# hand, and gives the player member level 3.
props=${QORVANE_DEMO_PROPS:-1}
"$bin/qorvane-tableserver" --port "$port" --seed "${QORVANE_DEMO_SEED:-1}" \
  --bot-chat-every "${QORVANE_DEMO_BOT_CHAT:-6}" \
  ${QORVANE_DEMO_DEPART:+--depart "$QORVANE_DEMO_DEPART"} \
  $([ "$props" = 1 ] && echo --props) \
  $([ "$props" = 1 ] && echo --jade 1234 --prize 5000 --pool 88888888 --vip 3) \
  $([ "$watch" = 1 ] && echo --spectators) >"$work/server.log" &
server=$!
pids=("$server")
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

launch() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "No display: running under xvfb-run" >&2
    xvfb-run -a "$@"
  else
    "$@"
  fi
}

args="demo\$secret\$127.0.0.1\$$port\$Demo room\$0\$\$0\$\$\$0\$Vundo山庄\$\$0\$0\$"
if [ "$props" = 1 ]; then  # field 14: the props switch
  args="demo\$secret\$127.0.0.1\$$port\$Demo room\$0\$\$0\$\$\$0\$Vundo山庄\$\$1\$0\$"
fi
player=("$bin/qorvane-lobby" --caption "Vundo山庄" --client "$bin/qorvane" --args "$args")
if [ "$watch" = 0 ]; then
  launch "${player[@]}"
  exit
fi

launch "${player[@]}" &
pids+=("$!")
# The spectator's login must come after the player's, or it would open a table of its own.
for _ in $(seq 300); do
  grep -q "^table: login demo" "$work/server.log" && break
  kill -0 "$server" 2>/dev/null || { echo "the table server ended" >&2; exit 1; }
  sleep 0.2
done
# The watch form: no "$" at the end; the last field is the number of the watched
# player (the server numbers its seats' users from 1000, the player sits at seat 0).
wargs="watcher\$secret\$127.0.0.1\$$port\$Demo room\$1000"
mkdir -p "$work/watch-tmp"  # a folder of its own: the client runs once per temporary folder
TMPDIR="$work/watch-tmp" launch "$bin/qorvane-lobby" --caption "Vundo观战" --client "$bin/qorvane" \
  --args "$wargs" &
pids+=("$!")
wait "${pids[1]}"
