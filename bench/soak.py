#!/usr/bin/env python3
"""A long session of the game under the bot, watching its memory.

One headless game plays an hour of game time (216,000 fixed frames) as a player would: runs of every world in
turn, steered round the bot's circle, every level-up choice taken, every fall continued (with gold, or with the
advertisement), the end screens back to the world map, a visit to the shop between runs now and then (a small
treasure opened when the purse allows, its items revealed), and once a minute of the sound switch flipped every
frame, so the save is written every frame for that minute. Every game minute it samples the process's memory.

    bench/soak.py                                  # the sanitizer build (build/asan/hordebreak), an hour
    bench/soak.py --binary build/release/hordebreak
    bench/soak.py --minutes 10                     # a shorter session

It prints one row a minute and a summary: the memory after the first five minutes and at the end, the largest
growth in between, and every sanitizer report the game wrote. Exit status 1 when the game wrote a report or
stopped early, 0 otherwise. Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import os
import random
import re
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools" / "bot"))

import hordebot  # noqa: E402  (the bot's game pipe, joystick and picks)

ROOT = Path(__file__).resolve().parents[1]
FRAMES_PER_MINUTE = 60 * 60
STEP = 15  # frames between looks at the state in a run
WORLDS = ["World01", "World02", "World03", "World04", "World05"]
SHOP_EVERY_RUNS = 3
SAVING_MINUTE = 20  # the minute of play spent flipping the sound switch
REPORT_PATTERNS = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")


def memory_kib(pid: int) -> tuple[int, int]:
    """The resident set now and at its highest, in KiB (Linux's /proc)."""
    rss = peak = 0
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
            elif line.startswith("VmHWM:"):
                peak = int(line.split()[1])
    except OSError:
        pass
    return rss, peak


class Soak:
    def __init__(self, game: hordebot.Game, minutes: int, seed: int):
        self.game = game
        self.total_frames = minutes * FRAMES_PER_MINUTE
        self.rng = random.Random(seed)
        self.stick = hordebot.Stick(game)
        self.circle = hordebot.Circle(self.rng, argparse.Namespace(radius=6.0))
        self.samples: list[tuple[int, int, int, dict]] = []  # minute, rss, peak, state
        self.next_sample = 0
        self.runs = 0
        self.world = 0
        self.saved_minute_done = False
        self.counts = {"runs": 0, "victories": 0, "falls": 0, "continues": 0, "picks": 0, "shop visits": 0,
                       "treasures": 0, "switch flips": 0}
        self.state = {}

    # --- the pipe ---------------------------------------------------------------------------------------

    def look(self, frames: int) -> dict:
        self.game.frames(frames)
        self.state = self.game.dump()
        self.sample()
        return self.state

    def sample(self) -> None:
        while self.state.get("frame", 0) >= self.next_sample:
            rss, peak = memory_kib(self.game.proc.pid)
            minute = self.next_sample // FRAMES_PER_MINUTE
            self.samples.append((minute, rss, peak, self.state))
            s = self.state
            print(f"{minute:4d}  {rss / 1024:8.1f}  {peak / 1024:8.1f}  {s.get('enemies', 0):7d}  "
                  f"{s.get('save', {}).get('writes', 0):7d}  {(s.get('activeScreen') or '-'):<26} "
                  f"{s.get('levelId', '-')}", flush=True)
            self.next_sample += FRAMES_PER_MINUTE

    def done(self) -> bool:
        return self.state.get("frame", 0) >= self.total_frames

    def shows(self, screen: str) -> bool:
        return hordebot.shows(self.state, screen)

    def click(self, path: str, frames: int = 2) -> dict:
        self.game.send(f"click-if-shown {path}")
        return self.look(frames)

    # --- the session ------------------------------------------------------------------------------------

    def run(self) -> None:
        self.look(1)
        if self.shows("UICharacterSelectScreen"):
            self.click("UICharacterSelectScreen/Hero0")  # a new player: the first hero starts World01 at once
            self.play_run()
        while not self.done():
            if not self.saved_minute_done and self.state["frame"] >= SAVING_MINUTE * FRAMES_PER_MINUTE:
                self.minute_of_saves()
                continue
            if self.runs % SHOP_EVERY_RUNS == SHOP_EVERY_RUNS - 1:
                self.visit_shop()
            self.world = (self.world + 1) % len(WORLDS)
            self.game.send(f"world {WORLDS[self.world]}")  # a world change, as the map's play button
            self.look(2)
            self.play_run()

    def play_run(self) -> None:
        self.runs += 1
        self.counts["runs"] += 1
        last_pick = -100
        fallen = False
        while not self.done():
            s = self.state
            if s.get("lastLevelWon") and not s.get("levelRunning"):
                self.counts["victories"] += 1
                self.stick.release()
                self.click("UILevelVictoryScreen/ContinueButton", 30)
                return
            if self.shows("UIRestartLevelScreen"):
                self.stick.release()
                self.click("UIRestartLevelScreen/RestartButton", 30)
                return
            if s.get("adShowing"):
                self.look(STEP)
                continue
            if self.shows("UILevelContinueScreen"):
                self.stick.release()
                if not fallen:
                    fallen = True
                    self.counts["falls"] += 1
                if s["gold"] >= hordebot.CONTINUE_PRICE:
                    self.click("UILevelContinueScreen/PurchaseButton", STEP)
                elif s.get("adLoaded"):
                    self.click("UILevelContinueScreen/AdButton", STEP)
                else:
                    self.look(STEP)
                continue
            if self.shows("UILevelUpScreen"):
                offers = s["levelUpOffers"]
                if any(offers) and s["frame"] - last_pick >= hordebot.SKILL_PICK_GAP_FRAMES:
                    box = hordebot.sensible_pick(offers, s.get("skills", {}))
                    self.game.send(f"click-if-shown UILevelUpScreen/SkillBox{box}")
                    last_pick = s["frame"]
                    self.counts["picks"] += 1
                self.look(2)
                continue
            if not s.get("levelRunning"):
                if not self.shows("UILevelScreen"):
                    return  # back on the map (or a menu) some other way
                self.look(STEP)
                continue
            if fallen:  # up again after a fall: continued
                self.counts["continues"] += 1
                fallen = False
            self.stick.push(self.circle.steer(s))
            self.look(STEP)
        self.stick.release()

    def visit_shop(self) -> None:
        self.counts["shop visits"] += 1
        self.click("UIWorldSelectScreen/ShopButton", 10)
        if self.shows("UIShopMenu") and self.state["gold"] >= 100:
            self.click("UIShopMenu/SmallTreasure/BuyButton", 30)
            for _ in range(20):
                if not self.state.get("shop", {}).get("opening"):
                    break
                self.counts["treasures"] += 1 if self.state["shop"]["opening"].get("shown") == 1 else 0
                self.click("UIShopMenu/OpenChestTab/ContinueButton", 30)
        self.click("UIShopMenu/PlayButton", 10)

    def minute_of_saves(self) -> None:
        """A minute with the save written every frame: the sound switch flipped each frame."""
        self.saved_minute_done = True
        self.click("UIWorldSelectScreen/TopBar/PauseButton", 10)
        if not self.shows("UISettingsScreen"):
            return
        end = self.state["frame"] + FRAMES_PER_MINUTE
        while self.state["frame"] < end:
            for _ in range(60):
                self.game.send("click UISettingsScreen/ToggleSound", "frames 1")
                self.counts["switch flips"] += 1
            self.look(0)
        self.click("UISettingsScreen/PlayButton", 10)


def sanitizer_reports(text: str) -> list[str]:
    return [line for line in text.splitlines() if REPORT_PATTERNS.search(line)]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "asan" / "hordebreak"))
    parser.add_argument("--minutes", type=int, default=60, help="game minutes to play (default 60)")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.minutes < 6:
        parser.error("--minutes: at least 6 (the memory is judged after the first five)")
    if not Path(args.binary).is_file():
        parser.error(f"--binary: no game at {args.binary} (build it first)")

    # Sanitizer builds keep freed memory aside for a while; a small quarantine lets the figures settle sooner.
    os.environ.setdefault("ASAN_OPTIONS", "quarantine_size_mb=32:detect_leaks=1")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    print(f"# {args.binary}, {args.minutes} game minutes, seed {args.seed}")
    print("min   RSS MiB  peak MiB  enemies  saves    screen                     world", flush=True)
    stopped = None
    with tempfile.TemporaryDirectory(prefix="hordebreak-soak-") as data_dir:
        game = hordebot.Game(Path(args.binary), args.seed, None, 0.5, data_dir)
        soak = Soak(game, args.minutes, args.seed)
        try:
            soak.run()
        except hordebot.GameGone as gone:
            stopped = f"the game stopped: {gone}"
        finally:
            game.close()
            errors = Path(data_dir) / "stderr.txt"
            reports = sanitizer_reports(errors.read_text(errors="replace")) if errors.exists() else []

    samples = soak.samples
    after_five = [s for s in samples if s[0] >= 5]
    print()
    print(f"played {soak.state.get('frame', 0) / FRAMES_PER_MINUTE:.1f} game minutes: "
          + ", ".join(f"{v} {k}" for k, v in soak.counts.items()))
    if after_five:
        base = after_five[0][1]
        top = max(s[1] for s in after_five)
        end = after_five[-1][1]
        print(f"memory: {base / 1024:.1f} MiB at minute 5, {end / 1024:.1f} MiB at the end, "
              f"at most {top / 1024:.1f} MiB in between ({(top - base) / 1024:+.1f} MiB); "
              f"highest ever {max(s[2] for s in samples) / 1024:.1f} MiB")
    print(f"sanitizer reports: {len(reports)}")
    for line in reports[:20]:
        print("  " + line)
    if stopped:
        print(stopped)
    return 1 if reports or stopped else 0


if __name__ == "__main__":
    sys.exit(main())
