#!/usr/bin/env python3
"""Frame times in the window, on the window's own renderer and on SDL's software renderer.

Two sessions are recorded headless and then played back in the window, which draws every frame of them:

  - World01 under the bot for five game minutes (runs steered round its circle, level-up picks, continues),
    whose busiest minute is judged by the frames from 4:00 to 4:45 of the run;
  - a stress scene: a run of World01 with 1000 live enemies (the `horde 1000` command), held for ten seconds.

The window prints its frame times with HORDEBREAK_FRAME_LOG set (the median and the slowest of every 120 frames);
this script reads them back by frame and prints a markdown table per renderer. It needs a display (DISPLAY set;
a virtual one is fine: `Xvfb :97 -screen 0 1080x1920x24 &`).

    bench/window_frames.py [BINARY]          # default build/release/hordebreak

Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools" / "bot"))

import hordebot  # noqa: E402
import soak  # noqa: E402

ROOT = Path(__file__).resolve().parents[1]
BUSIEST = (4 * 60, 4 * 60 + 45)  # the run clock of World01's busiest stretch, seconds
FRAME_LINE = re.compile(r"frames (\d+): median ([\d.]+) ms, slowest ([\d.]+) ms \(renderer ([^)]+)\)")
STRESS_SCRIPT = "frames 3\nclick UICharacterSelectScreen/Hero0\nseconds 2\nhorde 1000\nseconds 10\nquit\n"


def record_world01(binary: Path, replay: Path, minutes: int) -> int:
    """Five game minutes of World01 under the bot, recorded; returns the frame the run started at."""
    with tempfile.TemporaryDirectory(prefix="hb_window_") as data_dir:
        game = hordebot.Game(binary, 1, None, 0.5, data_dir, ("--record", str(replay)))
        session = soak.Soak(game, minutes, 1)
        session.look(1)
        start = 0
        if session.shows("UICharacterSelectScreen"):
            session.click("UICharacterSelectScreen/Hero0")
            start = session.state["frame"]
            session.play_run()
        game.close()
        return start


def record_stress(binary: Path, replay: Path) -> None:
    with tempfile.TemporaryDirectory(prefix="hb_window_") as data_dir:
        subprocess.run([str(binary), "--headless", "--script", "-", "--data-dir", data_dir, "--record", str(replay)],
                       input=STRESS_SCRIPT, text=True, capture_output=True, check=True)


def play_in_window(binary: Path, replay: Path, renderer: str | None) -> list[tuple[int, float, float, str]]:
    """Plays a replay in the window; returns (last frame of the line, median ms, slowest ms, renderer) lines."""
    env = dict(os.environ, HORDEBREAK_FRAME_LOG="1", SDL_AUDIODRIVER="dummy")
    if renderer:
        env["SDL_RENDER_DRIVER"] = renderer
    with tempfile.TemporaryDirectory(prefix="hb_window_") as data_dir:
        out = subprocess.run([str(binary), "--replay", str(replay), "--data-dir", str(Path(data_dir) / "save")],
                             env=env, capture_output=True, text=True, timeout=3600)
    lines = []
    for match in FRAME_LINE.finditer(out.stderr):
        lines.append((int(match.group(1)), float(match.group(2)), float(match.group(3)), match.group(4)))
    if not lines:
        raise RuntimeError(f"the window printed no frame times: {out.stderr.strip()[-400:]}")
    return lines


def summary(lines, first_frame: int | None = None, last_frame: int | None = None) -> str:
    chosen = [l for l in lines if (first_frame is None or l[0] > first_frame) and (last_frame is None or l[0] <= last_frame)]
    if not chosen:
        return "– | – | –"
    median = statistics.median(l[1] for l in chosen)
    slowest = max(l[2] for l in chosen)
    return f"{median:.1f} ms ({1000.0 / median:.0f} fps) | {slowest:.1f} ms | {len(chosen) * 120}"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", nargs="?", default=str(ROOT / "build" / "release" / "hordebreak"))
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        parser.error("no DISPLAY: start one (Xvfb :97 -screen 0 1080x1920x24 &) and set DISPLAY=:97")
    binary = Path(args.binary)
    with tempfile.TemporaryDirectory(prefix="hb_window_rec_") as keep:
        world = Path(keep) / "world01.json"
        stress = Path(keep) / "stress.json"
        start = record_world01(binary, world, 5)
        record_stress(binary, stress)
        busy = (start + BUSIEST[0] * 60, start + BUSIEST[1] * 60)
        print("| renderer | scene | median frame | slowest frame | frames |")
        print("| --- | --- | --- | --- | --- |")
        for renderer in (None, "software"):
            world_lines = play_in_window(binary, world, renderer)
            name = world_lines[0][3]
            print(f"| {name} | World01, the whole five minutes | {summary(world_lines)} |")
            print(f"| {name} | World01, 4:00–4:45 of the run | {summary(world_lines, *busy)} |")
            stress_lines = play_in_window(binary, stress, renderer)
            # The stress scene's horde stands from two seconds after the run's start.
            print(f"| {name} | 1000 live enemies | {summary(stress_lines, 3 + 3 * 60)} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
