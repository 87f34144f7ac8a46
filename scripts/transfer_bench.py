#!/usr/bin/env python3
"""Times the file transfer (macro 18) under hostsim on models of n parts.

Usage: transfer_bench.py [--build DIR] [--cpus LIST] [--hogs K] [--wait-limit S] N [N ...]

For each N it writes a model with transfer_bench_model.py into a fresh folder,
runs hostsim with the joints program on it (the model folder is the run's
folder), and prints the wall time, the time per part, the processor time (and
per part) and the peak memory (high-water mark of the resident set) of hostsim
and of the joints process, hostsim's resident memory once it has loaded the
model (when the process has started) against its peak after that, hostsim's
processor time from then on (the transfer itself, without reading the model
file, per part), how long
hostsim took to end after its last output, and whether the run passed. The
joints process is counted only once it runs the joints program: a child of
hostsim that has not yet run it is hostsim itself. With two or more sizes it
prints the growth exponent of the time, of each processor time and of each
peak between the smallest and the largest: log(t2 / t1) / log(n2 / n1).

--cpus 0,1 pins hostsim and the process to those processors, and --hogs K
starts K busy loops pinned to the same ones for the run: a loaded machine of
that many cores. --build names the build tree (default build), --wait-limit
is passed on to hostsim.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


def status_kib(pid, key):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def cpu_seconds(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0.0


def runs(pid, program):
    try:
        return os.path.realpath("/proc/%d/exe" % pid) == program
    except OSError:
        return False


def children(pid):
    kids = []
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, tid)) as f:
                kids += [int(k) for k in f.read().split()]
    except OSError:
        pass
    return kids


def hog(cpus):
    pid = os.fork()
    if pid == 0:
        if cpus:
            os.sched_setaffinity(0, cpus)
        while True:
            pass
    return pid


def run(n, args, cpus):
    folder = tempfile.mkdtemp(prefix="transfer_bench_%d_" % n)
    model = os.path.join(folder, "model.json")
    subprocess.check_call([sys.executable, os.path.join(HERE, "transfer_bench_model.py"), str(n),
                           os.path.join(TOP, "testdata", "transfer", "macro") + "/", model])
    bin_dir = os.path.join(os.path.abspath(args.build), "bin")
    cmd = [os.path.join(bin_dir, "hostsim"), "--program", os.path.join(bin_dir, "joints"), "--catalogue",
           os.path.join(TOP, "testdata", "hostsim", "profiles.txt"), "--model", model, "--folder", folder]
    if args.wait_limit:
        cmd += ["--wait-limit", str(args.wait_limit)]
    hogs = [hog(cpus) for _ in range(args.hogs)]
    start = time.monotonic()
    with open(os.path.join(folder, "out.txt"), "w") as out:
        p = subprocess.Popen(cmd, cwd=folder, stdout=out, stderr=subprocess.STDOUT,
                             preexec_fn=(lambda: os.sched_setaffinity(0, cpus)) if cpus else None)
    joints = os.path.realpath(os.path.join(bin_dir, "joints"))
    out_path = os.path.join(folder, "out.txt")
    peak = {"hostsim": 0, "joints": 0}
    cpu = {"hostsim": 0.0, "joints": 0.0}
    loaded = 0  # hostsim's resident memory when the joints process was first seen
    loading_cpu = 0.0  # hostsim's processor time by then: reading the model file
    output, last_output = 0, start
    while p.poll() is None:
        hwm = status_kib(p.pid, "VmHWM")
        peak["hostsim"] = max(peak["hostsim"], hwm)
        cpu["hostsim"] = max(cpu["hostsim"], cpu_seconds(p.pid))
        for kid in children(p.pid):
            if not runs(kid, joints):
                continue
            if not loaded:
                loaded = status_kib(p.pid, "VmRSS")
                loading_cpu = cpu_seconds(p.pid)
                peak["hostsim"] = 0  # from now on: the peak after loading
            peak["joints"] = max(peak["joints"], status_kib(kid, "VmHWM"))
            cpu["joints"] = max(cpu["joints"], cpu_seconds(kid))
        if loaded:
            peak["hostsim"] = max(peak["hostsim"], status_kib(p.pid, "VmRSS"))
        try:
            size = os.path.getsize(out_path)
        except OSError:
            size = 0
        if size != output:
            output, last_output = size, time.monotonic()
        time.sleep(0.05)
    wall = time.monotonic() - start
    # The last output and the end often fall within one look: the file's own time says when it was last written.
    try:
        ended = max(0.0, time.time() - os.stat(out_path).st_mtime)
    except OSError:
        ended = time.monotonic() - last_output
    for h in hogs:
        os.kill(h, 9)
        os.waitpid(h, 0)
    text = open(os.path.join(folder, "out.txt"), errors="replace").read()
    passed = (p.returncode == 0 and "): answered" in text and "RPC:" not in text and
              os.path.exists(os.path.join(folder, "BENCH.wdx")))
    return {"n": n, "wall": wall, "peak": peak, "cpu": cpu, "passed": passed, "status": p.returncode,
            "folder": folder, "loaded": loaded, "ended": ended,
            "transfer_cpu": max(0.0, cpu["hostsim"] - loading_cpu)}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(TOP, "build"))
    ap.add_argument("--cpus", default="")
    ap.add_argument("--hogs", type=int, default=0)
    ap.add_argument("--wait-limit", type=int, default=0)
    ap.add_argument("sizes", type=int, nargs="+")
    args = ap.parse_args()
    cpus = {int(c) for c in args.cpus.split(",")} if args.cpus else set()
    print("machine load %.1f; cpus %s, %d hogs" % (os.getloadavg()[0], args.cpus or "all", args.hogs), flush=True)
    runs = []
    for n in args.sizes:
        r = run(n, args, cpus)
        runs.append(r)
        print("%6d parts: %s (status %d), %.1f s, %.2f ms per part; processor hostsim %.1f s (%.2f ms per part), "
              "joints %.1f s (%.2f ms per part); hostsim after loading %.1f s (%.2f ms per part, %.2f times the "
              "joints'); hostsim %.1f MiB after loading, peak after %.1f MiB (%+.1f%%); "
              "peak joints %.1f MiB; ended %.2f s after its last output  [%s]" %
              (n, "passed" if r["passed"] else "FAILED", r["status"], r["wall"], 1000 * r["wall"] / n,
               r["cpu"]["hostsim"], 1000 * r["cpu"]["hostsim"] / n, r["cpu"]["joints"], 1000 * r["cpu"]["joints"] / n,
               r["transfer_cpu"], 1000 * r["transfer_cpu"] / n,
               r["transfer_cpu"] / r["cpu"]["joints"] if r["cpu"]["joints"] else float("nan"),
               r["loaded"] / 1024, r["peak"]["hostsim"] / 1024,
               100.0 * (r["peak"]["hostsim"] / r["loaded"] - 1) if r["loaded"] else float("nan"),
               r["peak"]["joints"] / 1024, r["ended"], r["folder"]), flush=True)
    if len(runs) >= 2:
        a, b = min(runs, key=lambda r: r["n"]), max(runs, key=lambda r: r["n"])
        k = math.log(b["n"] / a["n"])

        def exponent(x, y):
            return math.log(y / x) / k if x > 0 and y > 0 else float("nan")
        print("growth exponent %d -> %d parts: time %.2f, processor hostsim %.2f, joints %.2f; "
              "peak hostsim %.2f, peak joints %.2f" %
              (a["n"], b["n"], exponent(a["wall"], b["wall"]), exponent(a["cpu"]["hostsim"], b["cpu"]["hostsim"]),
               exponent(a["cpu"]["joints"], b["cpu"]["joints"]),
               exponent(a["peak"]["hostsim"], b["peak"]["hostsim"]),
               exponent(a["peak"]["joints"], b["peak"]["joints"])))
    return 0 if all(r["passed"] for r in runs) else 1


if __name__ == "__main__":
    sys.exit(main())
