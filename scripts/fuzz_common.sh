# Sourced by scripts/fuzz_smoke.sh and scripts/fuzz_long.sh: builds every fuzz
# target (the fuzz preset, clang, into build-fuzz/), writes the generated
# seeds, and says how each target is run.
#   fuzz_build SEEDS      build, then write the seeds under SEEDS/
#   fuzz_targets          the targets, in the order they are run
#   fuzz_options NAME     NAME's options, one a line (seed folders last)
#   fuzz_asan NAME        NAME's ASAN_OPTIONS ("" for the defaults)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build-fuzz"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}

fuzz_build() {
  local seeds=$1
  bash "$root/scripts/setup.sh" test
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  (cd "$root" && cmake --preset fuzz "${launcher[@]}" >/dev/null &&
    cmake --build --preset fuzz --parallel "${QORVANE_JOBS:-$(nproc)}")
  mkdir -p "$seeds/frames" "$seeds/gifs"
  python3 "$root/fuzz/make_frame_seeds.py" "$seeds/frames" >/dev/null
  python3 "$root/fuzz/make_seeds.py" "$seeds/gifs" >/dev/null
}

fuzz_targets() { echo protocol_fuzz dispatcher_fuzz gif_fuzz config_fuzz ini_fuzz; }

# Seeds are read from $seeds (set by the caller to fuzz_build's folder).
fuzz_options() {
  case "$1" in
    protocol_fuzz) printf '%s\n' -max_len=272 "$seeds/frames" ;;
    # A reused client keeps what it allocated from one input to the next
    # (also past an end mid-handler); leaks are the unit suite's to find.
    dispatcher_fuzz) printf '%s\n' -max_len=272 -detect_leaks=0 "$seeds/frames" ;;
    gif_fuzz) printf '%s\n' -max_len=8192 "-dict=$root/fuzz/gif.dict" "$seeds/gifs" ;;
    config_fuzz) printf '%s\n' -max_len=65536 "$out/config-seeds" ;;
    ini_fuzz) printf '%s\n' -max_len=65536 "$root/fuzz/seeds/ini" ;;
    *) echo "fuzz: unknown target $1" >&2; return 1 ;;
  esac
}

fuzz_asan() {
  case "$1" in
    # A small quarantine and short allocation stacks keep the allocator
    # from costing more than the client.
    dispatcher_fuzz) echo detect_leaks=0:quarantine_size_mb=4:max_malloc_fill_size=0:malloc_context_size=8 ;;
    # Many small allocations an input: filling each and keeping long
    # allocation stacks would cost more than the code under test.
    config_fuzz | ini_fuzz) echo max_malloc_fill_size=0:malloc_context_size=8 ;;
    *) echo "" ;;
  esac
}
