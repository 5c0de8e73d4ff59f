"""Compiles a C source with kdrive and runs the image on ksim, in a scratch directory that
holds crt0.rel and krtlib.lib, and sorts the outcome against the expected one."""
import os
import re
import shutil
import subprocess

COMPILE_TIMEOUT = 60
RUN_TIMEOUT = 60
CYCLE_LIMIT = 400000000
KSIM_CYCLE_STATUS = 124


class Tools:
    def __init__(self, bin_dir, lib_dir):
        self.kdrive = os.path.join(os.path.abspath(bin_dir), "kdrive")
        self.ksim = os.path.join(os.path.abspath(bin_dir), "ksim")
        self.crt0 = os.path.join(os.path.abspath(lib_dir), "crt0.rel")
        self.krtlib = os.path.join(os.path.abspath(lib_dir), "krtlib.lib")
        for path in (self.kdrive, self.ksim, self.crt0, self.krtlib):
            if not os.path.exists(path):
                raise FileNotFoundError(path)

    def prepare(self, work):
        os.makedirs(work, exist_ok=True)
        for path in (self.crt0, self.krtlib):
            target = os.path.join(work, os.path.basename(path))
            if not os.path.exists(target):
                shutil.copy(path, target)


class Outcome:
    """kind: pass, compile (kdrive failed), timeout, crash (ksim's own stop), mismatch;
    flaky when the same program gave different outcomes."""

    def __init__(self, kind, detail="", output=b"", status=None):
        self.kind = kind
        self.detail = detail
        self.output = output
        self.status = status

    def signature(self):
        """What must stay the same while a failing program is reduced."""
        if self.kind == "compile":
            return ("compile", self.detail.splitlines()[0] if self.detail else "")
        if self.kind == "crash":
            return ("crash", self.status)
        return (self.kind,)


_ASM_LINE = re.compile(r"^[A-Z]+\s+[0-9A-F]{4}\s")


def _first_message(text):
    """The first error in kdrive's output, without positions, so that reduced programs can
    still match it."""
    lines = [line.strip() for line in text.splitlines()]
    for i, line in enumerate(lines):
        if not line or "WARNING" in line:
            continue
        if "CODE GEN:" in line:
            parts = line.split("CODE GEN:", 1)[1].split(":", 2)
            return "kgen: " + parts[-1].strip()
        if _ASM_LINE.match(line):
            fields = line.split("\t")
            directive = fields[1].strip() if len(fields) > 1 else "?"
            following = lines[i + 1] if i + 1 < len(lines) else ""
            return "kasm: %s (%s)" % (following, directive)
        if "FATAL" in line or "rror" in line or "failed" in line:
            detail = lines[i + 1] if "FATAL" in line and i + 1 < len(lines) else ""
            return "%s %s" % (line.split(":")[-1].strip() if ":" in line else line, detail)
    return lines[0] if lines else "no message"


def compile_and_run(tools, work, source_text, expected_output, expected_status, name="prog"):
    tools.prepare(work)
    src = os.path.join(work, name + ".c")
    mik = os.path.join(work, name + ".mik")
    with open(src, "w") as f:
        f.write(source_text)
    if os.path.exists(mik):
        os.remove(mik)
    try:
        build = subprocess.run([tools.kdrive, "-nh", "crt0.rel", name + ".c", name + ".mik"],
                               cwd=work, capture_output=True, timeout=COMPILE_TIMEOUT)
    except subprocess.TimeoutExpired:
        return Outcome("compile", "kdrive timed out")
    text = (build.stdout + build.stderr).decode("latin-1")
    if build.returncode != 0 or not os.path.exists(mik):
        detail = _first_message(text) + "\n" + text
        return Outcome("compile", detail)
    try:
        run = subprocess.run([tools.ksim, "-c", str(CYCLE_LIMIT), name + ".mik"], cwd=work,
                             capture_output=True, timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        return Outcome("timeout", "ksim did not finish")
    stderr = run.stderr.decode("latin-1")
    if run.returncode == KSIM_CYCLE_STATUS and "cycle limit" in stderr:
        return Outcome("timeout", stderr, run.stdout, run.returncode)
    if run.returncode in (125, 126) and stderr.startswith("ksim:"):
        return Outcome("crash", stderr, run.stdout, run.returncode)
    if run.returncode < 0:
        return Outcome("crash", "ksim died by signal %d" % -run.returncode, run.stdout,
                       run.returncode)
    if run.stdout != expected_output.encode("latin-1") or run.returncode != expected_status:
        return Outcome("mismatch", stderr, run.stdout, run.returncode)
    return Outcome("pass", "", run.stdout, run.returncode)
