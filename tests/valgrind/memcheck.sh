#!/bin/sh
# The real program under Valgrind's Memcheck on the display DISPLAY names: start, type into
# the edits (one text is refused, its error box answered OK), Calculate, Close.
# Fails on any invalid read or write, any use of uninitialised memory, and any
# block definitely lost that gtk.supp does not explain.
#
#   with_xvfb tests/valgrind/memcheck.sh PROGRAM LAYOUT_CENTRES
# LAYOUT_CENTRES prints each control's centre from the layout ("name x y").
set -eu
program=$1
centres=$2
here=$(cd "$(dirname "$0")" && pwd)
log=${TMPDIR:-/tmp}/corvantile-memcheck.$$.log

[ -n "${DISPLAY:-}" ] || { echo "memcheck: no display: run it through with_xvfb" >&2; exit 2; }

valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=40 --suppressions="$here/gtk.supp" \
  --log-file="$log" "$program" &
pid=$!
fail() { echo "memcheck: $*" >&2; kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; cat "$log" >&2; rm -f "$log"; exit 1; }

win=$(timeout 120 xdotool search --sync --onlyvisible --name '^Corvantile$' | head -n 1) || true
[ -n "$win" ] || fail "the window never appeared"
points=$("$centres")
at() {
  point=$(printf '%s\n' "$points" | awk -v name="$1" '$1 == name { print $2, $3 }')
  [ -n "$point" ] || fail "no control $1 in the layout"
  # shellcheck disable=SC2086 # the point is two words, x and y
  xdotool mousemove --window "$win" $point click 1
}

at le_focallength
xdotool key ctrl+a type --delay 50 1000
at le_pxsize
xdotool key ctrl+a type --delay 50 5.4
at le_pxwidth                                # "12a" is refused on its last key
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
at b_calculate
at b_close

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
