#!/usr/bin/env bash
# Runs one test binary with fresh settings, data and temporary folders of its own.
set -eu
home=$1; shift
rm -rf "$home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run" "$home/tmp"
chmod 700 "$home/run"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp" HOME="$home"
cd "$home"
exec "$@"
