#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while over its seed corpus.
#   tests/fuzz/run_fuzzers.sh <build dir> <seconds per target> [targets run at once]
# New inputs go to a scratch corpus under the build dir; the seeds in
# tests/fuzz/corpus/<target>/ are only read. A crash leaves its input in
# <build dir>/fuzz-artifacts/ and makes the script fail.
set -uo pipefail
build=${1:?build dir}
seconds=${2:?seconds per target}
parallel=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
list="$build/tests/fuzz/targets.txt"
[ -f "$list" ] || { echo "run_fuzzers: $list missing; build the fuzz preset first" >&2; exit 2; }
IFS=';' read -r -a targets < "$list"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_one() {
  local target=$1
  local work="$build/fuzz-corpus/$target"
  local seeds=()
  mkdir -p "$work"
  [ -d "$here/corpus/$target" ] && seeds=("$here/corpus/$target")
  if "$build/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -close_fd_mask=1 \
      -artifact_prefix="$artifacts/$target-" "$work" "${seeds[@]}" > "$build/fuzz-$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 '^stat::number_of_executed_units' "$build/fuzz-$target.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz: $target: FAILED (see $build/fuzz-$target.log)"
    tail -40 "$build/fuzz-$target.log"
    return 1
  fi
}

failed=0
pids=()
for target in "${targets[@]}"; do
  run_one "$target" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
