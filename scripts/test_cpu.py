#!/usr/bin/env python3
"""Runs a build tree's ctest tests and reports the CPU time they took, per test program and per label:
test_cpu.py <build dir> [-j N] [-R regex] [--top K]

Each test runs as ctest would run it (its command, working folder and environment) and its user + system time is
taken from the kernel when it ends, the programs it started and waited for included (hostsim, the process). The
tests ctest runs alone (RUN_SERIAL) run alone here too, after the others. Prints, longest first, the seconds of CPU
and of the clock per program and per label, then the K tests that took the most CPU; the exit status is 1 when a
test failed. The CPU seconds hold on a loaded machine better than the clock's, but a machine whose cores are all
busy still slows every process (shared caches): compare runs of the same hour."""
import argparse
import collections
import json
import os
import re
import subprocess
import sys
import threading
import time


def load_tests(build_dir):
    out = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                         capture_output=True, text=True).stdout
    tests = []
    for t in json.loads(out)["tests"]:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        tests.append({
            "name": t["name"],
            "command": t.get("command", []),
            "cwd": props.get("WORKING_DIRECTORY", build_dir),
            "environment": props.get("ENVIRONMENT", []),
            "modification": props.get("ENVIRONMENT_MODIFICATION", []),
            "labels": props.get("LABELS", []),
            "serial": bool(props.get("RUN_SERIAL", False)),
        })
    return tests


def environment_of(test):
    env = dict(os.environ)
    for item in test["environment"]:
        key, _, value = item.partition("=")
        env[key] = value
    for item in test["modification"]:
        key, _, rest = item.partition("=")
        op, _, value = rest.partition(":")
        if op == "set":
            env[key] = value
        elif op == "unset":
            env.pop(key, None)
        elif op in ("path_list_append", "string_append"):
            env[key] = env.get(key, "") + (os.pathsep if op == "path_list_append" and env.get(key) else "") + value
        elif op in ("path_list_prepend", "string_prepend"):
            env[key] = value + (os.pathsep if op == "path_list_prepend" and env.get(key) else "") + env.get(key, "")
    return env


def run_one(test, timeout):
    start = time.monotonic()
    proc = subprocess.Popen(test["command"], cwd=test["cwd"], env=environment_of(test), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    timer = threading.Timer(timeout, lambda: os.killpg(proc.pid, 9))
    timer.start()
    _, status, usage = os.wait4(proc.pid, 0)
    timer.cancel()
    proc.returncode = status
    test["cpu"] = usage.ru_utime + usage.ru_stime
    test["wall"] = time.monotonic() - start
    test["passed"] = os.waitstatus_to_exitcode(status) == 0


def program_of(test):
    name = os.path.basename(test["command"][0]) if test["command"] else "?"
    return re.sub(r"\.exe$", "", name)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build_dir")
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("-R", default="")
    ap.add_argument("--top", type=int, default=15)
    ap.add_argument("--timeout", type=float, default=900)
    args = ap.parse_args()
    tests = [t for t in load_tests(args.build_dir) if re.search(args.R, t["name"])]
    queue = [t for t in tests if not t["serial"]]
    lock = threading.Lock()

    def worker():
        while True:
            with lock:
                if not queue:
                    return
                t = queue.pop(0)
            run_one(t, args.timeout)

    started = time.monotonic()
    threads = [threading.Thread(target=worker) for _ in range(max(1, args.j))]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    for t in tests:
        if t["serial"]:
            run_one(t, args.timeout)
    elapsed = time.monotonic() - started

    def table(title, key_of):
        rows = collections.defaultdict(lambda: [0, 0.0, 0.0])
        for t in tests:
            for key in key_of(t):
                rows[key][0] += 1
                rows[key][1] += t["cpu"]
                rows[key][2] += t["wall"]
        print(f"{title:<28} {'tests':>6} {'CPU s':>9} {'clock s':>9}")
        for key, (n, cpu, wall) in sorted(rows.items(), key=lambda kv: -kv[1][1]):
            print(f"{key:<28} {n:>6} {cpu:>9.1f} {wall:>9.1f}")
        print()

    table("program", lambda t: [program_of(t)])
    table("label", lambda t: t["labels"] or ["(none)"])
    print(f"{'test':<70} {'CPU s':>8} {'clock s':>8}")
    for t in sorted(tests, key=lambda t: -t["cpu"])[:args.top]:
        print(f"{t['name'][:70]:<70} {t['cpu']:>8.1f} {t['wall']:>8.1f}")
    failed = [t["name"] for t in tests if not t["passed"]]
    total = sum(t["cpu"] for t in tests)
    print(f"\n{len(tests)} tests, {len(failed)} failed, {total:.0f} s of CPU, {elapsed:.0f} s of the clock with -j {args.j}")
    for name in failed:
        print("failed:", name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
