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
     "readSettingData, directory changed just before, vs a QSettings read made per call", 1.25),
    ("ReadSetting_LibrarySettled", "ReadSetting_QSettings",
     "readSettingData, directory unchanged for a minute, vs a QSettings read made per call", 1.15),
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


# The client's sequence (bench_client): state -> (what it is, target, files
# the target holds at).
CLIENT_STATES = [
    ("after-own-write", "read right after a re-stamped save of this process", [(11, 1.25), (1000, 2.0)]),
    ("after-other-process-write", "read right after a re-stamped save of another process", [(11, 1.25), (1000, 2.0)]),
    ("settled", "read of a settled directory", [(11, 1.15)]),
    ("write", "re-stamped saveSettingData vs a QSettings write per call", [(11, 1.5)]),
]


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def load_json(directory, name):
    path = os.path.join(directory, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def target_text(ratio, target, missed, label):
    if target is None:
        return "-"
    held = ratio <= target
    if not held:
        missed.append(label)
    return "%.2f %s" % (target, "held" if held else "MISSED")


def findings_lines(name):
    findings = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "benchmarks", name)
    if not os.path.exists(findings):
        return []
    with open(findings) as f:
        return [""] + f.read().rstrip("\n").split("\n")


def client_section(directory, missed):
    data = load_json(directory, "client.json")
    if data is None:
        return []
    runs = [r for r in data["client"] if "state" in r]
    parts = [r for r in data["client"] if "part" in r]
    lines = ["", "## A client's sequence in one process (bench_client)", "",
             "200 re-stamped saves, then three rounds each of 4000 `readSettingData` (1000 with 1000 files) "
             "interleaved call by call with as many per-call QSettings reads (organisation/application "
             "constructor), each call timed alone, right "
             "after a save and in a settled directory (its time dated 4 s back with utimensat, which the "
             "library and Qt cannot tell from 4 s of waiting: `--sleep` waits instead and gives the same), "
             "then three rounds of 200 re-stamped saves against 200 per-call QSettings writes. Each file "
             "system and size in a process of its own; ratio: median of the rounds (lowest-highest).", "",
             "| file system | files | state | library | QSettings | ratio | target |",
             "|---|---|---|---|---|---|---|"]
    for skipped in data.get("skipped", []):
        lines.insert(4, "%s skipped: %s." % (skipped["file_system"], skipped["reason"]))
    systems = sorted({r["file_system"] for r in runs})
    for fs in systems:
        for state, what, targets in CLIENT_STATES:
            for files in sorted({r["files"] for r in runs if r["file_system"] == fs}):
                rounds = [r for r in runs if r["file_system"] == fs and r["state"] == state and r["files"] == files]
                if not rounds:
                    continue
                ratios = [r["library_ns"] / r["reference_ns"] for r in rounds]
                ratio = median(ratios)
                target = target_text(ratio, dict(targets).get(files), missed,
                                     "client %s %s %d files" % (fs, state, files))
                notes = sorted({r["note"] for r in rounds if "note" in r})
                lines.append("| %s | %d | %s%s | %s | %s | %.2f (%.2f-%.2f) | %s |" % (
                    fs, files, what, (" (" + "; ".join(notes) + ")") if notes else "",
                    fmt_us(median([r["library_ns"] for r in rounds]) / 1000),
                    fmt_us(median([r["reference_ns"] for r in rounds]) / 1000),
                    ratio, min(ratios), max(ratios), target))
    if parts:
        lines += ["", "The steps of a write that reach the disk, alone, in the same directories:", "",
                  "| file system | files | step | time |", "|---|---|---|---|"]
        for r in sorted(parts, key=lambda r: (r["file_system"], r["files"], r["part"])):
            lines.append("| %s | %d | %s | %s |" % (r["file_system"], r["files"], r["part"], fmt_us(r["ns"] / 1000)))
    return lines + findings_lines("findings.md")


# The writes alone (bench_client --writes): (keys, files) -> target ratio.
WRITE_TARGETS = {(165, 11): 1.25, (2000, 11): 1.5, (165, 10000): 2.0}


def writes_section(directory, missed):
    data = load_json(directory, "writes.json")
    if data is None:
        return []
    runs = [r for r in data["writes"] if "state" in r]
    device = [r for r in data["writes"] if "bytes_per_save" in r]
    lines = ["", "## Writes (bench_client --writes)", "",
             "Re-stamped `saveSettingData` against a per-call QSettings write (organisation/application "
             "constructor, `setValue`, `sync`) of the same file, in 7 rounds of alternating blocks (200 calls, "
             "50 with 2000 keys or 10000 files), each file system and size in a process of its own; ratio: "
             "median of the rounds (lowest-highest).", "",
             "| file system | files | keys | library | QSettings | ratio | target |",
             "|---|---|---|---|---|---|---|"]
    for skipped in data.get("skipped", []):
        lines.insert(4, "%s skipped: %s." % (skipped["file_system"], skipped["reason"]))
    cases = sorted({(r["file_system"], r["files"], r["keys"]) for r in runs})
    for fs, files, keys in cases:
        rounds = [r for r in runs if (r["file_system"], r["files"], r["keys"]) == (fs, files, keys)]
        ratios = [r["library_ns"] / r["reference_ns"] for r in rounds]
        ratio = median(ratios)
        target = target_text(ratio, WRITE_TARGETS.get((keys, files)), missed,
                             "writes %s %d keys %d files" % (fs, keys, files))
        lines.append("| %s | %d | %d | %s | %s | %.2f (%.2f-%.2f) | %s |" % (
            fs, files, keys, fmt_us(median([r["library_ns"] for r in rounds]) / 1000),
            fmt_us(median([r["reference_ns"] for r in rounds]) / 1000), ratio, min(ratios), max(ratios),
            target))
    if device:
        lines += ["", "Bytes reaching the block device per save (its statistics, each of 50 saves followed by "
                  "`syncfs`, as saves further apart than the file system's commit interval):", "",
                  "| file system | files | keys | library | QSettings | QSettings without flushes | target |",
                  "|---|---|---|---|---|---|---|"]
        for r in sorted(device, key=lambda r: (r["file_system"], r["files"], r["keys"])):
            held = r["bytes_per_save"] <= r["qsettings_unflushed_bytes"]
            if not held:
                missed.append("bytes per save %s %d keys %d files" % (r["file_system"], r["keys"], r["files"]))
            lines.append("| %s | %d | %d | %.1f KiB | %.1f KiB | %.1f KiB | %s |" % (
                r["file_system"], r["files"], r["keys"], r["bytes_per_save"] / 1024, r["qsettings_bytes"] / 1024,
                r["qsettings_unflushed_bytes"] / 1024, "held" if held else "MISSED"))
    return lines + findings_lines("findings-writes.md")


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
            shown = target_text(ratio, target if args == TARGET_ARGS else None, missed, "%s %s" % (library, args))
            lines.append("| %s | %s | %s | %s | %.2f | %s |" % (
                what, describe_args(args, labels[(name, args)]), fmt_us(value),
                fmt_us(medians[(reference, args)]), ratio, shown))

    lines += client_section(directory, missed)
    lines += writes_section(directory, missed)

    lines += ["", "## Cost of the parts of one store call", "",
              "| part | case | time |", "|---|---|---|"]
    for (name, args), value in sorted(medians.items()):
        if name.startswith("Step_") or name.startswith("GetLanguageCodec"):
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
