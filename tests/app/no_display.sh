#!/usr/bin/env bash
# no_display.sh PROGRAM: without a reachable display the program writes one line naming itself
# and exits with status 1.
set -u
prog=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# check ARGV0 EXPECTED_STDERR [ENV_ARGS...] -- [PROGRAM_ARGS...]
check() {
  local argv0=$1 expected=$2
  shift 2
  local envArgs=()
  while [ "$1" != -- ]; do envArgs+=("$1"); shift; done
  shift
  env -u GTK_MODULES "${envArgs[@]}" bash -c 'exec -a "$0" "$@"' "$argv0" "$prog" "$@" \
    >"$tmp/out" 2>"$tmp/err" </dev/null
  local status=$?
  printf '%s\n' "$expected" >"$tmp/expected"
  if [ "$status" -ne 1 ] || [ -s "$tmp/out" ] || ! cmp -s "$tmp/err" "$tmp/expected"; then
    echo "FAIL: argv0 '$argv0' ${envArgs[*]} args '$*': status $status" >&2
    echo "  stdout: $(cat "$tmp/out")" >&2
    echo "  stderr: $(cat "$tmp/err")" >&2
    echo "  wanted: $expected" >&2
    failures=$((failures + 1))
  fi
}

check "$prog" "pltl-tableau: Cannot initialize GUI." -u DISPLAY --
check /some/where/other-name "other-name: Cannot initialize GUI." -u DISPLAY -- an-argument
check plain "plain: Cannot initialize GUI." -u DISPLAY --
# The toolkit's own option wins over the environment.
check "$prog" "pltl-tableau: Cannot initialize GUI." DISPLAY="${DISPLAY:-:0}" -- --display=:4321
exit $((failures > 0))
