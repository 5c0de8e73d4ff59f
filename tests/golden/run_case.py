#!/usr/bin/env python3
"""Runs one golden case directory and compares what the programs produce with its references.

A case directory holds:
  cmd              one command per line: a program name (kasm, klink, ...) and its arguments,
                   split as a shell would split them (quotes), but run without a shell;
                   $BIN and $LIB stand for the build's bin/ and lib/ directories; lines that
                   are empty or start with '#' are skipped
  stdin            optional: fed to every command's standard input
  requires         optional: further programs the case runs, one a line; the case is only
                   registered when the build makes them
  mask             optional: one regular expression per line; each match is replaced by
                   <masked> in both the actual and the expected text before comparing
  expected/stdout  optional: the standard output of all commands together, exactly
  expected/stderr  optional: the same for standard error
  expected/status  optional: one exit status per command, one a line (default: all 0)
  expected/files/  optional: each file in it must be produced with exactly these bytes
  expected/absent  optional: names of files that must not exist afterwards, one a line
  everything else  input files, copied into a fresh work directory where the commands run

A negative status means death by that signal. With --update the runner writes what the
programs produced into expected/ instead of comparing (review every change it makes).
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

TIMEOUT_SECONDS = 120


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def parse_commands(case_dir, bin_dir, lib_dir):
    commands = []
    for line in read_lines(os.path.join(case_dir, "cmd")):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        line = line.replace("$BIN", bin_dir).replace("$LIB", lib_dir)
        words = shlex.split(line)
        program = os.path.join(bin_dir, words[0])
        if not os.path.exists(program):
            program = words[0]  # a host command such as cat or cmp
        commands.append([program] + words[1:])
    return commands


def apply_masks(data, masks):
    text = data.decode("latin-1")
    for mask in masks:
        text = re.sub(mask, "<masked>", text)
    return text.encode("latin-1")


def show_difference(label, expected, actual):
    sys.stdout.write(f"--- {label} differs\n")
    exp_lines = expected.decode("latin-1").splitlines()
    act_lines = actual.decode("latin-1").splitlines()
    import difflib
    for line in list(difflib.unified_diff(exp_lines, act_lines, "expected", "actual",
                                          lineterm=""))[:80]:
        sys.stdout.write(line + "\n")


def run_case(case_dir, bin_dir, lib_dir, update):
    expected_dir = os.path.join(case_dir, "expected")
    masks = []
    if os.path.exists(os.path.join(case_dir, "mask")):
        masks = [m for m in read_lines(os.path.join(case_dir, "mask")) if m]
    stdin_data = b""
    if os.path.exists(os.path.join(case_dir, "stdin")):
        with open(os.path.join(case_dir, "stdin"), "rb") as f:
            stdin_data = f.read()

    work = tempfile.mkdtemp(prefix="kcase-")
    try:
        for entry in os.listdir(case_dir):
            if entry in ("expected", "cmd", "mask", "requires"):
                continue
            source = os.path.join(case_dir, entry)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(work, entry))
            else:
                shutil.copy(source, os.path.join(work, entry))

        stdout, stderr, statuses = b"", b"", []
        for command in parse_commands(case_dir, bin_dir, lib_dir):
            result = subprocess.run(command, cwd=work, input=stdin_data, capture_output=True,
                                    timeout=TIMEOUT_SECONDS)
            stdout += result.stdout
            stderr += result.stderr
            statuses.append(result.returncode)

        if update:
            return update_expected(expected_dir, work, stdout, stderr, statuses)
        return compare(expected_dir, work, stdout, stderr, statuses, masks)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def compare(expected_dir, work, stdout, stderr, statuses, masks):
    ok = True
    status_file = os.path.join(expected_dir, "status")
    expected_statuses = [0] * len(statuses)
    if os.path.exists(status_file):
        expected_statuses = [int(s) for s in read_lines(status_file) if s.strip()]
    if expected_statuses != statuses:
        sys.stdout.write(f"--- status: expected {expected_statuses}, got {statuses}\n")
        ok = False

    for name, actual in (("stdout", stdout), ("stderr", stderr)):
        path = os.path.join(expected_dir, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                expected = apply_masks(f.read(), masks)
            if expected != apply_masks(actual, masks):
                show_difference(name, expected, apply_masks(actual, masks))
                ok = False
    if not ok:
        sys.stdout.write("--- stdout was:\n" + stdout.decode("latin-1")[:4000])
        sys.stdout.write("--- stderr was:\n" + stderr.decode("latin-1")[:4000])

    files_dir = os.path.join(expected_dir, "files")
    if os.path.isdir(files_dir):
        for name in sorted(os.listdir(files_dir)):
            produced = os.path.join(work, name)
            with open(os.path.join(files_dir, name), "rb") as f:
                expected = apply_masks(f.read(), masks)
            if not os.path.exists(produced):
                sys.stdout.write(f"--- file {name} was not produced\n")
                ok = False
                continue
            with open(produced, "rb") as f:
                actual = apply_masks(f.read(), masks)
            if expected != actual:
                show_difference(f"file {name}", expected, actual)
                ok = False

    absent_file = os.path.join(expected_dir, "absent")
    if os.path.exists(absent_file):
        for name in read_lines(absent_file):
            if name.strip() and os.path.exists(os.path.join(work, name.strip())):
                sys.stdout.write(f"--- file {name} exists but should not\n")
                ok = False
    return ok


def update_expected(expected_dir, work, stdout, stderr, statuses):
    os.makedirs(expected_dir, exist_ok=True)
    with open(os.path.join(expected_dir, "stdout"), "wb") as f:
        f.write(stdout)
    if stderr or os.path.exists(os.path.join(expected_dir, "stderr")):
        with open(os.path.join(expected_dir, "stderr"), "wb") as f:
            f.write(stderr)
    with open(os.path.join(expected_dir, "status"), "w") as f:
        f.write("".join(f"{s}\n" for s in statuses))
    files_dir = os.path.join(expected_dir, "files")
    if os.path.isdir(files_dir):
        for name in os.listdir(files_dir):
            produced = os.path.join(work, name)
            if os.path.exists(produced):
                shutil.copy(produced, os.path.join(files_dir, name))
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--lib", required=True)
    parser.add_argument("--update", action="store_true")
    parser.add_argument("cases", nargs="+")
    args = parser.parse_args()
    failed = [c for c in args.cases
              if not run_case(c, os.path.abspath(args.bin), os.path.abspath(args.lib), args.update)]
    for case in failed:
        sys.stdout.write(f"FAILED {case}\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
