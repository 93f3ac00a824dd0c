#!/usr/bin/env bash
# Builds everything, starts the local table server (one player and three bots)
# and the lobby stand-in, which starts the client logged in as a player.
# With --watch a second lobby stand-in starts a client in the watch form, which
# follows the player's table as a spectator; its window opens at the screen's
# left edge as the player's does, its lobby beside the player's. The
# spectator's client runs from a program folder of its own in the demo's
# temporary folder: a client keeps its record, its settings and its
# single-copy lock beside its program.
# With --match-config FILE the server announces that match configuration
# instead of the two-match sample.
# With --match-run the server runs the first match once: the table deals only
# when it starts (sign up on the match panel before; QORVANE_DEMO_SIGNUP_S,
# default 60 s after the login; a start without the sign-up moves on by as
# much), plays QORVANE_DEMO_MATCH_HANDS hands (2), then shows the places, the
# ranking, the champion and the player's prize. Leaving the table and 进入游戏 seat
# the player again at once, at a table dealt straight away, without the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
watch=0
match_config=
match_run=0
while [ $# -gt 0 ]; do
  case "$1" in
    --watch) watch=1 ;;
    --match-run) match_run=1 ;;
    --match-config)
      [ $# -ge 2 ] || { echo "--match-config needs a file" >&2; exit 2; }
      match_config=$(realpath "$2")
      shift ;;
    *) echo "usage: bash scripts/demo.sh [--watch] [--match-config FILE] [--match-run]" >&2; exit 2 ;;
  esac
  shift
done
# The release build: optimised, no sanitizers, only the programs a player runs.
# QORVANE_DEMO_BIN names a folder of programs built already (the client, the
# lobby stand-in, the table server and what the build puts beside them); the
# script then builds nothing.
if [ -n "${QORVANE_DEMO_BIN:-}" ]; then
  bin=$(cd "$QORVANE_DEMO_BIN" && pwd)
else
  bash "$root/scripts/build.sh" release
  bin="$root/build-release/bin"
fi
# QORVANE_DEMO_PORT=0: any free port. QORVANE_DEMO_SERVER_ARGS: more options for
# the table server (see its --help), for example quicker turns.
port=${QORVANE_DEMO_PORT:-47100}
work=$(mktemp -d)
pids=()
# The programs started in the background run each in a session of its own,
# which the end of the script ends whole: a lobby stand-in with its client,
# xvfb-run with its X server.
# First everything but xvfb-run and its X server, so that xvfb-run, its command
# ended, stops its X server and removes its files as it does; what is left a
# few seconds later is killed.
stop() {
  set +e
  local p q
  for p in ${pids[@]+"${pids[@]}"}; do
    for q in $(pgrep -s "$p"); do
      case $(ps -o comm= -p "$q") in
        xvfb-run | Xvfb) ;;
        *) kill -TERM "$q" 2>/dev/null || true ;;
      esac
    done
  done
  for _ in $(seq 50); do
    q=
    for p in ${pids[@]+"${pids[@]}"}; do q+=$(pgrep -s "$p"); done
    [ -z "$q" ] && break
    sleep 0.1
  done
  for p in ${pids[@]+"${pids[@]}"}; do pkill -KILL -s "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# QORVANE_DEMO_SEED picks the walls and dice; the same seed plays the same game.
# QORVANE_DEMO_DEPART=N:kind makes somebody leave after hand N (see the server's --help).
# QORVANE_DEMO_BOT_CHAT=N: a bot says a quick phrase or sends an emoticon every Nth discard
# (0 = the bots stay quiet); the phrases come from chat.ini beside the server.
# QORVANE_DEMO_PROPS=0 plays without props; on, the server hands out cigarettes to bet
# and a treasure chest every hand, and the client starts its props plug-in.
# With props the server also tells a prize pool, awards jade and a prize after every
# hand, and gives the player member level 3.
props=${QORVANE_DEMO_PROPS:-1}
# QORVANE_DEMO_MATCH=0 plays without matches; on, the server announces a match
# configuration served by its own HTTP server, and the client downloads it and
# shows the match button. The downloaded copy stays beside the client. The matches
# keep starting on the server's clock, and the client signs up by itself shortly before.
match=${QORVANE_DEMO_MATCH:-1}
match_config=${match_config:-$bin/served/match_demo.xml}
match_args=()
[ "$match" = 1 ] && match_args=(--match-config "$match_config")
[ "$match" = 1 ] && [ "$match_run" = 1 ] &&
  match_args+=(--match-run --match-signup-seconds "${QORVANE_DEMO_SIGNUP_S:-60}"
               --match-hands "${QORVANE_DEMO_MATCH_HANDS:-2}")
read -r -a server_args <<<"${QORVANE_DEMO_SERVER_ARGS:-}"
setsid "$bin/qorvane-tableserver" --port "$port" --seed "${QORVANE_DEMO_SEED:-1}" \
  --bot-chat-every "${QORVANE_DEMO_BOT_CHAT:-6}" \
  ${QORVANE_DEMO_DEPART:+--depart "$QORVANE_DEMO_DEPART"} \
  $([ "$props" = 1 ] && echo --props) \
  $([ "$props" = 1 ] && echo --jade 1234 --prize 5000 --pool 88888888 --vip 3) \
  $([ "$watch" = 1 ] && echo --spectators) \
  ${match_args[@]+"${match_args[@]}"} ${server_args[@]+"${server_args[@]}"} >"$work/server.log" &
server=$!
pids+=("$server")
for _ in $(seq 300); do
  listening=$(sed -n 's/^listening \([0-9][0-9]*\)$/\1/p' "$work/server.log" 2>/dev/null || true)
  [ -n "$listening" ] && break
  kill -0 "$server" 2>/dev/null || { echo "the table server ended" >&2; exit 1; }
  sleep 0.1
done
[ -n "$listening" ] || { echo "the table server does not listen" >&2; exit 1; }
port=$listening

# Starts a program in the background, in a session of its own; $! is its
# process id. A background job of a script ignores Ctrl-C; the programs get
# the signal back, as they would have it started from a terminal.
launch_apart() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "No display: running under xvfb-run" >&2
    (trap - INT QUIT; exec setsid xvfb-run -a "$@") &
  else
    (trap - INT QUIT; exec setsid "$@") &
  fi
}

# Waits for a program started apart and exits with its status. The shell
# runs a trap only once the command it waits on in the foreground has ended:
# waiting on a background one, a signal to the script ends everything at once.
wait_apart() {
  local rc=0
  while kill -0 "$1" 2>/dev/null; do
    wait "$1" && rc=0 || rc=$?
  done
  exit "$rc"
}

args="demo\$secret\$127.0.0.1\$$port\$Demo room\$0\$\$0\$\$\$0\$Vundo山庄\$\$0\$0\$"
if [ "$props" = 1 ]; then  # field 14: the props switch
  args="demo\$secret\$127.0.0.1\$$port\$Demo room\$0\$\$0\$\$\$0\$Vundo山庄\$\$1\$0\$"
fi
player=("$bin/qorvane-lobby" --caption "Vundo山庄" --client "$bin/qorvane" --args "$args")
launch_apart "${player[@]}"
pids+=("$!")
[ "$watch" = 0 ] && wait_apart "${pids[1]}"

# The spectator's login must come after the player's, or it would open a table of its own.
for _ in $(seq 300); do
  grep -q "^table: login demo" "$work/server.log" && break
  kill -0 "$server" 2>/dev/null || { echo "the table server ended" >&2; exit 1; }
  sleep 0.2
done
# The watch form: no "$" at the end; the last field is the number of the watched
# player (the server numbers its seats' users from 1000, the player sits at seat 0).
wargs="watcher\$secret\$127.0.0.1\$$port\$Demo room\$1000"
# The spectator's program folder: the client itself is a file of its own there
# (a client knows its folder by its own file, and a link would lead back to the
# player's); what it reads beside itself is linked, and so is the sound folder
# ../common. What it writes (its record info.qv, userinfo.ini, its lock when
# the session has no runtime folder) it writes there.
watch_bin="$work/watch/bin"
mkdir -p "$watch_bin"
ln "$bin/qorvane" "$watch_bin/qorvane" 2>/dev/null || cp "$bin/qorvane" "$watch_bin/qorvane"
for f in "$bin"/*; do
  case "${f##*/}" in
    qorvane | info.qv | userinfo.ini | qorvane.lock) ;;
    *) ln -s "$f" "$watch_bin/" ;;
  esac
done
[ -d "$bin/../common" ] && ln -s "$(cd "$bin/../common" && pwd)" "$work/watch/common"
# Its lobby stands beside the player's, not over it.
launch_apart "$bin/qorvane-lobby" --caption "Vundo观战" --slot 1 --client "$watch_bin/qorvane" \
  --args "$wargs"
pids+=("$!")
wait_apart "${pids[1]}"
