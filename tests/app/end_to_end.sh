#!/usr/bin/env bash
# end_to_end.sh PROGRAM CLOSE_WINDOW: starts the real program, types into its window with real
# key strokes, reads the Set view back through the clipboard and closes the window as a window
# manager would. Needs a display of its own: other clients must not take the keyboard focus.
set -u
prog=$1
closeWindow=$2
tmp=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "program's stderr:" >&2
  cat "$tmp/err" >&2
  exit 1
}

# expectClipboard TEXT: the clipboard holds exactly TEXT (printf format) once GTK has copied it.
expectClipboard() {
  printf "$1" >"$tmp/expected"
  for _ in $(seq 100); do
    xclip -o -selection clipboard >"$tmp/clip" 2>/dev/null && cmp -s "$tmp/clip" "$tmp/expected" &&
      return 0
    sleep 0.1
  done
  fail "clipboard holds '$(cat "$tmp/clip")', wanted '$(cat "$tmp/expected")'"
}

# The display comes as the toolkit's own option; the other argument is ignored.
env -u GTK_MODULES -u DISPLAY "$prog" --display="$DISPLAY" ignored-argument \
  >"$tmp/out" 2>"$tmp/err" </dev/null &
pid=$!
title='^TABLEAU-BASED SATISFIABILITY TEST FOR PLTL$'
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -1)
[ -n "$wid" ] || fail "no window"
xdotool windowfocus --sync "$wid"

# The entry has the focus at start-up.
xdotool type --delay 10 '(F a) & (G ((a U b) -> (X a)))'
xdotool key Return
xdotool type --delay 10 'a &'  # its first parse is the atom: ' &' is dropped
xdotool key Return
xdotool type --delay 10 '& a'
xdotool key Return
xdotool key ctrl+a ctrl+c
expectClipboard '& a'  # refused: still in the entry

xdotool key Tab ctrl+a ctrl+c  # Tab leaves the entry for the Set view
expectClipboard '  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n  a\n'

"$closeWindow" "$wid" || fail "close_window failed"
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after its window was closed"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status"
[ ! -s "$tmp/out" ] || fail "unexpected output: $(cat "$tmp/out")"
[ ! -s "$tmp/err" ] || fail "the toolkit complained"
echo "end to end: typed, read back and closed with status 0"
