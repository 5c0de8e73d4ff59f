#!/bin/sh
# Runs fuzz targets side by side, each for SECONDS, on a corpus seeded from the test inputs.
#
#   fuzz/run_fuzz.sh BUILD_DIR SECONDS [TARGET ...]
#
# BUILD_DIR is a build configured with -DKTOOLS_FUZZ=ON (clang); the targets are in
# BUILD_DIR/fuzz/. Without TARGET names every target built there runs. The work directory
# (KFUZZ_WORK, default BUILD_DIR/fuzz-work) keeps the growing corpus of each target
# (corpus/TARGET), the seeds, one log per target (logs/TARGET.log) and the inputs that made a
# target fail (artifacts/). Each target runs as one process; KFUZZ_JOBS (default 1) runs that
# many processes per target on the shared corpus instead; KFUZZ_FLAGS adds libFuzzer flags.
# Exit status 0 when no target found a crash, hang, leak or sanitizer report; the summary gives
# runs and executions per second.
set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS [TARGET ...]" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(dirname "$here")
build=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2
work=${KFUZZ_WORK:-$build/fuzz-work}
jobs=${KFUZZ_JOBS:-1}
mkdir -p "$work" && work=$(cd "$work" && pwd)

if [ $# -eq 0 ]; then
    set -- $(cd "$build/fuzz" && ls fuzz_* 2>/dev/null)
fi
if [ $# -eq 0 ]; then
    echo "$0: no fuzz targets in $build/fuzz (configure with -DKTOOLS_FUZZ=ON)" >&2
    exit 2
fi

rm -rf "$work/seeds"
python3 "$here/seed_corpus.py" "$source_root" "$work/seeds" \
    "$build/lib/krtlib.lib" "$build/lib/crt0.rel" || exit 2
# The seed scripts of the programs' own targets find the built tools they need here (or in
# KFUZZ_BIN_DIR when it is set, for a fuzz build without some of the programs).
export KFUZZ_BIN_DIR="${KFUZZ_BIN_DIR:-$build/bin}"
for program_seeds in "$here"/*/seed_corpus.py; do
    [ -f "$program_seeds" ] && { python3 "$program_seeds" "$source_root" "$work/seeds" || exit 2; }
done
mkdir -p "$work/logs" "$work/artifacts"

# The targets change into a scratch directory of their own, so every path given to them is
# absolute.
for target in "$@"; do
    mkdir -p "$work/corpus/$target" "$work/seeds/$target"
    dict=""
    for candidate in "$here/dict/$target.dict" "$here"/*/"$target.dict"; do
        [ -f "$candidate" ] && dict="-dict=$candidate"
    done
    parallel=""
    # Linking is the slowest target per input; small inputs reach its paths just as well.
    max_len=16384
    [ "$target" = fuzz_klink ] && max_len=4096
    [ "$jobs" -gt 1 ] && parallel="-jobs=$jobs -workers=$jobs"
    # shellcheck disable=SC2086
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=$max_len -close_fd_mask=1 -print_final_stats=1 $dict $parallel ${KFUZZ_FLAGS:-} \
        -artifact_prefix="$work/artifacts/$target-" \
        "$work/corpus/$target" "$work/seeds/$target" >"$work/logs/$target.log" 2>&1 &
    echo "$!" >"$work/logs/$target.pid"
done

failed=0
for target in "$@"; do
    wait "$(cat "$work/logs/$target.pid")"
    status=$?
    log=$work/logs/$target.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if [ "$status" -ne 0 ] || grep -q "ERROR: \(libFuzzer\|AddressSanitizer\|LeakSanitizer\)\|runtime error:" "$log"; then
        failed=1
        verdict="FAILED (status $status, see $log)"
    else
        verdict=ok
    fi
    printf '%-22s %8s s  %10s runs  %7s exec/s  %s\n' "$target" "$seconds" "${runs:-?}" "${speed:-?}" "$verdict"
done
if ls "$work/artifacts/" 2>/dev/null | grep -q .; then
    echo "inputs that made a target fail:"
    ls "$work/artifacts/" | sed "s|^|  $work/artifacts/|"
fi
exit "$failed"
