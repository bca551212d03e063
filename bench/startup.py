#!/usr/bin/env python3
"""How quickly the game starts and how much memory it takes, over several runs of a release build.

    bench/startup.py [BINARY] [--runs N]

BINARY defaults to build/release/hordebreak. Every run is a new player (an empty data folder of its own) and the
same run each time. Measured, with the median, lowest and highest of the runs:

  - headless cold start: from starting the process to its end after a one-frame script, and its peak memory
    (the first screen: a headless run draws nothing unless a script asks for a screenshot);
  - the first screen with a screenshot of it, which decodes the pictures that screen shows;
  - a run of World01 with 1000 live enemies (the `horde 1000` command), its peak memory;
  - when DISPLAY is set: the window's time to its first shown picture (the game prints it with
    HORDEBREAK_FRAME_LOG set) and the peak memory until then, with the renderer's name.

Prints a markdown table.
"""

import argparse
import os
import re
import resource
import select
import statistics
import subprocess
import sys
import tempfile
import time

ONE_FRAME = "frames 1\nquit\n"
FIRST_SCREEN_PICTURE = "frames 1\nscreenshot {dir}/first.png\nquit\n"
# A new player chooses the first hero, which starts a run of World01.
HORDE = "frames 3\nclick UICharacterSelectScreen/Hero0\nseconds 2\nhorde 1000\nframes 60\nquit\n"
WINDOW_TIMEOUT_S = 20.0


def run_headless(binary, script):
    """Runs one script headless; returns (seconds, peak RSS in MiB)."""
    with tempfile.TemporaryDirectory(prefix="hb_startup_") as data:
        script_path = os.path.join(data, "script.txt")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(script.format(dir=data))
        start = time.perf_counter()
        child = subprocess.Popen([binary, "--headless", "--data-dir", os.path.join(data, "save"),
                                  "--script", script_path],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        errors = child.stderr.read().decode(errors="replace")
        child.stderr.close()
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f"startup.py: {binary} failed ({child.returncode}) on the script:\n{script}\n{errors}")
        return seconds, usage.ru_maxrss / 1024.0


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def run_window(binary):
    """Starts the game in a window; returns (seconds to the first picture, peak RSS in MiB, renderer name)."""
    with tempfile.TemporaryDirectory(prefix="hb_startup_") as data:
        env = dict(os.environ, HORDEBREAK_FRAME_LOG="1")
        start = time.perf_counter()
        child = subprocess.Popen([binary, "--data-dir", os.path.join(data, "save")], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        seconds, rss, renderer, text = None, None, "?", b""
        try:
            while time.perf_counter() - start < WINDOW_TIMEOUT_S:
                ready, _, _ = select.select([child.stderr], [], [], 0.5)
                if not ready:
                    if child.poll() is not None:
                        break
                    continue
                chunk = os.read(child.stderr.fileno(), 4096)
                if not chunk:
                    break
                text += chunk
                found = re.search(rb"first picture after [0-9.]+ s \(renderer ([^)]*)\)", text)
                if found:
                    seconds = time.perf_counter() - start
                    rss = peak_rss_mib(child.pid)
                    renderer = found.group(1).decode()
                    break
        finally:
            child.terminate()
            child.wait()
            child.stderr.close()
        if seconds is None:
            sys.exit(f"startup.py: the window showed no picture within {WINDOW_TIMEOUT_S} s:\n"
                     + text.decode(errors="replace"))
        return seconds, rss, renderer


def row(name, values, unit, digits):
    low, mid, high = min(values), statistics.median(values), max(values)
    return f"| {name} | {mid:.{digits}f} {unit} | {low:.{digits}f} {unit} | {high:.{digits}f} {unit} |"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", nargs="?", default="build/release/hordebreak")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    if not os.access(args.binary, os.X_OK):
        parser.error(f"{args.binary} is not an executable game")

    cold = [run_headless(args.binary, ONE_FRAME) for _ in range(args.runs)]
    picture = [run_headless(args.binary, FIRST_SCREEN_PICTURE) for _ in range(args.runs)]
    horde = [run_headless(args.binary, HORDE) for _ in range(args.runs)]
    rows = [
        row("headless cold start (one-frame script)", [s for s, _ in cold], "s", 3),
        row("headless first screen, peak memory", [m for _, m in cold], "MiB", 1),
        row("headless first screen with a screenshot, peak memory", [m for _, m in picture], "MiB", 1),
        row("headless World01 with 1000 live enemies, peak memory", [m for _, m in horde], "MiB", 1),
    ]
    renderer = None
    if os.environ.get("DISPLAY"):
        window = [run_window(args.binary) for _ in range(args.runs)]
        renderer = window[0][2]
        rows.append(row("window: first picture", [s for s, _, _ in window], "s", 3))
        rows.append(row("window: peak memory at the first picture", [m for _, m, _ in window], "MiB", 1))

    # The binary as the repository names it: a page made from this table carries no machine's folders.
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    shown = os.path.relpath(os.path.abspath(args.binary), root)
    if shown.startswith(".."):
        shown = os.path.basename(args.binary)
    print(f"{shown}, {args.runs} runs" + (f", window renderer: {renderer}" if renderer else ", no DISPLAY"))
    print()
    print("| measure | median | min | max |")
    print("| --- | --- | --- | --- |")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
