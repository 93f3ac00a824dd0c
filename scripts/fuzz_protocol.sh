#!/usr/bin/env bash
# Fuzzes the message decoders and encoders (src/protocol) with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer, for a bounded time.
#   bash scripts/fuzz_protocol.sh [seconds]     (default 60)
# Output goes to build-fuzz/; a crashing input is left there as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz"
mkdir -p "$out/protocol-corpus"
bash "$root/scripts/setup.sh" bench

src="$root/src"
# shellcheck disable=SC2046
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" $(pkg-config --cflags Qt6Core) \
  "$root/fuzz/protocol_fuzz.cpp" "$src"/protocol/{ids,frame,text_fields,received_session,received_play,received_records,sent}.cpp \
  "$src/platform/gbk.cpp" \
  $(pkg-config --libs Qt6Core) -o "$out/protocol_fuzz"

cd "$out"
./protocol_fuzz -max_total_time="$seconds" -max_len=272 -rss_limit_mb=2048 -print_final_stats=1 protocol-corpus
