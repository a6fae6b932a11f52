#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the tests without a display in a normal
# build, the logic and in-process window tests again under ASan+UBSan, the window tests on a
# virtual display, the end-to-end test alone on a display of its own, and, where clang++ is, the
# fuzz targets for a short while. Exits non-zero if anything fails.
set -uo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

bash scripts/install-packages.sh build test fuzz || exit 1
cmake -S . -B build >/dev/null &&
  cmake --build build -j"$jobs" &&
  cmake -S . -B build-asan -DPLTL_SANITIZE=ON -DPLTL_BENCH=OFF >/dev/null &&
  cmake --build build-asan -j"$jobs" || { echo "test.sh: build failed" >&2; exit 1; }

passed=0
failed=0
broken=()
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# suite NAME DIR [COMMAND...]: runs ctest in DIR (through COMMAND, such as xvfb-run) and adds
# up its counts.
suite() {
  local name=$1 dir=$2
  shift 2
  echo "=== $name"
  (cd "$dir" && "$@") 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local summary
  summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$summary" ]; then
    local f t
    read -r f _ _ _ _ t <<<"$summary"
    failed=$((failed + f))
    passed=$((passed + t - f))
  fi
  [ "$status" -eq 0 ] || broken+=("$name")
}

ctest=(ctest --output-on-failure -j"$jobs")
suite "tests without a display" build "${ctest[@]}" -LE 'gui|e2e'
suite "logic tests, ASan+UBSan" build-asan "${ctest[@]}" -L logic
suite "window tests" build xvfb-run -a "${ctest[@]}" -L gui
suite "window tests, ASan+UBSan" build-asan xvfb-run -a "${ctest[@]}" -L gui
suite "end to end" build xvfb-run -a "${ctest[@]}" -L e2e

# Each fuzz target counts as one test: failed on a crash, a failed check or a timeout.
fuzz_seconds=25
if ! command -v clang++ >/dev/null; then
  echo "=== fuzzing: skipped, no clang++"
elif ! cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DPLTL_FUZZ=ON >"$log" 2>&1; then
  echo "=== fuzzing: skipped, the fuzz build does not configure:"
  tail -n 5 "$log"
else
  echo "=== fuzzing, $fuzz_seconds s a target"
  if cmake --build build-fuzz -j"$jobs" >"$log" 2>&1; then
    bash fuzz/run.sh build-fuzz "$fuzz_seconds" 2>&1 | tee "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || broken+=("fuzzing")
    passed=$((passed + $(grep -c '^fuzz_[a-z_]*: ok' "$log")))
    failed=$((failed + $(grep -c '^fuzz_[a-z_]*: FAILED' "$log")))
  else
    cat "$log"
    broken+=("fuzz build")
  fi
fi

echo
[ ${#broken[@]} -eq 0 ] || echo "Failed: ${broken[*]}"
echo "Total: $passed passed, $failed failed"
[ ${#broken[@]} -eq 0 ]
