#!/usr/bin/env python3
"""Writes a hostsim model of n parts for timing the file transfer (macro 18).

Usage: transfer_bench_model.py N DATA_FOLDER OUT.json

Every part and its bolt groups are selected: method-1 purlins (QELM-RON-Z20016)
with six bolt groups of two bolts, about a fifth Plenstrip sections
(QELM-RON-B17516) and about a tenth panel joint rails (QELM-RON-JE130) with
their two joined end cleats, each rail in an assembly of its own. DATA_FOLDER
is the QZ_PROFDB value (the tables of testdata/transfer/macro/).
"""
import json
import sys


def model(n, data_folder):
    parts, bolts, assemblies, selection = [], [], [], []
    next_id = [100000]

    def new_id():
        next_id[0] += 1
        return next_id[0]

    for k in range(n):
        y = 1500.0 * k
        pid = new_id()
        if k % 10 == 9:  # a panel joint rail with its two cleats and their bolts
            cleats = []
            for cprof, xc in (("TRN-DJX-100", 10), ("TRN-KIJ", 2960)):
                cid = new_id()
                cleats.append(cid)
                parts.append({"id": cid, "profile": cprof, "name": "CLEAT", "part_prefix": "CL", "part_start": 1,
                              "position_number": 1, "points": [[xc, y, -55], [xc, y, 95]],
                              "position": {"rotation": "UN"}})
            parts.append({"id": pid, "profile": "QELM-RON-JE130", "name": "PJR", "part_prefix": "PJ",
                          "part_start": k, "position_number": 1, "points": [[0, y, 0], [3000, y, 0]],
                          "joined_with": cleats, "attributes": {"FACING_DIRECTION": 0}})
            for hx in (30, 2980):
                bid = new_id()
                bolts.append({"id": bid, "standard": "4.6XOX", "diameter": 12, "hole": 14, "kind": 110,
                              "parts": [pid], "axis": [0, 1, 0], "positions": [[hx, y, -25], [hx, y, 15]]})
                selection.append(bid)
            prefix = "H"
        elif k % 5 == 4:  # a Plenstrip section
            parts.append({"id": pid, "profile": "QELM-RON-B17516", "name": "PLENSTRIP", "part_prefix": "J",
                          "part_start": k, "position_number": 1, "points": [[0, y, 0], [6000, y, 0]]})
            prefix = "J"
        else:  # a purlin with six bolt groups of two bolts
            parts.append({"id": pid, "profile": "QELM-RON-Z20016", "name": "PURLIN", "part_prefix": "P",
                          "part_start": k, "position_number": 1, "points": [[0, y, 0], [6000, y, 0]]})
            for x in (45, 1000, 2000, 3000, 4000, 5955):
                bid = new_id()
                bolts.append({"id": bid, "standard": "4.6XOX", "diameter": 12, "hole": 14, "kind": 110,
                              "parts": [pid], "axis": [0, 1, 0], "positions": [[x, y, 80], [x, y, -80]]})
                selection.append(bid)
            prefix = "A"
        assemblies.append({"id": new_id(), "prefix": prefix, "start": k, "position_number": 1, "name": "BENCH",
                           "parts": [pid]})
        selection.append(pid)
    return {"requests": [{"title": "file transfer of %d parts" % n, "macro": 230000018,
                          "attributes": {"name": "BENCH", "project": "TIMING", "order": "PO-1",
                                         "contract": "BENCH"}}],
            "database": "Bench.db1",
            "variables": {"QZ_PROFDB": data_folder, "QZ_IGNORE_TWIN_PROFILES_FOR_COLDROLLED": "FALSE"},
            "parts": parts, "bolt_groups": bolts, "assemblies": assemblies, "selection": selection}


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[3], "w") as out:
        json.dump(model(int(sys.argv[1]), sys.argv[2]), out)
