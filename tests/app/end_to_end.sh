#!/usr/bin/env bash
# end_to_end.sh PROGRAM CLOSE_WINDOW SET_RESULTS: starts the real program and uses it as a user
# would, with real key strokes: types formulas, runs the Satisfiability Test and the Branch
# Counter, saves the Set, clears everything, loads the Set back, and closes the window as a
# window manager would. SET_RESULTS gives the texts the buttons must insert. Needs a display of
# its own: other clients must not take the keyboard focus.
set -u
prog=$1
closeWindow=$2
setResults=$3
. "$(dirname "$0")/e2e_common.sh"

# The display comes as the toolkit's own option; the other argument is ignored.
start --display="$DISPLAY" ignored-argument

# The entry has the focus at start-up.
xdotool type --delay 10 '(F a) & (G ((a U b) -> (X a)))'
xdotool key Return
xdotool type --delay 10 'a &'  # its first parse is the atom: ' &' is dropped
xdotool key Return
xdotool type --delay 10 '& a'
xdotool key Return
xdotool key ctrl+a ctrl+c
expectClipboard '& a'  # refused: still in the entry

set='  ( F a ) & ( G ( ( a U b ) -> ( X a ) ) )\n  a\n'
printf "$set" >"$tmp/set"
xdotool key Tab ctrl+a ctrl+c  # Tab leaves the entry for the Set view
expectClipboardFile "$tmp/set"
"$setResults" <"$tmp/set" >"$tmp/results"
"$setResults" --count <"$tmp/set" >"$tmp/count"
cat "$tmp/results" "$tmp/count" >"$tmp/both"

# The focus chain: entry, Set view, Results view, then the buttons from "Load Set from ... " to
# "Clear All", and round again. In a text view Tab and shift+Tab type a tab: ctrl+Tab and
# ctrl+shift+Tab leave it.
xdotool key ctrl+shift+Tab                             # the entry
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space  # Satisfiability Test
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab    # the Results view
xdotool key ctrl+a ctrl+c
expectClipboardFile "$tmp/results"
xdotool key ctrl+End ctrl+Tab Tab Tab Tab Tab space    # Branch Counter, result at the end
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a ctrl+c
expectClipboardFile "$tmp/both"

xdotool key ctrl+Tab Tab space                         # Save Set as ...
dialog=$(waitForWindow '^Save as \.\.\. $')
xdotool windowfocus --sync "$dialog"
xdotool type --delay 10 "$tmp/saved.txt"               # into the name field, which has the focus
xdotool key ctrl+a ctrl+c
expectClipboard "$tmp/saved.txt"
xdotool key Return
waitForNoWindow '^Save as \.\.\. $'
cmp -s "$tmp/saved.txt" "$tmp/set" || fail "saved file holds '$(cat "$tmp/saved.txt")'"

xdotool windowfocus --sync "$wid"
xdotool key Tab Tab Tab Tab Tab space                  # Clear All
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space  # Load Set from ...
loadThroughDialog "$tmp/saved.txt"

xdotool key shift+Tab ctrl+shift+Tab ctrl+a ctrl+c     # the Set view: the file, once
expectClipboardFile "$tmp/set"
xdotool key ctrl+Tab ctrl+Tab Tab Tab Tab Tab space    # Branch Counter into the emptied Results
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a ctrl+c
expectClipboardFile "$tmp/count"

closeAndExpectExit 50
[ ! -s "$tmp/out" ] || fail "unexpected output: $(cat "$tmp/out")"
[ ! -s "$tmp/err" ] || fail "the toolkit complained"
echo "end to end: typed, tested, counted, saved, cleared, loaded and closed with status 0"
