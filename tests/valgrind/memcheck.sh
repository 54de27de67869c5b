#!/bin/sh
# The real program under Valgrind's Memcheck on a private Xvfb: start, type into
# the edits (one text is refused, its error box answered OK), Calculate, Close.
# Fails on any invalid read or write, any use of uninitialised memory, and any
# block definitely lost that gtk.supp does not explain.
#
#   tests/valgrind/memcheck.sh PROGRAM
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
log=${TMPDIR:-/tmp}/corvantile-memcheck.$$.log

if [ -z "${CORVANTILE_MEMCHECK_DISPLAY:-}" ]; then
  # Re-run inside a private Xvfb; the number is spread by pid, as parallel runs race for the first free one.
  CORVANTILE_MEMCHECK_DISPLAY=1 exec xvfb-run -a -n $((300 + $$ % 600)) \
    -s "-screen 0 1600x1200x24 -nolisten tcp" "$0" "$@"
fi

valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --suppressions="$here/gtk.supp" \
  --log-file="$log" "$program" &
pid=$!
fail() { echo "memcheck: $*" >&2; kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; cat "$log" >&2; rm -f "$log"; exit 1; }

win=$(timeout 120 xdotool search --sync --onlyvisible --name '^Corvantile$' | head -n 1) || true
[ -n "$win" ] || fail "the window never appeared"
at() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

at 128 116                                   # focal length
xdotool key ctrl+a type --delay 50 1000
at 128 23                                    # pixel size
xdotool key ctrl+a type --delay 50 5.4
at 128 54                                    # width: "12a" is refused on its last key
xdotool key ctrl+a type --delay 50 12a
# The box is the dialog transient for the main window: GTK's tooltip popup
# carries the program's name too.
errorbox() {
  for w in $(xdotool search --onlyvisible --name '^corvantile$'); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -qx "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$win")" &&
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG' && { echo "$w"; return; }
  done
  true
}
box=""
for _ in $(seq 1200); do
  box=$(errorbox)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no error box for 12a"
xdotool windowfocus --sync "$box" key Return  # OK
# The box stands over the main window: the next click is for Calculate, not the box.
for _ in $(seq 1200); do
  [ -z "$(errorbox)" ] && break
  sleep 0.1
done
[ -z "$(errorbox)" ] || fail "the error box stayed after OK"
at 76 163                                    # Calculate
at 45 284                                    # Close

status=0
timeout 120 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.2; done" || fail "the program did not end after Close"
wait "$pid" || status=$?
grep -E "ERROR SUMMARY|definitely lost:" "$log" || true
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  rm -f "$log"
  echo "memcheck: errors in the program (status $status)" >&2
  exit 1
fi
rm -f "$log"
