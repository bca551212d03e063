#!/usr/bin/env python3
"""Scripted players for Hordebreak, and the balance table they write.

The bot drives the release game through its automation harness: it starts
`hordebreak --headless --seed N --script - --data-dir TMP`, writes commands to its standard input line by line
and reads the `dump` line that answers each step. Every step it looks at the state, steers the hero with the
on-screen joystick (`pointer down|move|up`), takes a skill when the level-up choice is up, takes the continue
offer when the hero falls (5 gold when the purse holds them, else the advertisement) and stops at the victory or
at the game-over screen.

    tools/bot/hordebot.py play --strategy circle --seed 3          # one run, its figures as JSON
    tools/bot/hordebot.py table                                     # every run of the table, then docs/BALANCE.md

Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import concurrent.futures
import json
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile
from dataclasses import asdict, dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_BINARY = ROOT / "build" / "release" / "hordebreak"
DEFAULT_CONTENT = ROOT / "data"

FRAME = 1.0 / 60.0
CONTINUE_PRICE = 5  # the continue offer's price in gold (UILevelContinueScreen::kContinuePrice)
SKILL_PICK_GAP_FRAMES = 15  # the game ignores a second pick within 0.2 s of real time

# The joystick: pressed low in the middle of the 1080x1920 reference screen, pushed 200 px (past the knob's
# 100 px reach, so the direction counts) the way the hero should go.
STICK_BASE = (540.0, 600.0)
STICK_PUSH = 200.0

# What a sensible player makes of each skill: the weapons and raw strength first, staying alive close behind, the
# conveniences last. Every level already taken makes the next one of the same skill worth a little less, so the
# build stays balanced (a third weapon before a fifth level of the first, some health along the way).
SENSIBLE_VALUES = {
    "Might": 10, "FlyingHatchet": 9, "GoodLight": 8, "Vitality": 8, "FlyingPizza": 7, "Regeneration": 7,
    "ShibaInu": 6, "Armor": 5, "Magnet": 4, "Swiftness": 3, "Healing": 2, "Wisdom": 2, "Greed": 1,
}
SENSIBLE_LEVEL_COST = 1.5

# ---------------------------------------------------------------------------------------------------------
# The game behind a pipe


class GameGone(Exception):
    """The game ended before the bot did (a harness error, a crash)."""


class Game:
    """One headless game process, fed one command per line."""

    def __init__(self, binary: Path, seed: int, content: Path | None, ad_seconds: float, data_dir: str,
                 extra_args: tuple[str, ...] = ()):
        args = [str(binary), "--headless", "--seed", str(seed), "--script", "-", "--data-dir", data_dir,
                "--ad-seconds", str(ad_seconds)]
        if content is not None:
            args += ["--content", str(content)]
        args += list(extra_args)
        # Standard error goes to a file, so nothing the game says there can fill a pipe and hold it up.
        self.errors = open(Path(data_dir) / "stderr.txt", "w+")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.errors,
                                     text=True, bufsize=1)

    def send(self, *lines: str) -> None:
        try:
            self.proc.stdin.write("".join(line + "\n" for line in lines))
            self.proc.stdin.flush()
        except BrokenPipeError as error:
            raise GameGone(self.stderr()) from error

    def frames(self, n: int) -> None:
        if n > 0:
            self.send(f"frames {n}")

    def dump(self) -> dict:
        self.send("dump")
        line = self.proc.stdout.readline()
        if not line:
            raise GameGone(self.stderr())
        return json.loads(line)

    def stderr(self) -> str:
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.errors.seek(0)
        text = self.errors.read().strip()
        if self.proc.returncode is not None and self.proc.returncode < 0:
            text = f"killed by signal {-self.proc.returncode}" + (f": {text}" if text else "")
        return text

    def close(self) -> None:
        if self.proc.poll() is None:
            try:
                self.send("quit")
                self.proc.stdin.close()
            except (GameGone, BrokenPipeError, ValueError):
                pass
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.errors.close()


# ---------------------------------------------------------------------------------------------------------
# Content: the worlds' clocks and waves, to name the wave a fall happened in


def load_waves(content: Path) -> dict[str, list[tuple[str, float, float]]]:
    levels = json.loads((content / "records" / "levels.json").read_text())["LevelSO"]
    patterns = json.loads((content / "records" / "waves.json").read_text())["EnemyConstantSpawnPatternSO"]
    worlds = {}
    for level in levels:
        waves = []
        for name in level["LevelSpawnPatterns"]:
            w = patterns[name]
            waves.append((name, float(w["SpawnBeginTime"]), float(w["SpawnEndTime"])))
        worlds[level["LevelID"]] = waves
    return worlds


def load_victory_times(content: Path) -> dict[str, float]:
    levels = json.loads((content / "records" / "levels.json").read_text())["LevelSO"]
    return {level["LevelID"]: float(level["LevelVictoryTime"]) for level in levels}


def wave_at(waves: list[tuple[str, float, float]], t: float) -> str:
    """The wave whose window holds `t` (the later one at a shared edge); its short name, like `Wave04`."""
    found = None
    for name, begin, end in waves:
        if begin <= t <= end:
            found = name
    if found is None and waves:
        found = min(waves, key=lambda w: min(abs(t - w[1]), abs(t - w[2])))[0]
    return (found or "-").split("_")[-1]


# ---------------------------------------------------------------------------------------------------------
# Strategies: where to steer and which skill to take


class Strategy:
    name = "?"
    description = "?"

    def __init__(self, rng: random.Random, options: argparse.Namespace):
        self.rng = rng
        self.options = options

    def steer(self, state: dict) -> tuple[float, float] | None:
        """The direction to push the joystick, or None to leave it."""
        return None

    def pick(self, offers: list[str | None], state: dict) -> int:
        """The box (0 red, 1 blue, 2 green) to take among the shown offers."""
        return sensible_pick(offers, state.get("skills", {}))


def sensible_pick(offers: list[str | None], levels: dict) -> int:
    def worth(skill):
        return SENSIBLE_VALUES.get(skill, 0) - SENSIBLE_LEVEL_COST * levels.get(skill, 0)
    shown = [i for i, o in enumerate(offers) if o]
    return max(shown, key=lambda i: (worth(offers[i]), -i))  # on a tie, the box more to the left


def random_pick(rng: random.Random, offers: list[str | None]) -> int:
    return rng.choice([i for i, o in enumerate(offers) if o])


class Circle(Strategy):
    name = "circle"

    @property
    def description(self):
        return (f"walks a circle of {self.options.radius:g} units' radius (joystick, full push), counter-clockwise "
                f"from the start; sensible picks")

    def __init__(self, rng, options):
        super().__init__(rng, options)
        self.center = (-options.radius, 0.0)

    def circle_direction(self, x: float, y: float) -> tuple[float, float]:
        radius = self.options.radius
        px, py = x - self.center[0], y - self.center[1]
        r = math.hypot(px, py) or 1e-6
        tx, ty = -py / r, px / r  # along the circle
        pull = max(-1.5, min(1.5, 2.0 * (radius - r) / radius))  # back onto it when pushed off
        return tx + pull * px / r, ty + pull * py / r

    def steer(self, state):
        return self.circle_direction(state["hero"]["x"], state["hero"]["y"])


class Roam(Circle):
    name = "roam"

    @property
    def description(self):
        return (f"the circle of {self.options.radius:g} units, turning off it for every intact chest within "
                f"{self.options.chest_reach:g} units and {self.options.chest_angle:g}° of the way ahead, back on "
                f"once it is broken; sensible picks")

    def steer(self, state):
        hx, hy = state["hero"]["x"], state["hero"]["y"]
        ahead = self.circle_direction(hx, hy)
        ahead_n = math.hypot(*ahead) or 1.0
        best = None
        for chest in state.get("chests", []):
            if not chest["intact"]:
                continue
            dx, dy = chest["x"] - hx, chest["y"] - hy
            d = math.hypot(dx, dy)
            if d > self.options.chest_reach or d < 1e-6:
                continue
            # Only a chest more or less on the way: turning back into the horde that follows costs more than it gives.
            if (dx * ahead[0] + dy * ahead[1]) / (d * ahead_n) < math.cos(math.radians(self.options.chest_angle)):
                continue
            if best is None or d < best[0]:
                best = (d, dx, dy)
        if best is not None:
            return best[1], best[2]
        return ahead


class GreedyRoam(Roam):
    name = "roam-greedy"

    @property
    def description(self):
        return "`roam`, but Greed is worth more than anything else to it (it takes Greed whenever it is offered)"

    def pick(self, offers, state):
        levels = state.get("skills", {})
        if "Greed" in offers and levels.get("Greed", 0) < 5:
            return offers.index("Greed")
        return super().pick(offers, state)


class Line(Strategy):
    name = "line"
    description = "walks straight to the right the whole run (joystick, full push); sensible picks"

    def steer(self, state):
        return 1.0, 0.0


class Still(Strategy):
    name = "still"
    description = "never touches the joystick; sensible picks"


class StillRandom(Strategy):
    name = "still-random"
    description = "never touches the joystick; a random one of the shown offers"

    def pick(self, offers, state):
        return random_pick(self.rng, offers)


STRATEGIES = {s.name: s for s in (Circle, Roam, GreedyRoam, Line, Still, StillRandom)}


# ---------------------------------------------------------------------------------------------------------
# One run


@dataclass
class RunResult:
    world: str
    strategy: str
    seed: int
    won: bool = False
    end_time: float = 0.0          # the run clock at the victory or at the final fall
    falls: list = field(default_factory=list)  # run clock of each fall
    fall_waves: list = field(default_factory=list)
    continued_with: str | None = None  # "gold", "ad" or None
    kills: int = 0
    level: int = 1
    experience: int = 0            # experience gathered in the run (the stars picked up, after the multiplier)
    walked: float = 0.0            # units the hero moved in the run (steered or pushed by the horde)
    gold_earned: int = 0           # gold picked up during the run (not the world's victory purse)
    longest_quiet: float = 0.0     # longest stretch after the first 20 s with no enemy within the near distance
    quiet_from: float = 0.0
    skills: dict = field(default_factory=dict)
    victory_time: float = 0.0      # the world's clock to survive
    error: str | None = None

    @property
    def first_fall(self):
        return self.falls[0] if self.falls else None


def experience_for_next_level(level: int) -> int:
    """PlayerController::ExpForNextLevel."""
    if level < 2:
        return 10
    if level < 20:
        return 10 * level + 5
    if level <= 39:
        return 12 * (level + 1) - 5
    return 15 * (level + 1) - 5


def experience_to_reach(level: int) -> int:
    return sum(experience_for_next_level(l) for l in range(1, level))


def shows(state: dict, screen: str) -> bool:
    return screen in state.get("visibleScreens", [])


class Stick:
    """The joystick as the bot's thumb holds it."""

    def __init__(self, game: Game):
        self.game = game
        self.down = False

    def push(self, direction: tuple[float, float] | None) -> None:
        if direction is None:
            self.release()
            return
        dx, dy = direction
        n = math.hypot(dx, dy)
        if n < 1e-6:
            self.release()
            return
        if not self.down:
            # The press places the joystick's base; the push must come a frame later to steer from it.
            self.game.send(f"pointer down {STICK_BASE[0]:.1f} {STICK_BASE[1]:.1f}", "frames 1")
            self.down = True
        x = STICK_BASE[0] + STICK_PUSH * dx / n
        y = STICK_BASE[1] + STICK_PUSH * dy / n
        self.game.send(f"pointer move {x:.1f} {y:.1f}")

    def release(self) -> None:
        if self.down:
            self.game.send(f"pointer up {STICK_BASE[0]:.1f} {STICK_BASE[1]:.1f}")
            self.down = False


def play(world: str, strategy_name: str, seed: int, options: argparse.Namespace) -> RunResult:
    """One run; played again (the same seed gives the same run) when something outside killed the game."""
    for _ in range(3):
        result = play_once(world, strategy_name, seed, options)
        if not (result.error and "killed by signal" in result.error):
            break
    return result


def play_once(world: str, strategy_name: str, seed: int, options: argparse.Namespace) -> RunResult:
    content = Path(options.content)
    waves = load_waves(content)[world]
    victory_time = load_victory_times(content)[world]
    result = RunResult(world=world, strategy=strategy_name, seed=seed, victory_time=victory_time)
    strategy = STRATEGIES[strategy_name](random.Random(seed * 7919 + 17), options)
    with tempfile.TemporaryDirectory(prefix="hordebot-") as data_dir:
        game = Game(Path(options.binary), seed, content if options.content_given else None, options.ad_seconds,
                    data_dir)
        try:
            _play(game, world, strategy, result, waves, victory_time, options)
        except GameGone as gone:
            result.error = f"the game stopped: {gone}"
        finally:
            game.close()
    return result


def _play(game: Game, world: str, strategy: Strategy, result: RunResult, waves, victory_time: float,
          options: argparse.Namespace) -> None:
    step = options.step_frames
    game.frames(1)
    state = game.dump()
    if shows(state, "UICharacterSelectScreen") and world == "World01":
        game.send("click UICharacterSelectScreen/Hero0")  # a new player's first start: World01 at once
    else:
        game.send(f"world {world}")
    game.frames(1)
    state = game.dump()
    stick = Stick(game)
    last_pick_frame = -10 * SKILL_PICK_GAP_FRAMES
    last_gold = state["gold"]
    last_near = 0.0
    fallen_shown = False
    offer_frame = 0
    limit = victory_time + 60.0  # game seconds; a run that neither ends nor wins is cut off
    ended_frame = None

    last_at = (state["hero"]["x"], state["hero"]["y"])
    while True:
        running = state["levelRunning"]
        t = state["levelTimer"]
        gold = state["gold"]
        at = (state["hero"]["x"], state["hero"]["y"])
        if running:
            result.walked += math.hypot(at[0] - last_at[0], at[1] - last_at[1])
        last_at = at
        if gold > last_gold and running:
            result.gold_earned += gold - last_gold
        last_gold = gold

        # The horde's distance; stretches with nothing near, after the first 20 s.
        if running and not shows(state, "UILevelUpScreen") and not shows(state, "UILevelContinueScreen"):
            near = state.get("nearestEnemy")
            if t <= 20.0 or (near is not None and near <= options.near):
                last_near = max(t, 20.0)
            elif t - last_near > result.longest_quiet:
                result.longest_quiet = round(t - last_near, 2)
                result.quiet_from = round(last_near, 2)

        if state["lastLevelWon"]:
            result.won = True
            result.end_time = round(t, 2)
            break
        if shows(state, "UIRestartLevelScreen"):
            result.end_time = round(t, 2)
            break

        if shows(state, "UILevelContinueScreen") and not state["adShowing"]:
            if not fallen_shown:
                fallen_shown = True
                offer_frame = state["frame"]
                result.falls.append(round(t, 2))
                result.fall_waves.append(wave_at(waves, t))
            stick.release()
            if state["frame"] - offer_frame > 60 * 60:
                # A minute without gold or an advertisement: the player gives up.
                game.send("click-if-shown UILevelContinueScreen/ExitButton")
                result.continued_with = None
                result.error = "no way to continue"
            elif gold >= CONTINUE_PRICE:
                game.send("click-if-shown UILevelContinueScreen/PurchaseButton")
                result.continued_with = "gold"
            elif state["adLoaded"]:
                game.send("click-if-shown UILevelContinueScreen/AdButton")
                result.continued_with = "ad"
            game.frames(step)
            state = game.dump()
            continue
        if state["adShowing"]:
            game.frames(step)
            state = game.dump()
            continue

        if shows(state, "UILevelUpScreen"):
            offers = state["levelUpOffers"]
            if any(offers) and state["frame"] - last_pick_frame >= SKILL_PICK_GAP_FRAMES:
                box = strategy.pick(offers, state)
                game.send(f"click-if-shown UILevelUpScreen/SkillBox{box}")
                last_pick_frame = state["frame"]
            game.frames(2)
            state = game.dump()
            continue

        if not running:
            # The final fall plays its animation before the game-over screen comes.
            if state["hero"]["hp"] < 0 and len(result.falls) < 2 and fallen_shown:
                result.falls.append(round(t, 2))
                result.fall_waves.append(wave_at(waves, t))
            if ended_frame is None:
                ended_frame = state["frame"]
            elif state["frame"] - ended_frame > 60 * 30:
                result.error = "the run stopped without an end screen"
                result.end_time = round(t, 2)
                break
            game.frames(step)
            state = game.dump()
            continue
        if t > limit:
            result.error = "cut off"
            result.end_time = round(t, 2)
            break

        if options.trace and int(t / options.trace) != int((t - step * FRAME) / options.trace):
            h = state["hero"]
            print(f"{t:7.1f} hero ({h['x']:6.2f},{h['y']:6.2f}) hp {h['hp']}/{h['maxHp']} level {h['level']} "
                  f"exp {h['exp']}/{h['expNext']} kills {state['kills']} enemies {state['enemies']} "
                  f"stars {state['stars']} near {state['nearestEnemy']} gold {gold}", file=sys.stderr)
        stick.push(strategy.steer(state))
        game.frames(step)
        state = game.dump()

    result.kills = state["kills"]
    result.level = state["hero"]["level"]
    result.walked = round(result.walked, 1)
    result.experience = experience_to_reach(result.level) + state["hero"]["exp"]
    result.skills = {k: v for k, v in state["skills"].items() if v}


# ---------------------------------------------------------------------------------------------------------
# The table


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, digits=0, unit=""):
    if value is None:
        return "–"
    if isinstance(value, float) and digits == 0:
        value = round(value)
    if digits:
        return f"{value:.{digits}f}{unit}"
    return f"{value}{unit}"


def clock(seconds):
    if seconds is None:
        return "–"
    seconds = int(round(seconds))
    return f"{seconds // 60}:{seconds % 60:02d}"


def run_one(job):
    world, strategy, seed, options = job
    return play(world, strategy, seed, options)


def run_matrix(plan, seeds, options):
    jobs = [(world, strategy, seed, options) for world, strategies in plan for strategy in strategies
            for seed in seeds]
    results = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=options.jobs) as pool:
        for result in pool.map(run_one, jobs):
            results.append(result)
            if options.verbose:
                print(f"{result.world} {result.strategy:13} seed {result.seed:3}: "
                      f"{'WON ' if result.won else 'lost'} {clock(result.end_time)} level {result.level} "
                      f"exp {result.experience} walked {result.walked} kills {result.kills} falls {result.falls} {result.fall_waves} "
                      f"quiet {result.longest_quiet} gold {result.gold_earned}"
                      + (f" ERROR {result.error}" if result.error else ""), file=sys.stderr)
    return results


def summary_rows(results, strategies):
    rows = []
    for name in strategies:
        runs = [r for r in results if r.strategy == name]
        wins = [r for r in runs if r.won]
        continues = [r.continued_with for r in runs if r.continued_with]
        rows.append({
            "strategy": name,
            "runs": len(runs),
            "wins": len(wins),
            "first_fall": median([r.first_fall for r in runs]),
            "end": median([r.end_time for r in runs if not r.won]),
            "kills": median([r.kills for r in runs]),
            "level": median([r.level for r in runs]),
            "win_level": median([r.level for r in wins]),
            "win_levelups": median([r.level - 1 for r in wins]),
            "quiet": max([r.longest_quiet for r in runs], default=None),
            "progress": median([1.0 if r.won else r.end_time / r.victory_time for r in runs if r.victory_time]),
            "gold": median([r.gold_earned for r in runs]),
            "paid": continues.count("gold"),
            "ads": continues.count("ad"),
        })
    return rows


def falls_by_wave(results, waves):
    counts = {}
    for r in results:
        for w in r.fall_waves:
            counts[w] = counts.get(w, 0) + 1
    order = [name.split("_")[-1] for name, _, _ in waves]
    return [(w, counts[w]) for w in order if w in counts] + [(w, c) for w, c in counts.items() if w not in order]


def wave_windows(waves):
    return ", ".join(f"{name.split('_')[-1]} {clock(b)}–{clock(e)}" for name, b, e in waves)


WALKERS = ("circle", "roam", "roam-greedy")
# The table's worlds and the strategies played in each: the first two in full, the later ones by the walkers only
# (they are there to show that each world is harder than the one before).
DEFAULT_PLAN = {
    "World01": ["circle", "roam", "roam-greedy", "line", "still", "still-random"],
    "World02": ["circle", "roam", "still"],
    "World03": ["circle", "roam"],
    "World04": ["circle", "roam"],
    "World05": ["circle", "roam"],
}


def write_table(results, plan, seeds, options, command_line):
    content = Path(options.content)
    all_waves = load_waves(content)
    out = []
    out.append("# Balance: the scripted players' table")
    out.append("")
    out.append("Generated by `tools/bot/hordebot.py` (see README.md, \"Scripted players and the balance table\"); do not edit it by hand. "
               "To regenerate it, after `./scripts/build.sh release hordebreak` (a few minutes on six cores):")
    out.append("")
    out.append("```sh")
    out.append(command_line)
    out.append("```")
    out.append("")
    out.append(f"Every row is one strategy over seeds {seeds[0]}–{seeds[-1]} ({len(seeds)} runs); every run is a new "
               f"player in a fresh data folder, started as a new player starts (World01 from the hero choice, the "
               f"later worlds with the harness command `world ID`). The bot looks at the game every "
               f"{options.step_frames} frames and steers with the on-screen joystick. The first fall is taken back "
               f"with the continue offer, paid with 5 gold when the purse holds them, else with the advertisement "
               f"(played for {options.ad_seconds:g} s); the second fall ends the run.")
    out.append("")
    out.append("Strategies:")
    out.append("")
    names = []
    for _, strategies in plan:
        names += [n for n in strategies if n not in names]
    for name in names:
        out.append(f"- `{name}`: {STRATEGIES[name](random.Random(0), options).description}.")
    out.append("- Sensible picks: of the three offers, the one worth most, where a skill is worth "
               + ", ".join(f"{k} {v}" for k, v in SENSIBLE_VALUES.items())
               + f", less {SENSIBLE_LEVEL_COST:g} for every level of it already taken.")
    out.append("")
    out.append("Columns: **wins** of the runs; **1st fall**, the median run clock at the first fall (of the runs that "
               "fell); **lost at**, the median clock of the final fall (of the runs lost); **got to**, the median share "
               "of the world's clock survived (a win counts whole); **kills** and **level**, medians at the end of the "
               "run; **level at win** and **level-ups at win**, medians of the won runs; **quiet**, the longest "
               f"stretch after the first 20 s with no enemy within {options.near:g} units of the hero (the worst "
               "run); **gold**, the median gold picked up during the run (the world's victory purse aside); "
               "**continues**, how the falls were taken back (gold / ad).")
    out.append("")
    by_world = {}
    for world, strategies in plan:
        runs = [r for r in results if r.world == world]
        rows = summary_rows(runs, strategies)
        falls = falls_by_wave(runs, all_waves[world])
        by_world[world] = (rows, runs, falls)
        out.append(f"## {world}")
        out.append("")
        out.append(f"Waves: {wave_windows(all_waves[world])}.")
        out.append("")
        out.append("| strategy | wins | 1st fall | lost at | got to | kills | level | level at win | level-ups at win "
                   "| quiet | gold | continues |")
        out.append("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |")
        for row in rows:
            out.append(f"| `{row['strategy']}` | {row['wins']}/{row['runs']} | {clock(row['first_fall'])} "
                       f"| {clock(row['end'])} | {fmt(100 * row['progress'] if row['progress'] is not None else None)} % "
                       f"| {fmt(row['kills'])} | {fmt(row['level'])} | {fmt(row['win_level'])} "
                       f"| {fmt(row['win_levelups'])} | {fmt(row['quiet'], 1, ' s')} | {fmt(row['gold'])} "
                       f"| {row['paid']} / {row['ads']} |")
        out.append("")
        total = sum(c for _, c in falls)
        if total:
            out.append(f"Falls by wave (every fall of every strategy, {total} in all): "
                       + ", ".join(f"{w} {c} ({100 * c / total:.0f} %)" for w, c in falls) + ".")
        else:
            out.append("No falls.")
        out.append("")
        out.append("<details><summary>Every run</summary>")
        out.append("")
        out.append("| strategy | seed | result | falls (clock, wave) | kills | level | walked | quiet | gold | skills |")
        out.append("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |")
        for r in sorted(runs, key=lambda r: (strategies.index(r.strategy), r.seed)):
            result = "won" if r.won else f"lost {clock(r.end_time)}"
            if r.error:
                result += f" ({r.error})"
            fall_text = ", ".join(f"{clock(t)} {w}" for t, w in zip(r.falls, r.fall_waves)) or "–"
            skills = " ".join(f"{k}{v}" for k, v in sorted(r.skills.items(), key=lambda kv: (-kv[1], kv[0])))
            out.append(f"| `{r.strategy}` | {r.seed} | {result} | {fall_text} | {r.kills} | {r.level} "
                       f"| {r.walked:.0f} | {r.longest_quiet:.1f} s | {r.gold_earned} | {skills} |")
        out.append("")
        out.append("</details>")
        out.append("")

    out.append("## The goals, checked on this table")
    out.append("")
    out.extend(goal_lines(by_world, options))
    out.append("")
    Path(options.out).parent.mkdir(parents=True, exist_ok=True)
    Path(options.out).write_text("\n".join(out))


def goal_lines(by_world, options):
    lines = []

    def mark(ok):
        return "met" if ok else "**not met**"

    def row(world, strategy):
        for r in by_world.get(world, ([], [], []))[0]:
            if r["strategy"] == strategy:
                return r
        return None

    def runs(world, strategy):
        return [r for r in by_world.get(world, ([], [], []))[1] if r.strategy == strategy]

    circle = row("World01", "circle")
    if circle:
        lines.append(f"- World01: `circle` wins in at least 6 of 10 — {circle['wins']} of {circle['runs']}: "
                     f"{mark(circle['wins'] >= 0.6 * circle['runs'])}.")
        lines.append(f"- World01: median level at a `circle` win at least 15 — {fmt(circle['win_level'])}: "
                     f"{mark(circle['win_level'] is not None and circle['win_level'] >= 15)}.")
        ups = [r.level - 1 for r in runs("World01", "circle") if r.won]
        lines.append(f"- World01: 15–20 level-ups in a won `circle` run — {min(ups, default='–')} to "
                     f"{max(ups, default='–')}, median {fmt(median(ups))}: "
                     f"{mark(bool(ups) and 15 <= median(ups) <= 20)}.")
    still = row("World01", "still")
    if still:
        lines.append(f"- World01: `still` (the same picks, never moving) wins in at most 3 of 10 — {still['wins']} of "
                     f"{still['runs']}: {mark(still['wins'] <= 0.3 * still['runs'])}.")
    rand = runs("World01", "still-random")
    if rand:
        early = sum(1 for r in rand if not r.won and r.end_time < 180)
        lines.append(f"- World01: `still-random` falls for good before 3:00 — in {early} of {len(rand)} runs: "
                     f"{mark(early >= 0.9 * len(rand))} (at least 9 in 10).")
    if "World01" in by_world:
        quiet = max((r.longest_quiet for r in by_world["World01"][1]), default=0)
        lines.append(f"- World01: no 30 s after 0:20 with nothing within {options.near:g} units of the hero — the "
                     f"longest such stretch in any run is {quiet:.1f} s: {mark(quiet < 30)}.")
        falls = by_world["World01"][2]
        total = sum(c for _, c in falls)
        worst = max(falls, key=lambda wc: wc[1]) if falls else ("–", 0)
        lines.append(f"- World01: no single wave takes half of all falls — the most is {worst[0]} with {worst[1]} of "
                     f"{total}: {mark(total == 0 or worst[1] < total / 2)}.")
    best = {}
    for world, (rows, _, _) in by_world.items():
        walkers = [r for r in rows if r["strategy"] in WALKERS]
        if walkers:
            best[world] = max(walkers, key=lambda r: (r["wins"] / max(r["runs"], 1), r["progress"] or 0))
    if "World02" in best:
        b = best["World02"]
        lines.append(f"- World02: won by a walking player in at least 3 of 10 — `{b['strategy']}` {b['wins']} of "
                     f"{b['runs']}: {mark(b['wins'] >= 0.3 * b['runs'])}.")
    worlds = list(best)
    for a, b in zip(worlds, worlds[1:]):
        ra, rb = best[a], best[b]
        share_a, share_b = ra["wins"] / max(ra["runs"], 1), rb["wins"] / max(rb["runs"], 1)
        harder = share_b < share_a or (share_b == share_a and (rb["progress"] or 0) < (ra["progress"] or 0))
        lines.append(f"- {b} harder than {a} for the better walker — `{rb['strategy']}` wins {rb['wins']} of "
                     f"{rb['runs']} and gets to {fmt(100 * (rb['progress'] or 0))} % of the clock, against "
                     f"`{ra['strategy']}` {ra['wins']} of {ra['runs']} and {fmt(100 * (ra['progress'] or 0))} %: "
                     f"{mark(harder)}.")
    for world in ("World01", "World02"):
        roam = row(world, "roam")
        if roam:
            lines.append(f"- {world}: gold picked up in a run by `roam`, the walker that breaks the chests on its way — "
                         f"median {fmt(roam['gold'])}; its falls were taken back {roam['paid']} times with gold and "
                         f"{roam['ads']} with the advertisement, against {row(world, 'circle')['paid'] if row(world, 'circle') else 0} "
                         f"and {row(world, 'circle')['ads'] if row(world, 'circle') else 0} for `circle`.")
    return lines


# ---------------------------------------------------------------------------------------------------------
# Command line


def add_common(parser):
    parser.add_argument("--binary", default=str(DEFAULT_BINARY), help="the game (default: the release build)")
    parser.add_argument("--content", default=None, help="another data folder to play on (default: data/)")
    parser.add_argument("--ad-seconds", type=float, default=0.5,
                        help="how long an advertisement plays, in (headless) seconds (default 0.5)")
    parser.add_argument("--step-frames", type=int, default=6, help="frames between two looks at the game (default 6)")
    parser.add_argument("--radius", type=float, default=5.0, help="radius of the walked circle in units (default 5)")
    parser.add_argument("--chest-reach", type=float, default=4.0,
                        help="how far `roam` turns off its circle for a chest, in units (default 4)")
    parser.add_argument("--chest-angle", type=float, default=90.0,
                        help="how far off the way ahead (degrees) a chest may lie for `roam` to turn to it (default 90)")
    parser.add_argument("--near", type=float, default=2.5,
                        help="an enemy this close (units) ends a quiet stretch (default 2.5)")
    parser.add_argument("--trace", type=float, default=0,
                        help="every this many run seconds, one line of the state on stderr (default: none)")
    parser.add_argument("--verbose", "-v", action="store_true", help="one line per run on stderr")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    one = sub.add_parser("play", help="play one run and print its figures as JSON")
    one.add_argument("--world", default="World01")
    one.add_argument("--strategy", default="circle", choices=list(STRATEGIES))
    one.add_argument("--seed", type=int, default=1)
    add_common(one)
    table = sub.add_parser("table", help="play the table's runs and write docs/BALANCE.md")
    table.add_argument("--seeds", type=int, default=10, help="runs per strategy (seeds 1..N, default 10)")
    table.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), help="games at once (at most 6)")
    table.add_argument("--worlds", default=",".join(DEFAULT_PLAN),
                       help=f"comma-separated worlds (default {','.join(DEFAULT_PLAN)})")
    table.add_argument("--strategies", default=None,
                       help="comma-separated strategies for every world (default: "
                            + "; ".join(f"{w} {','.join(s)}" for w, s in DEFAULT_PLAN.items()) + ")")
    table.add_argument("--out", default=str(ROOT / "docs" / "BALANCE.md"), help="where to write the table")
    add_common(table)
    options = parser.parse_args(argv)
    options.content_given = options.content is not None
    options.content = str(Path(options.content).resolve()) if options.content else str(DEFAULT_CONTENT)
    if not Path(options.binary).exists():
        parser.error(f"no game at {options.binary}: build it with ./scripts/build.sh release hordebreak")

    known = load_victory_times(Path(options.content))
    for world in [options.world] if options.command == "play" else options.worlds.split(","):
        if world not in known:
            parser.error(f"unknown world '{world}' (the content has {', '.join(known)})")

    if options.command == "play":
        result = play(options.world, options.strategy, options.seed, options)
        print(json.dumps(asdict(result)))
        return 0 if not result.error else 1

    options.jobs = max(1, min(6, options.jobs))
    seeds = list(range(1, options.seeds + 1))
    plan = []
    for world in options.worlds.split(","):
        if options.strategies:
            strategies = options.strategies.split(",")
        else:
            strategies = DEFAULT_PLAN.get(world, list(WALKERS))
        for s in strategies:
            if s not in STRATEGIES:
                parser.error(f"unknown strategy '{s}'")
        plan.append((world, strategies))
    results = run_matrix(plan, seeds, options)
    shown = ["tools/bot/hordebot.py"] + [a for a in (argv if argv is not None else sys.argv[1:])]
    write_table(results, plan, seeds, options, " ".join(shown))
    errors = [r for r in results if r.error and r.error != "cut off"]
    for r in errors:
        print(f"{r.world} {r.strategy} seed {r.seed}: {r.error}", file=sys.stderr)
    print(f"wrote {options.out}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
