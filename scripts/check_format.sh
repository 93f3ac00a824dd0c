#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it.
# `bash scripts/check_format.sh --fix` rewrites them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src tools tests assets bench fuzz -name '*.cpp' -o -name '*.h')
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/qorvane-format.$$; then
  grep "error:" /tmp/qorvane-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/qorvane-format.$$
  echo "Run: bash scripts/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/qorvane-format.$$
echo "format: all files formatted"
