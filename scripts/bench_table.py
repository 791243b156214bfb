#!/usr/bin/env python3
"""Prints the one benchmark table from the JSON results of the benchmarks in bench/.

    scripts/bench_table.py RESULTS_FOLDER

Each row is a ratio of two figures measured in the same run: ours over the baseline it is held against.
A figure is a benchmark's median CPU (or real) time, or one of its counters. A row whose benchmarks
did not run says "not measured yet"; a new benchmark fills its row by taking the names given there.
"""
import json
import pathlib
import sys

SIZES = ("480x800", "1080x2160")
FRAME_GOALS = {"480x800": "<= 2 ms", "1080x2160": "<= 8 ms"}
SCREENS = [("Splash", "splash"), ("Menu", "main menu"), ("GameScreen", "game screen"),
           ("TileInFlight", "game screen, a tile in flight"), ("HintDialog", "hint dialog"),
           ("StoreDialog", "coin-store dialog"), ("ShareDialog", "share dialog"),
           ("RateUsDialog", "rate-us dialog"), ("Downloader", "downloader"),
           ("LevelComplete", "level-complete screen")]


def frame_rows():
    """A frame of each screen at each size against one full-frame blend of that size."""
    rows = []
    for size in SIZES:
        floor = ("bench_screen_frames", f"frameOf/Floor_{size}/iterations:1/manual_time", "real_time")
        for screen, label in SCREENS:
            goal = FRAME_GOALS[size] + (", <= 10 x floor" if screen == "LevelComplete" else "")
            rows.append((f"frame of the {label}, {size}, vs one full-frame blend",
                         ("bench_screen_frames", f"frameOf/{screen}_{size}/iterations:1/manual_time",
                          "real_time"), floor, goal))
    return rows


def cpu_rows():
    """CPU of 10 s on a screen that should cost nothing, at each size, against 10 s of one core."""
    rows = []
    for screen, label in [("PulsingMenu", "the menu, its button pulsing"),
                          ("RestingGameScreen", "the game screen at rest")]:
        for size in SIZES:
            run = ("bench_screen_cpu", f"measure/{screen}_{size}/iterations:1")
            rows.append((f"CPU of 10 s on {label}, {size}, vs one core", run + ("cpu_seconds",),
                         run + ("wall_seconds",), "<= 0.02"))
    return rows


# label, (executable, benchmark, figure) for ours and for the baseline, goal
ROWS = frame_rows() + cpu_rows() + [
    ("2000-row words load (en) vs reading the file and counting lines",
     ("bench_words_load", "BM_LoadWordTable/0", "cpu_time"),
     ("bench_words_load", "BM_ReadAndCountLines/0", "cpu_time"), "information"),
    ("2000-row words load (ru) vs reading the file and counting lines",
     ("bench_words_load", "BM_LoadWordTable/1", "cpu_time"),
     ("bench_words_load", "BM_ReadAndCountLines/1", "cpu_time"), "information"),
    # The answer is judged and kept in one frame: the absolute figure must stay under a 50 ms frame.
    ("judging and keeping the largest word list a server can send vs counting its lines",
     ("bench_words_load", "BM_KeepLargestServedList", "real_time"),
     ("bench_words_load", "BM_CountLinesOfLargestServedList", "real_time"), "ours < 50 ms"),
    ("eight-level download, 50 ms latency, 60 frames a second, vs eight round trips and frames",
     ("bench_picture_download", "BM_DownloadEightLevels/real_time", "real_time"),
     ("bench_picture_download", "BM_EightRoundTripsAndFrames/real_time", "real_time"), "<= 1.1"),
]


def memory_rows():
    """The highest resident set over fifty levels, at each size, against the one after level 1."""
    rows = []
    for size, run_name in [("480x800", "BM_FiftyLevels/480x800/iterations:1/real_time"),
                           # Three games, not five, at the phone's size: each takes a minute and a half.
                           ("1080x2160", "BM_FiftyLevels/1080x2160/iterations:1/repeats:3/real_time")]:
        run = ("bench_level_memory", run_name)
        rows.append((f"peak RSS over 50 levels, renderer installed, {size}, vs after level 1",
                     run + ("peak_rss",), run + ("rss_after_level_1",), "<= 1.2"))
    return rows


ROWS += memory_rows()


def medians(folder):
    """{(executable, benchmark): run}, the median of each benchmark's repetitions."""
    found = {}
    for path in sorted(folder.glob("*.json")):
        for run in json.loads(path.read_text()).get("benchmarks", []):
            if run.get("aggregate_name", "median") == "median":
                found[(path.stem, run["run_name"])] = run
    return found


def figure(runs, wanted):
    executable, benchmark, field = wanted
    run = runs.get((executable, benchmark))
    if run is None or field not in run:
        return None
    value = float(run[field])
    unit = run.get("time_unit", "ns") if field.endswith("_time") else ""
    return value, unit


def shown(value_and_unit):
    value, unit = value_and_unit
    return f"{value:.4g} {unit}".strip()


def main():
    runs = medians(pathlib.Path(sys.argv[1]))
    table = [("measure", "ours", "baseline", "ratio", "goal")]
    for label, ours_spec, base_spec, goal in ROWS:
        ours, base = figure(runs, ours_spec), figure(runs, base_spec)
        if ours is None or base is None or base[0] == 0:
            table.append((label, "not measured yet", "", "", goal))
        else:
            table.append((label, shown(ours), shown(base), f"{ours[0] / base[0]:.2f}", goal))
    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]
    for n, row in enumerate(table):
        print("| " + " | ".join(cell.ljust(width) for cell, width in zip(row, widths)) + " |")
        if n == 0:
            print("|" + "|".join("-" * (width + 2) for width in widths) + "|")


if __name__ == "__main__":
    main()
