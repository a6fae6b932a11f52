#!/usr/bin/env bash
# close_during_dialog.sh PROGRAM CLOSE_WINDOW: opens the Load dialog, and in a second start the Save
# dialog with a file named in it, and each time closes the main window as a window manager would:
# the program must end promptly with status 0 without saving. Needs a display of its own (real key
# strokes).
set -u
prog=$1
closeWindow=$2
. "$(dirname "$0")/e2e_common.sh"

# expectQuiet: nothing on standard output (such as "No File Selected") and no complaint.
expectQuiet() {
  [ ! -s "$tmp/out" ] || fail "unexpected output: $(cat "$tmp/out")"
  [ ! -s "$tmp/err" ] || fail "the toolkit complained"
}

start
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space  # Load
waitForWindow '^Load from \.\.\. $' >/dev/null
# The dialog's modal grab would make the toolkit drop the close: a few milliseconds in practice.
closeAndExpectExit 10
expectQuiet

start
xdotool type --delay 10 'a'
xdotool key Return
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space  # Save Set as ...
dialog=$(waitForWindow '^Save as \.\.\. $')
xdotool windowfocus --sync "$dialog"
xdotool type --delay 10 "$tmp/not-saved.txt"  # into the name field, which has the focus
xdotool key ctrl+a ctrl+c
expectClipboard "$tmp/not-saved.txt"
closeAndExpectExit 10
expectQuiet
[ ! -e "$tmp/not-saved.txt" ] || fail "the Set was saved when the window was closed"
echo "closed during a file dialog: ended with status 0, nothing saved"
