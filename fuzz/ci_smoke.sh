#!/bin/sh
# A short fuzzing run for CI: every fuzz target of BUILD_DIR for SECONDS on its seed corpus,
# in a fresh work directory. Exit status 0 when nothing was found.
#
#   fuzz/ci_smoke.sh BUILD_DIR SECONDS
set -u
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kfuzz-ci.XXXXXX") || exit 2
KFUZZ_WORK=$work KFUZZ_JOBS=1 "$here/run_fuzz.sh" "$1" "$2"
status=$?
if [ "$status" -eq 0 ]; then
    rm -rf "$work"
else
    echo "fuzz logs and failing inputs kept in $work"
fi
exit "$status"
