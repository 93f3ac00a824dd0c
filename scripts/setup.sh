#!/usr/bin/env bash
# Installs the Debian packages a purpose needs; several purposes may be named.
#   bash scripts/setup.sh demo     build and run the client, lobby stand-in and table server
#   bash scripts/setup.sh test     the above, plus the test frameworks, the format check and
#                                  the fuzzer's clang (the tests build the fuzz targets)
#   bash scripts/setup.sh bench    the above, plus the reference libraries
# Idempotent: refreshes the package lists and installs only what is missing.
set -euo pipefail

demo=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libxcb1-dev libx11-xcb-dev libfontconfig-dev
  fonts-wqy-microhei fonts-noto-color-emoji
  qt6-svg-dev kdegames-mahjongg-data-kf5
  qt6-webengine-dev libqt6webenginecore6-bin libqt6webengine6-data
  libsdl2-dev libsdl2-mixer-dev
  espeak-ng sox python3
  xvfb xauth
  xdg-utils
  procps
)
test=(libgtest-dev libgmock-dev googletest x11-utils clang-format xdotool imagemagick openbox
  clang libclang-rt-14-dev lld)
bench=(libbenchmark-dev libssl-dev libgif-dev)

[ $# -eq 0 ] && set -- demo
packages=("${demo[@]}")
for purpose in "$@"; do
  case "$purpose" in
    demo) ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${test[@]}" "${bench[@]}") ;;
    *) echo "setup.sh: unknown purpose '$purpose' (demo, test, bench)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
