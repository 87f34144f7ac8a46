#!/usr/bin/env python3
"""Runs every request of sample models that names two or more secondaries with its secondaries as listed and
reversed, each alone and in its model's sequence, and compares what the runs wrote: the same parts (the members'
fittings, cuts and unions, the made parts by profile, name, material, line and position), the same bolts (by where
they stand, which way they go in, what they list), the same welds, messages and statuses, whatever ids the host gave
them. Also runs each reversed model in sequence with --check (its turned copy included), and with --check-alone
each reversed request alone too.

  listing_order_check.py [--hostsim BIN] [--jobs N] [--no-check] [--check-alone] MODEL.json ...
      exit 0 when every comparison agrees and every check passes, 1 with the differences listed

The models are copied into a folder of their own beside links to the tree's testdata, so their data folders
resolve as the samples' do.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MM = 0.05      # lengths compared to this
UNIT = 1e-4    # directions compared to this


def rounded(v, step):
    return round(v / step) * step + 0.0


def vec(v, step=MM):
    return tuple(rounded(c, step) for c in v)


def head_side(direction, plies):
    """A bolt group's direction with its sense: the side its bolts go in from, where their heads stand. A bolt going
    in from the other side is another bolt to a detailer (and its point, where the host centres its shaft, moves
    with it), so the sense is compared too; a group through one part has no head side."""
    length = sum(c * c for c in direction) ** 0.5 or 1.0
    t = vec([c / length for c in direction], UNIT)
    if plies > 1:
        return t
    for c in t:
        if abs(c) > UNIT:
            return t if c > 0 else tuple(-x + 0.0 for x in t)
    return t


def plane(points):
    """A plane through three points as (unit normal up to sense, offset)."""
    a, b, c = points
    u = [b[i] - a[i] for i in range(3)]
    w = [c[i] - a[i] for i in range(3)]
    n = [u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]]
    length = sum(x * x for x in n) ** 0.5 or 1.0
    n = [x / length for x in n]
    d = sum(n[i] * a[i] for i in range(3))
    for x in n:
        if abs(x) > UNIT:
            if x < 0:
                n, d = [-y for y in n], -d
            break
    return (tuple(rounded(x, UNIT) for x in n), rounded(d, MM))


def canonical(value, ids):
    """A JSON value with its numbers rounded and the made objects' ids replaced by what they are."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if k in ("id", "coordinate_system", "solid"):
                continue
            if k in ("part", "parts", "part1", "part2") or k.endswith("_part"):
                v = [ids[x] if isinstance(x, int) else x for x in v] if isinstance(v, list) else \
                    (ids[v] if isinstance(v, int) else v)
                if isinstance(v, list) and k == "parts":
                    v = sorted(v, key=str)
            if k == "plane" and isinstance(v, list) and len(v) == 3:
                out[k] = plane(v)
                continue
            out[k] = canonical(v, ids)
        return out
    if isinstance(value, list):
        return [canonical(v, ids) for v in value]
    if isinstance(value, float):
        return rounded(value, MM)
    return value


def made_key(part):
    """What a made part is, whatever its id: profile, name, material, its line either way, its position."""
    pts = [vec(p) for p in part.get("points", [])]
    line = tuple(sorted(pts))
    return "made " + json.dumps([part.get("profile"), part.get("name"), part.get("material"), line,
                                 part.get("position", {})], sort_keys=True)


def summary(model, before_ids):
    """What a model after a run holds, by what each object is: parts, bolts, bolt groups, welds, messages."""
    ids = collections.defaultdict(lambda: "a part since deleted")  # a cutting part the run made and deleted
    # A part of the model as given keeps its id, also where the summary leaves it out (what one joint made lists
    # only the members it fitted, cut or joined, yet its bolts go through the others too).
    for i in before_ids:
        ids[i] = i
    for p in model.get("parts", []):
        ids[p["id"]] = made_key(p) if p["id"] not in before_ids else p["id"]
    parts = collections.Counter()
    for p in model.get("parts", []):
        c = canonical(p, ids)
        for key in ("fittings", "cuts", "joined_with", "line_cuts"):
            if isinstance(c.get(key), list):
                c[key] = sorted(c[key], key=lambda x: json.dumps(x, sort_keys=True))
        parts[json.dumps(c, sort_keys=True)] += 1
    bolts, groups = collections.Counter(), collections.Counter()
    for g in model.get("bolt_groups", []):
        listed = sorted((ids[x] for x in g.get("parts", [])), key=str)
        way = g.get("axis", [0, 0, 0])
        common = [g.get("standard"), g.get("diameter"), g.get("hole"), g.get("length"), head_side(way, len(listed)), listed]
        positions = sorted(vec(p) for p in g.get("positions", []))
        groups[json.dumps(common + [positions])] += 1
        for p in positions:
            bolts[json.dumps(common + [p])] += 1
    welds = collections.Counter(json.dumps(canonical(w, ids), sort_keys=True) for w in model.get("welds", []))
    messages = collections.Counter(re.sub(r"\b\d{4,}\b", "N", m) for m in model.get("messages", []))
    statuses = collections.Counter(f"status {j.get('status', 0)}" for j in model.get("joints", []))
    return {"parts": parts, "bolts": bolts, "bolt groups": groups, "welds": welds, "messages": messages,
            "statuses": statuses}


def differences(a, b):
    out = []
    for key in a:
        if a[key] == b[key]:
            continue
        only_a = a[key] - b[key]
        only_b = b[key] - a[key]
        out.append(f"  {key}: {sum(only_a.values())} only as listed, {sum(only_b.values())} only reversed")
        for text, n in list(only_a.items())[:6]:
            out.append(f"    as listed: {text[:400]}")
        for text, n in list(only_b.items())[:6]:
            out.append(f"    reversed:  {text[:400]}")
    return out


class Runner:
    def __init__(self, hostsim, work):
        self.hostsim = hostsim
        self.work = work
        os.makedirs(os.path.join(work, "models"), exist_ok=True)
        for entry in os.listdir(os.path.join(ROOT, "testdata")):
            if entry != "models":
                link = os.path.join(work, entry)
                if not os.path.exists(link):
                    os.symlink(os.path.join(ROOT, "testdata", entry), link)

    def write(self, name, model):
        path = os.path.join(self.work, "models", name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(model, f)
        return path

    def run(self, path, tag, extra):
        out = os.path.join(self.work, tag + ".after.json")
        folder = os.path.join(self.work, tag + ".folder")
        console = os.path.join(self.work, tag + ".console.txt")
        if os.path.exists(out) and os.path.exists(console):
            with open(console, encoding="utf-8") as f:
                text = f.read()
            with open(out, encoding="utf-8") as f:
                return 0, text, json.load(f)
        r = subprocess.run([self.hostsim, "--model", path, "--out-model", out, "--folder", folder] + extra,
                           capture_output=True, text=True)
        with open(console, "w", encoding="utf-8") as f:
            f.write(r.stdout + r.stderr)
        model = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                model = json.load(f)
        return r.returncode, r.stdout + r.stderr, model


def reversed_model(model):
    rev = json.loads(json.dumps(model))
    for r in rev.get("requests", []):
        if len(r.get("secondaries", [])) >= 2:
            r["secondaries"] = list(reversed(r["secondaries"]))
    return rev


def check_findings(text):
    return [line for line in text.splitlines()
            if re.match(r"check: request \d+: ", line) and not re.match(r"check: request \d+: allowed: ", line)]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--hostsim", default=os.path.join(ROOT, "build", "bin", "hostsim"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--no-check", action="store_true", help="compare only; no --check of the reversed model")
    ap.add_argument("--check-alone", action="store_true", help="also --check each reversed request alone")
    ap.add_argument("--work", help="the folder of the runs: runs whose model it already holds are not run again")
    ap.add_argument("models", nargs="+")
    args = ap.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="listing-order-")
    runner = Runner(args.hostsim, work)

    tasks = []  # (label, thunk) each giving lines of differences
    for path in args.models:
        with open(path, encoding="utf-8") as f:
            model = json.load(f)
        name = os.path.basename(path)[:-5]
        requests = model.get("requests", [])
        multi = [k + 1 for k, r in enumerate(requests) if len(r.get("secondaries", [])) >= 2]
        if not multi:
            continue
        before_ids = {p["id"] for p in model.get("parts", [])}
        orig = runner.write(name + ".json", model)
        rev = runner.write(name + ".reversed.json", reversed_model(model))

        def alone(k, name=name, orig=orig, rev=rev, before_ids=before_ids):
            a = runner.run(orig, f"{name}.{k}.listed", ["--request", str(k)])
            b = runner.run(rev, f"{name}.{k}.reversed", ["--request", str(k)] + (["--check"] if args.check_alone else []))
            out = []
            if a[2] is None or b[2] is None:
                return [f"  a run wrote no model (exit {a[0]}, {b[0]})"]
            out += differences(summary(a[2], before_ids), summary(b[2], before_ids))
            out += ["  reversed " + line for line in check_findings(b[1])]
            return out

        def sequence(name=name, orig=orig, rev=rev, before_ids=before_ids, multi=multi, model=model):
            a = runner.run(orig, f"{name}.all.listed", [])
            b = runner.run(rev, f"{name}.all.reversed", [] if args.no_check else ["--check"])
            if a[2] is None or b[2] is None:
                return [f"  a run wrote no model (exit {a[0]}, {b[0]})"]
            out = differences(summary(a[2], before_ids), summary(b[2], before_ids))
            out += ["  reversed " + line for line in check_findings(b[1])]
            # Each joint request alone against what it made in the sequence.
            for k in multi:
                alone_run = os.path.join(work, f"{name}.{k}.listed.after.json")
                if not os.path.exists(alone_run):
                    continue
                with open(alone_run, encoding="utf-8") as f:
                    one = json.load(f)
                req = model["requests"][k - 1]
                if "joint" not in req:
                    continue
                seq_joints = [j for j in a[2].get("joints", []) if j.get("number") == req["joint"] and
                              j.get("primary") == req["primary"] and j.get("secondaries") == req["secondaries"]]
                one_joints = [j for j in one.get("joints", []) if j.get("number") == req["joint"]]
                if len(seq_joints) != 1 or len(one_joints) != 1:
                    continue
                s = made_summary(a[2], seq_joints[0], before_ids)
                o = made_summary(one, one_joints[0], before_ids)
                d = differences(o, s)
                if d:
                    out.append(f"  request {k} alone (as listed) against in sequence (as listed):")
                    out += ["  " + line for line in d]
            return out

        for k in multi:
            tasks.append((f"{name} request {k} alone", alone, k))
        tasks.append((f"{name} in sequence", sequence, None))

    failed = 0
    # The alone runs first (the sequence's comparison reads them).
    alone_tasks = [t for t in tasks if t[2] is not None]
    seq_tasks = [t for t in tasks if t[2] is None]
    for batch in (alone_tasks, seq_tasks):
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [(label, pool.submit(fn, k) if k is not None else pool.submit(fn)) for label, fn, k in batch]
            for label, fut in futures:
                lines = fut.result()
                if lines:
                    failed += 1
                    print(f"{label}: differs")
                    for line in lines:
                        print(line)
                else:
                    print(f"{label}: same")
    print(f"{failed} of {len(tasks)} differ (runs kept in {work})")
    return 1 if failed else 0


def made_summary(model, joint, before_ids):
    """The summary of what one joint made in a model: its parts, bolt groups and welds, and of the members the
    fittings, cuts and unions it made."""
    made = set(joint.get("created", []))
    keep = dict(model)
    parts = []
    for p in model.get("parts", []):
        if p["id"] in made:
            parts.append(p)
        elif p["id"] in before_ids:
            q = {k: v for k, v in p.items() if k not in ("fittings", "cuts", "joined_with", "line_cuts")}
            changed = False
            for key in ("fittings", "cuts", "joined_with", "line_cuts"):
                mine = [x for x in p.get(key, []) if x.get("id") in made]
                if mine:
                    q[key] = mine
                    changed = True
            if changed:
                parts.append(q)
    keep["parts"] = parts
    keep["bolt_groups"] = [g for g in model.get("bolt_groups", []) if g["id"] in made]
    keep["welds"] = [w for w in model.get("welds", []) if w.get("id") in made]
    keep["messages"] = []
    keep["joints"] = [joint]
    return summary(keep, before_ids)


if __name__ == "__main__":
    sys.exit(main())
