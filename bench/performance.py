#!/usr/bin/env python3
"""Runs the paired benchmarks and writes docs/PERFORMANCE.md from what they measured.

    bench/performance.py                       # the release build in build/release, then docs/PERFORMANCE.md
    bench/performance.py --build DIR --out FILE

Every ratio in the page comes from one run in which both sides were measured side by side (see each benchmark's
own description); nothing is compared against an earlier or a separate run. The machine, the compiler and the date
are written beside the figures. Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import datetime
import json
import os
import platform
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]

FRAME_GOALS = {  # benchmark name -> the ratio it should stay under
    "BM_HordeFrameVsRawWorld/1000": 1.15,
    "BM_AllWeaponsFrameVsRawWorld/1000": 1.25,
}


def machine() -> str:
    model = "unknown processor"
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    try:
        compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    except (OSError, IndexError):
        compiler = "unknown compiler"
    return f"{model}, {cores} cores usable, {platform.system()} {platform.release()}; {compiler}"


def run_benchmarks(binary: Path, pattern: str) -> list[dict]:
    out = subprocess.run([str(binary), f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         cwd=ROOT, capture_output=True, text=True, check=True, env=dict(os.environ,
                                                                                        SDL_VIDEODRIVER="dummy"))
    return json.loads(out.stdout)["benchmarks"]


def short_name(run: dict) -> str:
    return run["name"].split("/iterations")[0].split("/real_time")[0]


def frame_table(rounds: list[list[dict]]) -> list[str]:
    """One row per case: the round whose ratio is the median of the case's rounds, and the range of all of them.

    A shared machine's other work moves a single round's ratio by a tenth or more (the cache is shared), so the
    goal is judged on the median round, and the range shows how far the rounds spread."""
    lines = ["| Case | Enemies | Game frame µs | Raw Box2D µs | Ratio (median round) | rounds' range | back to back | "
             "after the other | Box2D step alone | touching contacts, game / raw | Goal |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    by_case: dict[str, list[dict]] = {}
    for runs in rounds:
        for run in runs:
            by_case.setdefault(short_name(run), []).append(run)
    for name, runs in by_case.items():
        failed = [run for run in runs if run.get("error_occurred")]
        if failed:
            lines.append(f"| {name} | – | – | – | – | – | – | – | – | – | {failed[0].get('error_message', 'failed')} |")
            continue
        runs = sorted(runs, key=lambda run: run["ratio"])
        run = runs[(len(runs) - 1) // 2]
        goal = FRAME_GOALS.get(name)
        verdict = "–" if goal is None else (f"≤ {goal:.2f}: " + ("met" if run["ratio"] <= goal else "not met"))
        case = "every weapon at level 5" if "AllWeapons" in name else "horde"
        spread = f"{runs[0]['ratio']:.3f}–{runs[-1]['ratio']:.3f} ({len(runs)})"
        lines.append(f"| {case} | {int(run['enemies'])} | {run['game_us']:.0f} | {run['raw_us']:.0f} | "
                     f"{run['ratio']:.3f} | {spread} | {run.get('ratio_back_to_back', 0):.3f} | "
                     f"{run.get('ratio_after_other', 0):.3f} | {run.get('box2d_ratio', 0):.3f} | "
                     f"{run.get('game_touching_mean', 0):.0f} / {run.get('raw_touching_mean', 0):.0f} | {verdict} |")
    return lines


def render_table(runs: list[dict]) -> list[str]:
    lines = ["| Case | Game frame ms | Bare SDL copies ms | Ratio |", "|---|---|---|---|"]
    for run in runs:
        if run.get("error_occurred"):
            lines.append(f"| {short_name(run)} | – | – | {run.get('error_message', 'failed')} |")
            continue
        lines.append(f"| {short_name(run)} | {run.get('game_ms', 0):.2f} | {run.get('bare_ms', 0):.2f} | "
                     f"{run.get('ratio', 0):.3f} |")
    return lines


def startup_table(binary: Path) -> list[str]:
    script = ROOT / "bench" / "startup.py"
    if not script.exists():
        return ["(bench/startup.py is missing)"]
    out = subprocess.run([sys.executable, str(script), str(binary)], cwd=ROOT, capture_output=True, text=True)
    if out.returncode != 0:
        return [f"(bench/startup.py failed: {out.stderr.strip()[-300:]})"]
    return out.stdout.rstrip().splitlines()


def window_table(binary: Path, given: str | None) -> list[str]:
    if given:
        return [line for line in Path(given).read_text(encoding="utf-8").splitlines() if line.startswith("|")]
    if not os.environ.get("DISPLAY"):
        return ["(not measured: no DISPLAY; with one, `bench/window_frames.py` fills this table)"]
    out = subprocess.run([sys.executable, str(ROOT / "bench" / "window_frames.py"), str(binary)], cwd=ROOT,
                         capture_output=True, text=True)
    if out.returncode != 0:
        return [f"(bench/window_frames.py failed: {out.stderr.strip()[-300:]})"]
    return [line for line in out.stdout.splitlines() if line.startswith("|")]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"), help="a release build folder")
    parser.add_argument("--out", default=str(ROOT / "docs" / "PERFORMANCE.md"))
    parser.add_argument("--window-table", help="the table of an earlier `bench/window_frames.py` run "
                        "(it takes about half an hour), instead of running it again")
    parser.add_argument("--frame-rounds", type=int, default=5,
                        help="how many times the frame benchmarks run (the table shows the median round)")
    args = parser.parse_args()
    if args.frame_rounds < 1:
        parser.error("--frame-rounds needs at least 1")
    build = Path(args.build)
    bench, game = build / "bench" / "hb_bench", build / "hordebreak"
    for needed in (bench, game):
        if not needed.is_file():
            parser.error(f"{needed} is missing: ./scripts/build.sh release hordebreak hb_bench")

    frames = [run_benchmarks(bench, "VsRawWorld") for _ in range(args.frame_rounds)]
    renders = run_benchmarks(bench, "GameFrameAgainstBareSdl")
    started = startup_table(game)
    window = window_table(game, args.window_table)
    today = datetime.date.today().isoformat()
    page = [
        "# Performance",
        "",
        f"Generated by `bench/performance.py` on {today}, release build, on {machine()}.",
        "Run it again to refresh every figure; each ratio below comes from one run that measured both sides.",
        "",
        "## The frame against raw Box2D",
        "",
        "`bench/horde_bench.cpp`: the shipped game in a run of World01 (the shipped hero, the shipped enemy body of",
        "the world's first kind, made tough and harmless so the crowd stays whole, no waves beside it), against a raw",
        "Box2D 2.4 `b2World` of the same crowd: the same bodies, boxes, offsets, masses, damping, friction 0, no",
        "sleeping, 8 velocity and 3 position iterations, steered towards the hero at the crowd's speed, at most 1000",
        "a frame on both sides (as the enemy controller moves them), with the run's chests standing in the crowd",
        "(frozen in the game, so static bodies in the raw world). The hero's axe swings at the crowd; where a push",
        "sends an enemy elsewhere (the axe's knock-back, a bounce off the hero, a slide along a chest), the raw",
        "world's copy of it goes the same way, taken over from the game between the timed frames, so that the two",
        "crowds pack alike. Both are stepped in the same loop, frame by",
        "frame, the side going first alternating (G R, R G, G R, ...); 300 frames of warm-up, then 600 measured.",
        "",
        "That order leaves every frame of each side in one of two cache states: back to back (right after a frame",
        "of its own side, as a game's loop runs) or after the other side's frame, which has pushed much of its data",
        "out of the cache. A frame is compared only with the other side's frame in the same state, taken beside it;",
        "the ratio is the geometric mean of the medians of those pairs' ratios in the two states (both are shown).",
        "The times are the medians of the back-to-back frames. \"Box2D step alone\" compares Box2D's own step",
        "time on both sides (its profile), so the rest of the gap is the game's frame around the step. A crowd",
        "pressing on a hero is a chaotic thing, so the two never pack exactly alike: \"touching contacts\" is the",
        "mean number of touching contacts of each world over the measured frames (looked at every 50 frames; the",
        "game's count includes its triggers'). Where one crowd packs tighter, Box2D has more to do in its step.",
        f"The benchmarks ran {args.frame_rounds} times one after the other; each row is the round with the median",
        "ratio of its case, and the range is that of all the rounds (this machine is shared, and its other work",
        "moves a round's ratio by a tenth or more).",
        "",
        *frame_table(frames),
        "",
        "## Drawing against bare SDL",
        "",
        "`bench/render_bench.cpp`: a real game frame (world and interface, 1000 enemies) drawn by the render device",
        "on the headless software renderer, against bare `SDL_RenderCopyEx` calls of the same sprites (the same",
        "textures, rectangles, flips and colours, in the same order), alternating in one run.",
        "",
        *render_table(renders),
        "",
        "## Start and memory",
        "",
        "`bench/startup.py`: whole processes of the release game.",
        "",
        *started,
        "",
        "## Frames in the window",
        "",
        "`bench/window_frames.py`: sessions recorded headless and played back in the window (`--replay`), which",
        "draws every frame of them at 1080x1920 reference pixels; the window's own (accelerated) renderer and SDL's",
        "software renderer. On a machine without a graphics card the accelerated renderer is Mesa's software",
        "rasteriser behind OpenGL.",
        "",
        *(["This table was not measured in this run: it is taken from an earlier run's table"
           f" (`{Path(args.window_table).name}`).", ""] if args.window_table else []),
        *window,
        "",
    ]
    Path(args.out).write_text("\n".join(page), encoding="utf-8")
    print("\n".join(page))
    return 0


if __name__ == "__main__":
    sys.exit(main())
