#!/usr/bin/env python3
"""Compares two models that hostsim wrote after the same request (one run on Linux, one under Windows): the same
parts, bolt groups, welds and messages. Numbers agree within 1e-6 (relative, or absolute near zero: the two C
runtimes' mathematics may differ in the last bits), texts exactly once their line ends are CR LF-free.

  compare_models.py LINUX.json WINDOWS.json      exit 0 when they agree, 1 with the differences listed
"""
import json
import sys

KEYS = ("parts", "bolt_groups", "welds", "messages")


def differences(a, b, path, out):
    if isinstance(a, bool) or isinstance(b, bool):
        if a is not b:
            out.append(f"{path}: {a!r} != {b!r}")
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if abs(a - b) > 1e-6 * max(1.0, abs(a), abs(b)):
            out.append(f"{path}: {a!r} != {b!r}")
    elif isinstance(a, str) and isinstance(b, str):
        if a.replace("\r\n", "\n") != b.replace("\r\n", "\n"):
            out.append(f"{path}: {a!r} != {b!r}")
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            out.append(f"{path}: {len(a)} entries != {len(b)}")
        for i, (x, y) in enumerate(zip(a, b)):
            differences(x, y, f"{path}[{i}]", out)
    elif isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                out.append(f"{path}.{k}: only in {'the first' if k in a else 'the second'}")
            else:
                differences(a[k], b[k], f"{path}.{k}", out)
    elif a != b:
        out.append(f"{path}: {a!r} != {b!r}")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    models = []
    for name in sys.argv[1:]:
        with open(name, encoding="utf-8") as f:
            models.append(json.load(f))
    out = []
    for key in KEYS:
        differences(models[0].get(key), models[1].get(key), key, out)
    for line in out[:40]:
        print(line)
    if len(out) > 40:
        print(f"... {len(out) - 40} more")
    return 1 if out else 0


if __name__ == "__main__":
    sys.exit(main())
