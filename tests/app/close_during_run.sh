#!/usr/bin/env bash
# close_during_run.sh PROGRAM CLOSE_WINDOW: starts a Branch Counter that would run for a minute,
# waits for its progress dialog over the window, then closes the main window: the program must
# end promptly with status 0. Needs a display of its own (real key strokes).
set -u
prog=$1
closeWindow=$2
. "$(dirname "$0")/e2e_common.sh"

# A disjunction of every two of the letters a to p: the count would go on until the time bound of
# a minute. The Set comes from a file, loaded as a user would.
letters=abcdefghijklmnop
for i in $(seq 0 15); do
  for j in $(seq $((i + 1)) 15); do printf '  %s | %s\n' "${letters:i:1}" "${letters:j:1}"; done
done >"$tmp/set"
start
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space  # Load
loadThroughDialog "$tmp/set"
xdotool key shift+Tab ctrl+shift+Tab ctrl+a ctrl+c  # the Set view
expectClipboardFile "$tmp/set"
xdotool key ctrl+Tab ctrl+Tab Tab Tab Tab Tab space  # Branch Counter

dialog=$(waitForWindow '^Branch Counter$')
eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/main/')"
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/dialog/')"
# shellcheck disable=SC2154
[ "$dialogX" -ge "$mainX" ] && [ "$dialogY" -ge "$mainY" ] &&
  [ $((dialogX + dialogWIDTH)) -le $((mainX + mainWIDTH)) ] &&
  [ $((dialogY + dialogHEIGHT)) -le $((mainY + mainHEIGHT)) ] ||
  fail "the progress dialog is not over the window"

# A few milliseconds in practice: a second leaves room for a loaded machine, while a run that
# is not cancelled would go on for most of a minute.
closeAndExpectExit 10
[ ! -s "$tmp/out" ] || fail "unexpected output: $(cat "$tmp/out")"
[ ! -s "$tmp/err" ] || fail "the toolkit complained"
echo "closed during a run: ended with status 0"
