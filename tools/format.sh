#!/usr/bin/env bash
# Formats every C++ file the repository tracks; with --check, only says which differ.
set -euo pipefail
cd "$(dirname "$0")/.."
cf=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format)}
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' -not -path './build*')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${1:-}" = "--check" ]; then
  "$cf" --dry-run --Werror "${files[@]}"
else
  "$cf" -i "${files[@]}"
fi
