#!/usr/bin/env bash
# Starts the real program under Xvfb against the virtual amplifier and checks start-up as a user
# meets it: the model is detected and its window opens, a second instance warns and ends with 0,
# the "Language" setting picks the translation, exit code -1 and a program update start the new
# program without meeting the lock, a new program that does not start gives way to the running one
# and is told, an update killed at any step of its handover leaves a program that runs, a full disk
# is told, and a temporary folder or a settings file the program may not write is told.
#   xvfb_startup.sh <program with the test hooks> <work folder> [<program as shipped>]
# The program with the hooks is the shipped one with another main (tests/startup/hooked_main.cpp);
# the shipped one must answer none of them.
# Screenshots are left in <work folder>/screens.
set -u
if [ "${1:-}" != "--inner" ]; then
  bin=$1 work=$2 shipped=${3:-}
  rm -rf "$work"
  mkdir -p "$work"/{config,data,cache,run,tmp,screens}
  chmod 700 "$work/run"
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp" HOME="$work"
  unset QT_QPA_PLATFORM DSPTUNER_TRACE DSPTUNER_TEST_EXIT_CODE
  # A screen of its own, so runs side by side never share one; this script runs again inside it.
  exec "$(cd "$(dirname "$0")" && pwd)/../../tools/run-xvfb.sh" 1920x1080 100 "$0" --inner "$bin" "$work" "$shipped"
fi
bin=$2 work=$3 shipped=$4
here=$(cd "$(dirname "$0")" && pwd)
conf="$XDG_CONFIG_HOME/Veltro-Nuvo/dsp-tuner.conf"
lockfile="$TMPDIR/veltro_nuvo2.lock"
failures=0
pids=()

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

# wait_for <log> <pattern> [seconds] [count]: until the log holds the pattern (count times).
wait_for() {
  local log=$1 pattern=$2 limit=${3:-60} count=${4:-1} i n
  for ((i = 0; i < limit * 10; i++)); do
    n=$(grep -c -- "$pattern" "$log" 2>/dev/null)
    [ "${n:-0}" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}

stop() { # stop <pid>: a process this script started
  local pid=$1
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null
}

# escape_until_gone <pid>: answers the boxes of a process with Escape until it ends, then its code in $rc.
escape_until_gone() {
  local pid=$1
  for _ in $(seq 120); do
    kill -0 "$pid" 2>/dev/null || break
    /usr/bin/python3 "$here/xkey.py" Escape
    sleep 0.5
  done
  if kill -0 "$pid" 2>/dev/null; then
    stop "$pid"; rc=timeout
  else
    wait "$pid"; rc=$?
  fi
}

start() { # start <log> [env assignments...]: runs the program in the background, its pid in $pid
  local log=$1; shift
  env "$@" "$bin" >"$log" 2>&1 &
  pid=$!
  pids+=($pid)
}

# 0. The shipped program holds none of the test hooks.
if [ -n "$shipped" ]; then
  if grep -q -a 'DSPTUNER_TEST_' "$shipped"; then fail "the shipped program holds test hooks"; else pass "the shipped program holds no test hooks"; fi
fi

# 1. A virtual Kite is detected and its window opens; the update folders are removed.
bindir=$(dirname "$bin")
mkdir -p "$bindir/old/sub" "$bindir/tmp/sub"
touch "$bindir/old/sub/file" "$bindir/tmp/file"
log=$work/detect.log
start "$log" DSPTUNER_VIRTUAL=Kite DSPTUNER_STATE="$work/kite.state"
if wait_for "$log" 'INTO model >>> "Kite' && wait_for "$log" 'createModelWindow shown: "Kite"'; then
  pass "Kite detected, its window shown"
  sleep 1
  import -window root "$work/screens/kite-window.png" 2>/dev/null
else
  fail "Kite not detected or its window not shown"; cat "$log"
fi
if grep -q 'delete old dir success!!!' "$log" && grep -q 'delete tmp dir success!!!' "$log" &&
  [ ! -e "$bindir/old" ] && [ ! -e "$bindir/tmp" ]; then
  pass "old and tmp removed"
else
  fail "old and tmp not removed"
fi
grep -q 'veltro_en.qm" loaded: true' "$log" && pass "first start installs English" || fail "first start: no English"
grep -q '^Language=0' "$conf" 2>/dev/null && pass "first start stores Language=0" || fail "Language=0 not stored"

# 2. A second instance warns and ends with 0 without showing the panel. Its warning already speaks the
#    stored language (English here): the translation is installed before the box comes up.
#    An update's mark and "old" waiting beside it belong to the instance holding the lock: the
#    refused start leaves both as they are.
sed -i 's/^Language=.*/Language=2/' "$conf"
mkdir -p "$bindir/old"
echo "$pid" >"$bindir/old/update-pending"
cp "$bin" "$bindir/old/kept-program"
log2=$work/second.log
env DSPTUNER_VIRTUAL=Kite "$bin" >"$log2" 2>&1 &
second=$!
pids+=($second)
wait_for "$log2" 'another instance holds the lock' 60
sleep 1
import -window root "$work/screens/second-instance.png" 2>/dev/null
escape_until_gone "$second"
if [ "$rc" = timeout ]; then
  fail "second instance still running"
else
  if [ "$rc" -eq 0 ] && grep -q 'another instance holds the lock' "$log2" && ! grep -q 'befor a.exec' "$log2"; then
    pass "second instance warned and returned 0"
  else
    fail "second instance: rc $rc"; cat "$log2"
  fi
  installed=$(grep -n 'veltro_en.qm" loaded: true' "$log2" | head -n1 | cut -d: -f1)
  warned=$(grep -n 'another instance holds the lock' "$log2" | head -n1 | cut -d: -f1)
  if [ -n "$installed" ] && [ -n "$warned" ] && [ "$installed" -lt "$warned" ]; then
    pass "second instance installs English before its warning"
  else
    fail "second instance warns before its translation is installed"; cat "$log2"
  fi
fi
if [ -e "$bindir/old/update-pending" ] && [ ! -e "$bindir/old/update-taken" ] && cmp -s "$bin" "$bindir/old/kept-program"; then
  pass "second instance leaves the update's mark and old alone"
else
  fail "second instance touched the update's mark or old"; ls -l "$bindir/old" 2>&1; cat "$log2"
fi
rm -rf "$bindir/old"
stop "$pid"

# 3. The stored language picks the translation; an unknown code is replaced by "0".
# Qt's own translation of the same language comes beside ours (English needs none).
for row in "1 cn zh_CN" "3 de de" "4 fr fr" "7 kr ko" "8 en -" "en en -"; do
  set -- $row
  mkdir -p "$(dirname "$conf")"
  printf '[General]\nLanguage=%s\n' "$1" >"$conf"
  log=$work/lang-$1.log
  start "$log" DSPTUNER_VIRTUAL=
  if wait_for "$log" "veltro_$2.qm\" loaded: true" 60; then pass "Language=$1 installs $2"; else fail "Language=$1"; cat "$log"; fi
  if [ "$3" = - ]; then
    ! grep -q 'installQtTranslation' "$log" && pass "Language=$1: none of Qt's" || fail "Language=$1: Qt's translation installed"
  else
    # Qt's translation is installed just after ours: its line may not be written yet.
    wait_for "$log" "installQtTranslation \"qtbase_$3\" from" 10 && pass "Language=$1 installs qtbase_$3" ||
      fail "Language=$1: no qtbase_$3"
  fi
  if [ "$1" = 3 ]; then
    sleep 1
    import -window root "$work/screens/panel-de.png" 2>/dev/null
  fi
  stop "$pid"
  case $1 in 8 | en) grep -q '^Language=0' "$conf" && pass "Language=$1 replaced by 0" || fail "Language=$1 not replaced" ;; esac
done
rm -f "$conf"

# 4. An amplifier waiting in its boot loader at start: declining the offer ends with 0, no panel.
log=$work/loader.log
env DSPTUNER_VIRTUAL=Kite:loader "$bin" >"$log" 2>&1 &
loader=$!
pids+=($loader)
wait_for "$log" 'found usb boot' 60
sleep 1
import -window root "$work/screens/loader-offer.png" 2>/dev/null
for _ in $(seq 40); do
  kill -0 "$loader" 2>/dev/null || break
  /usr/bin/python3 "$here/xkey.py" Escape
  sleep 0.5
done
if kill -0 "$loader" 2>/dev/null; then
  fail "boot-loader offer still open"; stop "$loader"
else
  wait "$loader"; rc=$?
  if [ "$rc" -eq 0 ] && grep -q 'found usb boot' "$log" && ! grep -q 'befor a.exec' "$log" &&
    ! grep -q 'delete .* dir success' "$log"; then
    pass "boot-loader offer declined: 0, no panel"
  else
    fail "boot-loader offer: rc $rc"; cat "$log"
  fi
fi

# 5. The selection panel as it first appears (no device), in English.
log=$work/panel.log
start "$log" DSPTUNER_VIRTUAL=
wait_for "$log" 'befor a.exec' 60 && sleep 1.5
import -window root "$work/screens/panel-en.png" 2>/dev/null
stop "$pid"

# 6. Exit code -1 starts a new copy, with the same environment, which detects the device again.
log=$work/restart.log
env DSPTUNER_VIRTUAL=Kite DSPTUNER_STATE="$work/kite.state" DSPTUNER_TEST_EXIT_CODE=-1 "$bin" >"$log" 2>&1 &
first=$!
pids+=($first)
wait "$first"; rc=$?
if [ "$rc" -eq 255 ] && grep -q 'after a.exec -1' "$log"; then pass "event loop ended with -1"; else fail "restart: rc $rc"; fi
if wait_for "$log" 'befor a.exec' 60 2 && wait_for "$log" 'createModelWindow shown: "Kite"' 60 &&
  ! grep -q 'another instance holds the lock' "$log"; then
  pass "a new copy started and detected the Kite"
else
  fail "no new copy after -1"; cat "$log"
fi
copy=$(head -n1 "$lockfile" 2>/dev/null)
[ -n "$copy" ] && [ "$copy" != "$first" ] && stop "$copy"

# 6b. A program update names the new program: it starts only once the old one has let go of the
#     lock, so it does not meet the lock ("The software is running!"); it detects the device.
next=$work/next-program
nextlog=$work/next-program.log
cat >"$next" <<EOF
#!/usr/bin/env bash
if [ -e "$lockfile" ]; then echo "lock held at start" >"$nextlog"; else echo "lock free at start" >"$nextlog"; fi
exec "$bin" >>"$nextlog" 2>&1
EOF
chmod +x "$next"
log=$work/update.log
env DSPTUNER_VIRTUAL=Kite DSPTUNER_STATE="$work/kite.state" DSPTUNER_TEST_EXIT_CODE=0 \
  DSPTUNER_TEST_NEXT_PROGRAM="$next" "$bin" >"$log" 2>&1 &
first=$!
pids+=($first)
wait "$first"; rc=$?
if [ "$rc" -eq 0 ] && wait_for "$nextlog" 'createModelWindow shown: "Kite"' 60 &&
  grep -q 'lock free at start' "$nextlog" && ! grep -q 'another instance holds the lock' "$nextlog"; then
  pass "the new program starts after the lock is released and detects the Kite"
else
  fail "program update: rc $rc"; cat "$log" "$nextlog" 2>/dev/null
fi
copy=$(head -n1 "$lockfile" 2>/dev/null)
[ -n "$copy" ] && [ "$copy" != "$first" ] && stop "$copy"

# Folders the program may not write. Root writes anywhere: its copy runs without the override.
drop=()
[ "$(id -u)" -eq 0 ] && drop=(setpriv --bounding-set -dac_override,-dac_read_search,-fowner --)

# running_from <program>: the pid of the instance holding the lock when it runs <program>, else empty.
running_from() {
  local p
  p=$(head -n1 "$lockfile" 2>/dev/null)
  [ -n "$p" ] && kill -0 "$p" 2>/dev/null && [ "$(readlink "/proc/$p/exe")" = "$1" ] && echo "$p"
}

# 6c. A program update installed as a downloaded one is, from a copy of the program in a folder of
#     its own. A new program that runs stays in its place. One that exits at once, crashes after a
#     second, is no program for this system, is cut short or runs without ever showing a window
#     gives way: the new program waits beside the running one, so the running one keeps its name;
#     the installer is told, and the running program starts again once the message is closed. So
#     does one that also makes the folder read-only (its file then stays beside the running one). In
#     a folder the program may not write, nothing is replaced and the installer learns which folder.
#     The program itself as the new one, made to crash or hang once its panel shows and before its
#     event loop runs, gives way too: showing a window is not yet running.
declare -A told=([exits]="exits 1 at once" [crashes]="crashes after a second" [text]="is not executable"
  [cut]="is the program cut at 1.5 MB" [hangs]="never shows a window" [locks]="makes the folder read-only"
  [real-crashes]="is the program crashing before its event loop" [real-hangs]="is the program hanging before its event loop")
#     On a disk with room for the download but not for the new program beside it, nothing is
#     replaced, the installer learns that the disk is full, and the download is removed at once.
for what in runs exits crashes text cut hangs real-crashes real-hangs locks read-only disk-full; do
  appdir=$work/app-$what
  chmod -R u+w "$appdir" 2>/dev/null
  rm -rf "$appdir"
  mkdir -p "$appdir"
  if [ "$what" = disk-full ]; then
    # The program and its download fit, a third copy does not.
    size=$(($(stat -c %s "$bin") * 2 + 524288))
    if ! mount -t tmpfs -o "size=$size" tmpfs "$appdir" 2>/dev/null; then
      echo "SKIP: a full disk needs a small file system of its own, which only root mounts"
      continue
    fi
  fi
  cp "$bin" "$appdir/dsp-tuner"
  # Beside the folder: start-up removes its "tmp" before the hook installs the file.
  download=$work/dsp-tuner-V9.9.9-$what
  case $what in
  runs | read-only | real-* | disk-full) { cat "$bin"; printf 'V9.9.9'; } >"$download" ;; # the program, one byte pattern more
  exits) printf '#!/bin/sh\nexit 1\n' >"$download" ;;
  crashes) printf '#!/bin/sh\nsleep 1\nkill -SEGV $$\n' >"$download" ;;
  text) printf 'not a program for this system\n' >"$download" ;;
  cut) head -c 1572864 "$bin" >"$download" ;;
  hangs) printf '#!/bin/sh\nexec sleep 600\n' >"$download" ;;
  locks) printf '#!/bin/sh\nchmod 555 "$(dirname "$0")"\nexit 1\n' >"$download" ;;
  esac
  printf '[General]\nLanguage=2\n' >"$conf"
  log=$work/update-$what.log
  run=()
  [ "$what" = read-only ] && chmod 555 "$appdir"
  case $what in read-only | locks) run=("${drop[@]}") ;; esac
  fault=
  case $what in real-crashes) fault=crash ;; real-hangs) fault=hang ;; esac
  env DSPTUNER_VIRTUAL= DSPTUNER_TEST_EXIT_CODE=0 DSPTUNER_TEST_INSTALL="$download" DSPTUNER_TEST_NEW_PROGRAM="$fault" \
    "${run[@]}" "$appdir/dsp-tuner" >"$log" 2>&1 &
  pid=$!
  pids+=($pid)
  case $what in
  runs)
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && stop "$pid"
    wait "$pid"; rc=$?
    new=$(running_from "$appdir/dsp-tuner")
    if [ "$rc" -eq 0 ] && grep -q 'the update stands' "$log" && [ -n "$new" ] && [ "$new" != "$pid" ] &&
      cmp -s "$download" "$appdir/dsp-tuner" && [ ! -e "$appdir/old" ] && ! grep -q 'does not run' "$log"; then
      pass "a new program that runs stays in the running one's place"
    else
      fail "program update that runs: rc $rc, new ${new:-none}"; cat "$log"; ls -lR "$appdir"
    fi
    [ -n "$new" ] && stop "$new"
    ;;
  read-only)
    if wait_for "$log" 'hooked_main the replacement failed' 60; then
      sleep 1
      import -window root "$work/screens/update-read-only.png" 2>/dev/null
    fi
    if grep -q "the replacement failed: The program cannot be updated: the folder $appdir cannot be written" "$log" &&
      kill -0 "$pid" 2>/dev/null && cmp -s "$bin" "$appdir/dsp-tuner" && [ "$(ls -A "$appdir")" = dsp-tuner ]; then
      pass "a read-only program folder: nothing replaced, the program goes on, the folder is named"
    else
      fail "program update into a read-only folder"; cat "$log"; ls -lR "$appdir"
    fi
    stop "$pid"
    ;;
  disk-full)
    wait_for "$log" 'hooked_main the replacement failed' 60
    if grep -q "the replacement failed: The program cannot be updated: the disk that holds the folder $appdir is full. The running program is kept unchanged." "$log" &&
      kill -0 "$pid" 2>/dev/null && cmp -s "$bin" "$appdir/dsp-tuner" && [ "$(cd "$appdir" && find . -type f)" = ./dsp-tuner ]; then
      pass "a full disk: nothing replaced, the program goes on, the disk is named full and the download is gone"
    else
      fail "program update onto a full disk"; cat "$log"; ls -lR "$appdir"; df "$appdir"
    fi
    stop "$pid"
    umount -l "$appdir"
    ;;
  *)
    if wait_for "$log" 'does not run' 120; then
      sleep 1
      import -window root "$work/screens/update-$what.png" 2>/dev/null
      # The box alone is up: one Escape closes it; another could reach the program started after it.
      for _ in 1 2 3; do
        /usr/bin/python3 "$here/xkey.py" Escape
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null || break
      done
    fi
    kill -0 "$pid" 2>/dev/null && stop "$pid"
    wait "$pid"; rc=$?
    back=
    for _ in $(seq 600); do
      back=$(running_from "$appdir/dsp-tuner")
      [ -n "$back" ] && break
      sleep 0.1
    done
    if [ -n "$back" ] && wait_for "$log" 'befor a.exec' 60 2; then
      sleep 1
      import -window root "$work/screens/update-$what-back.png" 2>/dev/null
    fi
    # The new program started (if it did) no longer runs.
    started=$(grep -o 'waits for it.*' "$log" >/dev/null && grep -o ' pid [0-9]*' "$log" | head -n1 | tr -dc '0-9')
    [ -n "$started" ] && kill -0 "$started" 2>/dev/null && { fail "the new program $started still runs"; stop "$started"; }
    # The program as the new one fails where it is made to, not for some other reason.
    hooked=yes
    case $what in real-*) grep -q "hooked_main the new program fails before its event loop: \"$fault\"" "$log" || hooked=no ;; esac
    if [ "$rc" -eq 0 ] && [ "$hooked" = yes ] &&
      grep -q 'does not run: The new program does not run on this computer. The current program is back in its place and starts again when you close this message.' "$log" &&
      cmp -s "$bin" "$appdir/dsp-tuner" && [ -z "$(ls -A "$appdir/old" 2>/dev/null)" ] && [ -n "$back" ]; then
      pass "a new program that ${told[$what]}: the running one is back and running, and the installer is told ($(grep -o 'ProgramHandover .* after [0-9]* ms' "$log" | grep -o 'after [0-9]* ms' | head -n1))"
    else
      fail "program update that ${told[$what]}: rc $rc, back ${back:-none}"; cat "$log"; ls -lR "$appdir"
    fi
    [ -n "$back" ] && stop "$back"
    ;;
  esac
  chmod -R u+w "$appdir" 2>/dev/null
done

# 6d. An update ended by force at each step of its handover: the running program ("old"), the new
#     one, or both. The program reaching the step stops there; the chosen ones are killed and the
#     others go on. Whatever is killed when, the program's name then holds a program that runs: the
#     running one, or the new one once it has shown that it runs; and that program's next start
#     leaves nothing of the update behind.
# in_appdir <folder>: the pids of the processes running a program from that folder.
in_appdir() {
  local p exe
  for p in /proc/[0-9]*; do
    exe=$(readlink "$p/exe" 2>/dev/null) || continue
    case $exe in "$1"/*) echo "${p#/proc/}" ;; esac
  done
}
killdownload=$work/dsp-tuner-V9.9.9-kill
{ cat "$bin"; printf 'V9.9.9'; } >"$killdownload"
for row in staged:old:old mark-made:old:old before-mark:old:new before-mark:new:old before-mark:both:old \
  mark-taken:old:new mark-taken:new:old mark-taken:both:old place-taken:old:new place-taken:new:new \
  place-taken:both:new; do
  IFS=: read -r at victim expected <<<"$row"
  appdir=$work/kill-$at-$victim
  rm -rf "$appdir"
  mkdir -p "$appdir"
  cp "$bin" "$appdir/dsp-tuner"
  printf '[General]\nLanguage=2\n' >"$conf"
  log=$work/kill-$at-$victim.log
  env DSPTUNER_VIRTUAL= DSPTUNER_TEST_EXIT_CODE=0 DSPTUNER_TEST_INSTALL="$killdownload" DSPTUNER_TEST_STOP_AT="$at" \
    "$appdir/dsp-tuner" >"$log" 2>&1 &
  old=$!
  pids+=($old)
  if ! wait_for "$log" "stops at $at\$" 120; then
    fail "killed $victim at $at: the step was not reached"; cat "$log"
    for p in $(in_appdir "$appdir"); do kill -CONT "$p"; stop "$p"; done
    continue
  fi
  stopped=$(grep -o "hooked_main [0-9]* stops at" "$log" | head -n1 | tr -dc 0-9)
  new=
  [ "$stopped" != "$old" ] && new=$stopped
  case $victim in
  old) kill -9 "$old"; [ -n "$new" ] && kill -CONT "$new" ;;
  new) kill -9 "$new"; kill -CONT "$old" ;;
  both) kill -9 "$old" ${new:+"$new"} ;;
  esac
  if [ "$victim" = new ]; then
    # The running program tells what became of the update and starts again, or ends as it stands.
    escape_until_gone "$old"
  else
    wait "$old" 2>/dev/null
    # The new program, going on alone, takes the program's name and clears the update.
    if [ -n "$new" ] && [ "$victim" = old ]; then
      for _ in $(seq 300); do [ -e "$appdir/old" ] || break; sleep 0.1; done
    fi
  fi
  sleep 0.5
  for p in $(in_appdir "$appdir"); do kill -CONT "$p"; stop "$p"; done
  sha=$(sha256sum "$appdir/dsp-tuner" 2>/dev/null | cut -c1-64)
  which=neither
  cmp -s "$bin" "$appdir/dsp-tuner" && which=old
  cmp -s "$killdownload" "$appdir/dsp-tuner" && which=new
  vlog=$work/kill-$at-$victim-next.log
  env DSPTUNER_VIRTUAL= DSPTUNER_TEST_EXIT_CODE=0 "$appdir/dsp-tuner" >"$vlog" 2>&1 &
  v=$!
  pids+=($v)
  for _ in $(seq 600); do kill -0 "$v" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$v" 2>/dev/null; then stop "$v"; rc=timeout; else wait "$v"; rc=$?; fi
  left=$(cd "$appdir" && find . -mindepth 1 ! -name dsp-tuner | tr '\n' ' ')
  if [ "$which" = "$expected" ] && [ "$rc" = 0 ] && grep -q 'befor a.exec' "$vlog" && [ -z "$left" ]; then
    pass "killed $victim at $at: the $which program holds the program's name and runs, nothing left (sha256 $sha)"
  else
    fail "killed $victim at $at: the $which program (expected $expected) at the name, next start rc $rc, left: $left"
    cat "$log" "$vlog"; ls -la "$appdir"
  fi
done

# 7. A temporary folder that takes no lock file is told as such, not as a second instance.
for row in "read-only:555:may not write in this folder" "missing:-:does not exist"; do
  IFS=: read -r what mode why <<<"$row"
  tmp=$work/tmp-$what
  rm -rf "$tmp"
  if [ "$mode" != - ]; then mkdir -p "$tmp" && chmod "$mode" "$tmp"; fi
  log=$work/lock-$what.log
  printf '[General]\nLanguage=2\n' >"$conf"
  env TMPDIR="$tmp" DSPTUNER_VIRTUAL=Kite "${drop[@]}" "$bin" >"$log" 2>&1 &
  locked=$!
  pids+=($locked)
  wait_for "$log" 'the lock file cannot be made' 60
  escape_until_gone "$locked"
  if [ "$rc" = 1 ] && grep -q "the lock file cannot be made.*$tmp" "$log" && grep -q "$why" "$log" &&
    ! grep -q 'another instance holds the lock' "$log" && ! grep -q 'befor a.exec' "$log"; then
    pass "$what temporary folder: the lock is told as not made there, and why"
  else
    fail "$what temporary folder: rc $rc"; cat "$log"
  fi
  chmod 755 "$tmp" 2>/dev/null
done

# 8. A read-only settings file: the start-up's write of the language is told, once, and the file
#    keeps what it held.
mkdir -p "$(dirname "$conf")"
printf '[General]\nLanguage=8\n' >"$conf"
chmod 444 "$conf"
log=$work/settings-read-only.log
env DSPTUNER_VIRTUAL= DSPTUNER_TEST_EXIT_CODE=0 "${drop[@]}" "$bin" >"$log" 2>&1 &
ro=$!
pids+=($ro)
wait_for "$log" 'SettingsStore cannot save' 60
escape_until_gone "$ro"
told=$(grep -c 'SettingsStore cannot save' "$log")
if [ "$told" -eq 1 ] && grep -q "cannot save.*dsp-tuner.conf" "$log" && grep -q 'may not write' "$log" &&
  grep -q 'veltro_en.qm" loaded: true' "$log" && grep -q '^Language=8' "$conf"; then
  pass "read-only settings file: told once, the file unchanged"
else
  fail "read-only settings file: told $told times, rc $rc"; cat "$log"
fi
chmod 644 "$conf"

# 9. The same warning while a unit is found: the model window that opens over the model picker does
#    not cover the box that blocks it. xwininfo lists the top-level windows from the top down.
printf '[General]\nLanguage=8\n' >"$conf"
chmod 444 "$conf"
log=$work/settings-read-only-window.log
env DSPTUNER_VIRTUAL=Kite "${drop[@]}" "$bin" >"$log" 2>&1 &
pid=$!
pids+=($pid)
if wait_for "$log" 'SettingsStore cannot save' 60 && wait_for "$log" 'createModelWindow shown: "Kite"' 60; then
  sleep 1.5
  import -window root "$work/screens/warning-above-window.png" 2>/dev/null
  # The box is about 480 px wide, the window far wider; only mapped windows count.
  order=$(xwininfo -root -children | grep -E '^ +0x' | while read -r id _; do
    info=$(xwininfo -id "$id")
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    if [ "$w" -ge 400 ] && [ "$w" -le 600 ]; then echo "box"; elif [ "$w" -gt 1000 ]; then echo window; else echo "other-$w"; fi
  done | tr '\n' ' ')
  case "$order" in
  *"box window"*) pass "read-only settings file with a unit: the warning stays above the model window ($order)" ;;
  *) fail "read-only settings file with a unit: stacking \"$order\"" ;;
  esac
else
  fail "read-only settings file with a unit: no warning or no window"; cat "$log"
fi
stop "$pid"
chmod 644 "$conf"
rm -f "$conf"

for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && stop "$p"; done
echo "screenshots in $work/screens"
[ "$failures" -eq 0 ]
