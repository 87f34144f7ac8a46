#!/usr/bin/env python3
"""Writes the table of long tests (cmake/test_costs.txt) from the measured times of two test runs:
test_costs.py <normal build dir> <sanitizer build dir> > cmake/test_costs.txt

ctest keeps each test's time in <build>/Testing/Temporary/CTestCostData.txt after a run; the table keeps the tests
that took at least MIN_SECONDS in either build, so that a fresh build tree can start them first."""
import os
import re
import sys

MIN_SECONDS = 3.0
# The busy tests carry their own COST (cmake/test_target.cmake), which the measured figure would only blur.
SKIP_ABOVE = 9999.0
# A shard of a program's short tests (<program>.shard<i>, the sanitizer build) is no test of its own: the table
# names the tests that run alone there.
SHARD = re.compile(r"\.shard[0-9]+$")


def read_costs(build_dir):
    costs = {}
    path = os.path.join(build_dir, "Testing", "Temporary", "CTestCostData.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("---"):
                break
            parts = line.split()
            if len(parts) == 3 and not SHARD.search(parts[0]):
                costs[parts[0]] = float(parts[2])
    return costs


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    normal, sanitized = read_costs(sys.argv[1]), read_costs(sys.argv[2])
    rows = []
    for name in sorted(set(normal) | set(sanitized)):
        a, b = normal.get(name, 0.0), sanitized.get(name, 0.0)
        if max(a, b) >= MIN_SECONDS and max(a, b) < SKIP_ABOVE:
            rows.append((name, a, b))
    rows.sort(key=lambda r: (-max(r[1], r[2]), r[0]))
    print("# Tests that take long, with their seconds in the normal and the sanitizer build, longest first.")
    print("# Written by scripts/test_costs.py from two measured runs; read by cmake/test_costs.cmake.")
    print("# test normal sanitizer")
    for name, a, b in rows:
        print(f"{name} {a:.1f} {b:.1f}")


if __name__ == "__main__":
    main()
