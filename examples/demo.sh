#!/bin/sh
# Compiles, links and runs examples/hello.c on the simulator with the tools in BUILD/bin.
# While some of the programs are not there yet, it shows what the available ones do.
set -e
build=${1:-build}
bin="$build/bin"
here=$(cd "$(dirname "$0")" && pwd)
if [ -x "$bin/kdrive" ] && [ -x "$bin/ksim" ] && [ -f "$build/lib/crt0.rel" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$here/hello.c" "$work/"
    crt0=$(cd "$build/lib" && pwd)/crt0.rel
    kdrive=$(cd "$bin" && pwd)/kdrive
    ksim=$(cd "$bin" && pwd)/ksim
    (cd "$work" && "$kdrive" -nh "$crt0" hello.c hello.mik >/dev/null && "$ksim" hello.mik)
else
    echo "The whole chain is not built yet; programs present in $bin:"
    ls "$bin"
    echo "Intermediate code of a statement x = 5, as icdump shows it:"
    "$bin/icdump" "$here/../tests/cases/icdump/assign_example/body.icf"
fi
