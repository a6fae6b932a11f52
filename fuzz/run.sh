#!/usr/bin/env bash
# run.sh BUILD_DIR SECONDS [TARGET...]: runs the fuzz targets built in BUILD_DIR side by side, each
# for SECONDS, from a scratch copy of its seeds (the committed seeds never change). Prints one line
# per target, "TARGET: ok, ..." or "TARGET: FAILED, ...", and exits non-zero if any failed: a
# crash, a failed check, a timeout or running out of memory. Inputs that fail are kept in
# BUILD_DIR/fuzz-artifacts/, the whole output in BUILD_DIR/fuzz-logs/TARGET/.
#   FUZZ_JOBS=N    N processes for each target (default 1), sharing its corpus
#   FUZZ_KEEP=DIR  grow the corpora in DIR/TARGET (seeded once) instead of a scratch copy
set -uo pipefail

fuzz_dir=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR SECONDS [TARGET...]}" && pwd) || exit 2
seconds=${2:?usage: run.sh BUILD_DIR SECONDS [TARGET...]}
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_set_reader fuzz_engine)
jobs=${FUZZ_JOBS:-1}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
touch "$scratch/start"  # artifacts newer than this are this run's

# The symbolizer turns the addresses of a report into source lines, where it is installed.
for s in llvm-symbolizer /usr/lib/llvm-14/bin/llvm-symbolizer; do
  if command -v "$s" >/dev/null; then
    export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v "$s")}
    break
  fi
done
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Recording where each block was allocated takes a fifth of a run's time at the usual 30 frames;
# run an input alone (BUILD_DIR/TARGET FILE) for a report with whole allocation stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=8}

pids=()
for t in "${targets[@]}"; do
  [ -x "$build/$t" ] || { echo "run.sh: no $build/$t" >&2; exit 2; }
  if [ -n "${FUZZ_KEEP:-}" ]; then
    corpus=$FUZZ_KEEP/$t
    [ -d "$corpus" ] || { mkdir -p "$corpus" && cp "$fuzz_dir/seeds/$t/"* "$corpus/"; }
  else
    corpus=$scratch/$t
    mkdir -p "$corpus" && cp "$fuzz_dir/seeds/$t/"* "$corpus/"
  fi
  args=(-max_total_time="$seconds" -dict="$fuzz_dir/pltl.dict" -timeout=5 -rss_limit_mb=2048
        -artifact_prefix="$artifacts/$t-" -print_final_stats=1)
  # With several jobs, libFuzzer writes each one's output to fuzz-N.log in the working directory.
  [ "$jobs" -gt 1 ] && args+=(-jobs="$jobs" -workers="$jobs")
  logs=$build/fuzz-logs/$t
  rm -rf "$logs" && mkdir -p "$logs"
  (cd "$logs" && exec "$build/$t" "${args[@]}" "$corpus") >"$logs/output.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[i]}
  wait "${pids[i]}"
  rc=$?
  logs=$build/fuzz-logs/$t
  # With several jobs, each one's own log has its counts (output.log repeats them).
  counted=("$logs"/fuzz-*.log)
  [ -e "${counted[0]}" ] || counted=("$logs/output.log")
  runs=$(cat "${counted[@]}" | grep -o 'stat::number_of_executed_units: [0-9]*' |
           awk '{n += $2} END {print n + 0}')
  cov=$(cat "${counted[@]}" | grep -o 'cov: [0-9]* ft: [0-9]*' | sort -k2 -n | tail -1)
  # With several jobs, a job that fails may leave the others' status unchanged.
  found=$(find "$artifacts" -name "$t-*" -newer "$scratch/start" | head -1)
  if [ "$rc" -eq 0 ] && [ -z "$found" ]; then
    echo "$t: ok, $runs runs in $seconds s, ${cov:-no coverage reported}"
  else
    status=1
    failing=$(grep -l -E '==ERROR|CHECK FAILED|DEADLY SIGNAL' \
                "$logs"/fuzz-*.log "$logs/output.log" 2>/dev/null | head -1)
    echo "--- the end of ${failing:=$logs/output.log}"
    tail -n 60 "$failing"
    echo "$t: FAILED (exit $rc) after $runs runs; inputs in $artifacts/, logs in $logs/"
  fi
done
exit $status
