# Helpers of the end-to-end scripts, sourced by them. They drive the real program with real key
# strokes (xdotool) on a display of their own and read its views back through the clipboard.
# The caller sets prog and, if it wants, the program's working folder through `start`.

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

readonly mainTitle='^TABLEAU-BASED SATISFIABILITY TEST FOR PLTL$'

# start ARGS...: runs the program in $tmp/work with its file chooser's settings and recently used
# files kept under $tmp; sets pid and wid, and gives the window the keyboard focus.
start() {
  mkdir -p "$tmp/work" "$tmp/config/gtk-2.0" "$tmp/data"
  # Open dialogs start in the working folder, not in the recently used files.
  printf '[Filechooser Settings]\nStartupMode=cwd\n' >"$tmp/config/gtk-2.0/gtkfilechooser.ini"
  (cd "$tmp/work" &&
    exec env -u GTK_MODULES XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
      "$prog" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null) &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "$mainTitle" | head -1)
  [ -n "$wid" ] || fail "no window"
  xdotool windowfocus --sync "$wid"
}

# expectClipboardFile FILE: the clipboard holds exactly the bytes of FILE once GTK has copied
# them (waits up to 10 s).
expectClipboardFile() {
  for _ in $(seq 100); do
    xclip -o -selection clipboard >"$tmp/clip" 2>/dev/null && cmp -s "$tmp/clip" "$1" && return 0
    sleep 0.1
  done
  fail "clipboard holds '$(cat "$tmp/clip")', wanted '$(cat "$1")'"
}

# expectClipboard TEXT: the same for a printf format.
expectClipboard() {
  printf "$1" >"$tmp/expected"
  expectClipboardFile "$tmp/expected"
}

# waitForWindow TITLE_REGEX: the id of the visible window with that title (waits up to 30 s).
waitForWindow() {
  local id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || fail "no window '$1'"
  echo "$id"
}

# waitForNoWindow TITLE_REGEX: waits up to 10 s until no visible window has that title.
waitForNoWindow() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$1' is still there"
}

# loadThroughDialog FILE: in the Load dialog the user has just opened, types FILE as the
# location (checked through the clipboard) and loads it; the dialog must close, and the main
# window gets the keyboard focus back.
loadThroughDialog() {
  local dialog
  dialog=$(waitForWindow '^Load from \.\.\. $')
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+l
  xdotool type --delay 10 "$1"
  xdotool key ctrl+a ctrl+c
  expectClipboard "$1"
  xdotool key Return
  waitForNoWindow '^Load from \.\.\. $'
  xdotool windowfocus --sync "$wid"
}

# closeAndExpectExit MAX_TENTHS: closes the main window as a window manager would; the program
# must end within MAX_TENTHS tenths of a second, with status 0.
closeAndExpectExit() {
  local tenths=0
  "$closeWindow" "$wid" || fail "close_window failed"
  while kill -0 "$pid" 2>/dev/null; do
    [ "$tenths" -ge "$1" ] && fail "still running $1 tenths of a second after its window was closed"
    sleep 0.1
    tenths=$((tenths + 1))
  done
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status"
}
