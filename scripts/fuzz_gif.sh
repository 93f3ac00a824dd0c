#!/usr/bin/env bash
# Fuzzes the GIF core (parser, LZW decoder, frame strip, drawing, encoder)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, for a
# bounded time. Needs Debian's clang and libclang-rt-14-dev.
#   bash scripts/fuzz_gif.sh [seconds]     (default 60)
# Output goes to build-fuzz/; a crashing input is left there as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz"
mkdir -p "$out/corpus"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi

gif="$root/src/media/gif"
clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" \
  "$root/fuzz/gif_fuzz.cpp" \
  "$gif/gif_frames.cpp" "$gif/gif_parser.cpp" "$gif/gif_lzw.cpp" \
  "$gif/frame_strip.cpp" "$gif/gif_draw.cpp" "$gif/gif_encoder.cpp" \
  -o "$out/gif_fuzz"

python3 "$root/fuzz/make_seeds.py" "$out/corpus"
cd "$out"
./gif_fuzz -max_total_time="$seconds" -dict="$root/fuzz/gif.dict" -max_len=8192 \
  -rss_limit_mb=2048 -print_final_stats=1 corpus
