""".SWTCH, .RETn and .LINK: control transfers and stack states."""
import driver
from harness import Expect, be


def suite_control(s, rng, count):
    # .SWTCH: every case of a dense and a sparse table, neighbours, default
    for table, (cases, default) in enumerate(driver.SWITCH_TABLES):
        probes = {v for v, _ in cases} | {v + 1 for v, _ in cases} | {v - 1 for v, _ in cases}
        probes |= {0, 1, -1, 6, 100, -32768, 32767}
        probes |= {rng.randint(-32768, 32767) for _ in range(20)}
        marks = dict(cases)
        for v in sorted(probes):
            if not -32768 <= v <= 32767:
                continue
            s.raw([ord("w"), table] + be(v, 2),
                  [Expect(f".SWTCH table {table} value {v}", 1, [ord(marks.get(v, default))])])
    # .RETn: every result size, with and without arguments and locals
    for kind, size in enumerate((1, 2, 4, 8)):
        for params in (0, 1, 2, 5, 255):
            for locals_ in (0, 1, 3, 200):
                for _ in range(2):
                    value = [rng.getrandbits(8) for _ in range(size)]
                    if rng.random() < 0.3:
                        value = [0] * size
                    s.raw([ord("R"), kind, params, locals_] + value)
                    slot = size if size >= 4 else 0
                    after = driver.STACK_TOP - s.depth - slot
                    label = f".RET{size} params {params} locals {locals_} value {value}"
                    if size == 1:
                        reg = [None, value[0]]
                        zero = value[0] == 0
                    elif size == 2:
                        reg, zero = value, value == [0, 0]
                    else:
                        reg, zero = [None, None], None
                    def flags(got, zero=zero):
                        return zero is None or bool(got[2] & 4) == zero
                    want = reg + [None] + be(after, 2)
                    s.raw([], [Expect(label, 5, want, lambda got, w=want, f=flags: all(
                        a is None or a == b for a, b in zip(w, got)) and f(got))])
                    if slot:
                        s.raw([], [Expect(label + " slot", size, value)])
    # .LINK: functions of 0, 2, 4 and 6 parameter bytes called with other counts
    for index, params in enumerate(driver.LINK_PARAMS):
        for passed in (0, 2, 4, 6, 8, 1, 3):
            args = [rng.getrandbits(8) for _ in range(passed)]
            s.raw([ord("L"), index, passed] + args)
            # args lists bytes from the lowest address up, so the first C
            # argument is at its end; the function sees the first arguments
            # passed, and missing (last) ones read 0
            if passed >= params:
                seen = args[passed - params:]
            else:
                seen = [0] * (params - passed) + args
            label = f".LINK params {params} passed {passed}"
            s.raw([], [Expect(label + " parameters", params, seen),
                       Expect(label + " stack and result", 4, be(driver.STACK_TOP - s.depth, 2) + [0x12, 0x34])])
