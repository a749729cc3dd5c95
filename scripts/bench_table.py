#!/usr/bin/env python3
"""Turns the JSON output of the benchmarks into benchmarks/RESULTS.md.

Every library operation is paired with the same work done with Qt directly
in the same run; the table gives both medians and their ratio, so the
ratios can be read off one run on a noisy machine.

    bench_table.py <directory of bench_*.json> <output.md>
"""
import datetime
import json
import os
import platform
import sys

# (library benchmark, reference benchmark, what the pair measures, target ratio)
# The benchmark names are matched without their arguments; the arguments of
# the two sides must be equal.
PAIRS = [
    ("ReadSetting_Library", "ReadSetting_QSettings",
     "readSettingData, directory changed less than 3 s before, vs a QSettings read made per call", 1.25),
    ("ReadSetting_LibrarySettled", "ReadSetting_QSettings",
     "readSettingData, directory unchanged for a minute, vs a QSettings read made per call", 1.25),
    ("SaveSetting_Library_Restamp", "SaveSetting_QSettings",
     "saveSettingData re-stamped vs a QSettings write per call", 1.5),
    ("SaveSetting_Library_NoRestamp", "SaveSetting_QSettings",
     "saveSettingData without re-stamping vs a QSettings write per call", None),
    ("ReadResume_KeyList", "ReadResume_SingleReads", "readResumeData of 50 keys vs 50 single reads", None),
    ("ReadResume_KeyList", "ReadResume_QSettings", "readResumeData of 50 keys vs 50 QSettings values", None),
    ("GetDefaultKey_Library", "GetDefaultKey_QHash", "getDefault of one key vs a QHash lookup", None),
    ("GetDefaultHash_Library", "GetDefaultHash_QHash", "getDefault of the whole hash vs a QHash copy", None),
    ("InitDataDefault_Library", "InitDataDefault_QHash", "initDataDefault vs filling a QHash of 190 values", None),
    ("ExeLanguage_Library", "ExeLanguage_QTranslator", "exeLanguage vs loading the catalogue with QTranslator", None),
    ("Load_Library", "Load_EmptyQtLibrary", "dlopen until usable vs an empty library linking Qt Core", None),
]

# The workload's targets hold at the directory size the unit has.
TARGET_ARGS = "11/165"


def split_name(run_name):
    parts = run_name.split("/")
    args = [p for p in parts[1:] if p not in ("manual_time", "real_time")]
    return parts[0], "/".join(args)


def load_medians(directory):
    medians = {}
    labels = {}
    counters = {}
    for file in sorted(os.listdir(directory)):
        if not (file.startswith("bench_") and file.endswith(".json")):
            continue
        with open(os.path.join(directory, file)) as f:
            data = json.load(f)
        for run in data["benchmarks"]:
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            name, args = split_name(run["run_name"])
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]
            medians[(name, args)] = run["real_time"] * scale
            labels[(name, args)] = run.get("label", "")
            counters[(name, args)] = {k: v for k, v in run.items() if k in ("allocs", "heap_bytes")}
    return medians, labels, counters


def fmt_us(value):
    if value >= 1000:
        return "%.2f ms" % (value / 1000)
    if value >= 1:
        return "%.1f us" % value
    return "%.0f ns" % (value * 1000)


def describe_args(args, label):
    text = args
    if args.count("/") == 1 and label == "":
        files, keys = args.split("/")
        text = "%s files, %s keys" % (files, keys)
    if label:
        text = (text + " " + label).strip()
    return text or "-"


def main():
    directory, output = sys.argv[1], sys.argv[2]
    medians, labels, counters = load_medians(directory)
    lines = [
        "# Benchmark results",
        "",
        "Written by scripts/bench.sh on %s (%s, %d cores). Medians of interleaved repetitions; the"
        % (datetime.date.today().isoformat(), platform.machine(), os.cpu_count() or 1),
        "ratio is library / reference within the same run. Absolute times depend on the machine;",
        "compare the ratios.",
        "",
        "| operation | case | library | reference | ratio | target |",
        "|---|---|---|---|---|---|",
    ]
    missed = []
    for library, reference, what, target in PAIRS:
        for (name, args), value in sorted(medians.items()):
            if name != library or (reference, args) not in medians:
                continue
            ratio = value / medians[(reference, args)]
            target_text = "-"
            if target is not None and args == TARGET_ARGS:
                held = ratio <= target
                target_text = "%.2f %s" % (target, "held" if held else "MISSED")
                if not held:
                    missed.append("%s %s" % (library, args))
            lines.append("| %s | %s | %s | %s | %.2f | %s |" % (
                what, describe_args(args, labels[(name, args)]), fmt_us(value),
                fmt_us(medians[(reference, args)]), ratio, target_text))

    lines += ["", "## Cost of the parts of one store call", "",
              "| part | case | time |", "|---|---|---|"]
    for (name, args), value in sorted(medians.items()):
        if name.startswith("Part_") or name.startswith("GetLanguageCodec"):
            lines.append("| %s | %s | %s |" % (name, describe_args(args, labels[(name, args)]), fmt_us(value)))

    lines += ["", "## Loading the library", "", "| library | flags | allocations | heap bytes |", "|---|---|---|---|"]
    for (name, args), value in sorted(medians.items()):
        if name.startswith("Load_") and counters[(name, args)]:
            c = counters[(name, args)]
            lines.append("| %s | %s | %d | %d |" % (name, labels[(name, args)], c.get("allocs", 0), c.get("heap_bytes", 0)))
    once = os.path.join(directory, "load-once-native.txt")
    if os.path.exists(once):
        with open(once) as f:
            lines += ["", "One load in a fresh process: `%s`" % f.read().strip()]

    if missed:
        lines += ["", "Targets missed in this run: " + ", ".join(missed)]
    with open(output, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
