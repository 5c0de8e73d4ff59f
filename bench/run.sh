#!/bin/sh
# Runs every benchmark with the tools of BUILD (default build) and writes bench/RESULTS.md:
# assembler, linker, pass 1, code generator and driver throughput on large generated inputs,
# the simulator's speed, and the size and cycles of the benchmark C programs.
set -e
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out="$here/RESULTS.md"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

section() {
    title=$1
    shift
    echo "== $title" >&2
    {
        shown=$(echo "$*" | sed "s|$here|bench|g; s|$build|build|g")
        printf '\n## %s\n\n`%s`\n\n```\n' "$title" "$shown"
        "$@" 2>&1 || echo "(exit status $?)"
        printf '```\n'
    } >> "$tmp"
}

{
    echo "# Benchmark results"
    echo
    echo "Produced by \`bench/run.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC')."
    echo
    echo "- machine: $(uname -srm), $(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | sed 's/.*: //'), $(nproc) cores"
    echo "- compiler: $(${CXX:-c++} --version | head -1)"
} > "$tmp"

section "Assembler (kasm)" python3 "$here/asm/run_bench.py" --kasm "$build/bin/kasm"
section "Linker (klink)" python3 "$here/link/bench_link.py" "$build/bin/klink"
section "Pass 1 (kfront)" python3 "$here/front/bench.py" "$build/bin/kfront"
section "Code generator (kgen)" python3 "$here/codegen/bench_kgen.py" "$build"
section "Driver, the whole chain (kdrive)" python3 "$here/driver/bench_driver.py" "$build"
section "Simulator (ksim)" python3 "$here/sim/run_bench.py" "$build/bin"

echo "== C programs" >&2
{
    printf '\n## C programs on the simulator\n\n'
    printf 'Compiled with `kdrive crt0.rel NAME.c NAME.mik NAME.map`; sizes from the map, counts from `ksim -v`.\n\n'
    python3 "$here/programs/run.py" "$build"
} >> "$tmp"

mv "$tmp" "$out"
trap - EXIT
echo "wrote $out" >&2
