#!/usr/bin/env bash
# Runs one test binary with fresh settings, data and temporary folders of its own.
# With --own-copy PROGRAM, PROGRAM runs from a copy in the entry's own folder: the program keeps
# its downloads and update folders next to itself, and entries that run one binary at once would
# otherwise take each other's files away.
set -eu
home=$1; shift
rm -rf "$home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run" "$home/tmp"
chmod 700 "$home/run"
if [ "${1:-}" = "--own-copy" ]; then
  program=$2; shift 2
  mkdir -p "$home/program"
  copy="$home/program/$(basename "$program")"
  cp "$program" "$copy"
  args=()
  for a in "$@"; do
    if [ "$a" = "$program" ]; then args+=("$copy"); else args+=("$a"); fi
  done
  set -- "${args[@]}"
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp" HOME="$home"
cd "$home"
exec "$@"
