#!/usr/bin/env python3
"""Random-program testing of the whole toolchain.

Each seed gives one program: generated, made free of undefined behaviour, evaluated here for
its expected output and exit status, then compiled with kdrive and run on ksim. Any compile
error, simulator stop, timeout or different result is a failure; --keep saves each failing
program with its expected and actual results, --reduce shrinks it to a small case first.

  run_random.py --bin DIR --lib DIR --count N --seed S [--jobs J] [--keep DIR] [--reduce]
                [--without floats,structs,...] [--size F] [--seeds 5,17,99]
"""
import argparse
import multiprocessing
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402
import mend  # noqa: E402
import printer  # noqa: E402
import toolchain  # noqa: E402


def parse_features(without):
    features = set(generate.FEATURES)
    for name in filter(None, (without or "").split(",")):
        if name not in generate.FEATURES:
            raise SystemExit("unknown feature %r; known: %s" % (name, ", ".join(generate.FEATURES)))
        features.discard(name)
    return features


class Job:
    def __init__(self, args, features, scratch):
        self.args = args
        self.features = features
        self.scratch = scratch


_job = None
FLAKY_RETRIES = 2


def _init(job):
    global _job
    _job = job


def test_seed(seed):
    """(seed, outcome kind, detail, files to keep)"""
    job = _job
    tools = toolchain.Tools(job.args.bin, job.args.lib)
    work = os.path.join(job.scratch, "w%d" % os.getpid())
    try:
        g = mend.make(seed, job.features, job.args.size)
    except mend.GenerationFailed as e:
        return seed, "generator", str(e), None
    source = printer.to_c(g.program)
    outcome = toolchain.compile_and_run(tools, work, source, g.output, g.status)
    if outcome.kind == "pass":
        return seed, "pass", "", None
    for _ in range(FLAKY_RETRIES):
        again = toolchain.compile_and_run(tools, work, source, g.output, g.status)
        if again.signature() != outcome.signature():
            # the toolchain does not give the same result for the same input
            outcome.kind, outcome.detail = "flaky", "%s, then %s: %s" % (
                outcome.kind, again.kind, outcome.detail)
            break
    files = {
        "prog.c": source,
        "expected.out": g.output,
        "expected.status": "%d\n" % g.status,
        "actual.out": outcome.output.decode("latin-1"),
        "actual.status": "%s\n" % outcome.status,
        "detail.txt": "%s\n%s\n" % (outcome.kind, outcome.detail),
    }
    if job.args.reduce and outcome.kind != "flaky":
        import reduce
        small = reduce.reduce(g, job.features, tools, work, outcome)
        files.update(small)
    return seed, outcome.kind, outcome.detail.splitlines()[0] if outcome.detail else "", files


def keep(keep_dir, seed, files, args):
    d = os.path.join(keep_dir, "seed-%d" % seed)
    os.makedirs(d, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(d, name), "w") as f:
            f.write(text)
    without = ",".join(sorted(set(generate.FEATURES) - parse_features(args.without)))
    with open(os.path.join(d, "README"), "w") as f:
        f.write("run_random.py --seeds %d%s%s\n" % (
            seed, " --without " + without if without else "",
            " --size %g" % args.size if args.size != 1.0 else ""))
    return d


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", help="directory of kdrive and ksim")
    ap.add_argument("--lib", help="directory of crt0.rel and krtlib.lib")
    ap.add_argument("--count", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1, help="first seed")
    ap.add_argument("--seeds", help="comma-separated seeds instead of --seed/--count")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--keep", help="directory for failing programs")
    ap.add_argument("--reduce", action="store_true", help="shrink failing programs")
    ap.add_argument("--without", help="feature groups to leave out: " + ", ".join(generate.FEATURES))
    ap.add_argument("--size", type=float, default=1.0, help="scale of the programs")
    ap.add_argument("--list-features", action="store_true")
    ap.add_argument("--print", action="store_true", help="print the program of each seed and stop")
    args = ap.parse_args()
    if args.list_features:
        for name, what in generate.FEATURES.items():
            print("%-11s %s" % (name, what))
        return 0
    features = parse_features(args.without)
    seeds = [int(s) for s in args.seeds.split(",")] if args.seeds else \
        list(range(args.seed, args.seed + args.count))
    if args.print:
        for seed in seeds:
            g = mend.make(seed, features, args.size)
            sys.stdout.write(printer.to_c(g.program))
            sys.stdout.write("/* expected status %d, output:\n%s*/\n" % (g.status, g.output))
        return 0
    if not (args.bin and args.lib):
        ap.error("--bin and --lib are required")
    toolchain.Tools(args.bin, args.lib)  # fail early on a missing program
    scratch = tempfile.mkdtemp(prefix="krandom-")
    start = time.time()
    failed = []
    try:
        job = Job(args, features, scratch)
        with multiprocessing.Pool(max(1, args.jobs), initializer=_init, initargs=(job,)) as pool:
            for seed, kind, detail, files in pool.imap_unordered(test_seed, seeds):
                if kind == "pass":
                    continue
                failed.append(seed)
                where = ""
                if args.keep and files:
                    where = " (kept in %s)" % keep(args.keep, seed, files, args)
                print("seed %d: %s %s%s" % (seed, kind, detail, where), flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    passed = len(seeds) - len(failed)
    print("random: %d programs in %.1f s" % (len(seeds), time.time() - start))
    print("%d passed, %d failed" % (passed, len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
