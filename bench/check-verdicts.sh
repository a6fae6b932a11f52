#!/usr/bin/env bash
# Runs set-results on every benchmark Set and compares its answer with verdicts.tsv.
# Usage: bench/check-verdicts.sh BUILD_DIR [MAX_NODES] [JOBS]  (run by hand, not in CI)
# Prints one line per wrong answer or no-answer, then the totals.
set -u
build=${1:?build directory}
max=${2:-1000000}
jobs=${3:-4}
bench=$(realpath "${PLTL_BENCH_SETS:-$(dirname "$0")/../../shared/bench}")
tool=$(realpath "$build/set-results")

check() {  # file verdict
  local out rc got
  out=$(timeout 300 "$tool" --max-nodes "$max" < "$bench/$1" 2>&1); rc=$?
  case $rc in
    0) if [[ $out == "Set is Unsatisfiable"* ]]; then got=UNSAT; else got=SAT; fi ;;
    3) got=NOANSWER ;;
    124) got=TIMEOUT ;;
    *) got="ERROR($rc)" ;;
  esac
  if [[ $got == NOANSWER || $got == TIMEOUT || $got == ERROR* ]]; then
    echo "NOANSWER $1 $2 $got"
  elif [[ $2 != "?" && $got != "$2" ]]; then
    echo "WRONG $1 expected=$2 got=$got"
  else
    echo "OK $1 $2 $got"
  fi
}
export -f check
export tool max bench

tail -n +2 "$bench/verdicts.tsv" | xargs -P "$jobs" -n 2 bash -c 'check "$0" "$1"' > /tmp/verdicts.$$.out
grep -v '^OK' /tmp/verdicts.$$.out | sort
echo "answered: $(grep -c '^OK' /tmp/verdicts.$$.out)  wrong: $(grep -c '^WRONG' /tmp/verdicts.$$.out)" \
     " no answer: $(grep -c '^NOANSWER' /tmp/verdicts.$$.out)  total: $(wc -l < /tmp/verdicts.$$.out)"
rm -f /tmp/verdicts.$$.out
