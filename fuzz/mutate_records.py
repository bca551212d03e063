#!/usr/bin/env python3
"""A mutation campaign against the game's data files.

Each run copies the data folder, changes ONE value of one record (data/records/*.json) or atlas
(data/sprites/*.atlas.json) to a nasty one, plays a few seconds of World01 headless on the copy and sorts the
outcome:

  refused       exit 1 with one line on stderr naming the file and the JSON path ("FILE.json: PATH: problem")
  ran           exit 0
  abort/signal  killed by a signal (an assertion, a terminate, a crash)
  sanitizer     a sanitizer report on stderr ("runtime error:", "AddressSanitizer", "LeakSanitizer")
  over memory   the memory limit was reached
  timeout       still running at the time limit
  other         anything else (another exit status, or an exit 1 without the one line)

The first two are what the game must do; every other case is written to the failures folder with the mutation,
the mutated file and the head of stderr, for replay:

  BIN --headless --seed S --content CASE/data --data-dir CASE/user --script CASE/script.txt

Memory is capped with RLIMIT_AS for a plain build. A sanitizer build reserves terabytes of address space for its
shadow memory and cannot start under RLIMIT_AS, so for it the cap is ASan's own hard_rss_limit_mb instead.

Usage: fuzz/mutate_records.py BIN DATA_DIR [--count 5000] [--seed 1] [--jobs 2] [--failures DIR]
Python 3 standard library only.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

MEMORY_BYTES = 2 * 1024 ** 3
TIMEOUT_SECONDS = 60
STDERR_HEAD_LINES = 40

# Nasty values as raw JSON text (some are not JSON at all, as a careless edit leaves them).
NASTY = [
    "0", "-1", "1e-45", "-1e-45", "3e38", "-3e38", "1e39", "1e400", "-1e400", "1e7", "-1e7",
    "2147483647", "2147483648", "-2147483649", "9223372036854775807", "9223372036854775808",
    "18446744073709551615", "18446744073709551616", "0.5", "100000", "16777217",
    "NaN", "Infinity", "-Infinity", "nan",
    '""', '"x"', '"' + "A" * 100000 + '"', '"../../etc/passwd"', '"\\u0000"',
    "[]", "{}", "null", "true", "false", "[0]", "[1e39, 1e39]", "[0, 0, 0]",
    # The edges of the records' ranges: accepted by some fields, they reach the game's arithmetic.
    "0.001", "0.01", "0.05", "0.1", "1", "16", "-16", "50", "-50", "100", "1000", "-1000", "10000", "86400",
    "1000000", "1000000000", "2147483647.0",
]
# Mutations that are not one value of the table, by name.
SIBLING = "a sibling's value"
REPEAT = "its list repeated"

OUTCOMES = ["refused", "ran", "abort/signal", "sanitizer", "over memory", "timeout", "other"]
REFUSAL = re.compile(r"^hordebreak: (cannot load sprites: )?\S*\.json: \S.*: \S")
SANITIZER = ("runtime error:", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer")
OUT_OF_MEMORY = ("hard rss limit", "out of memory", "std::bad_alloc", "allocation-size-too-big",
                 "requested allocation size", "Cannot allocate memory")


def data_files(data_dir):
    files = sorted((data_dir / "records").glob("*.json")) + sorted((data_dir / "sprites").glob("*.atlas.json"))
    return [f.relative_to(data_dir).as_posix() for f in files]


def leaves(value, path=()):
    """Every value below the root with its path: scalars, lists and objects alike."""
    out = []
    if isinstance(value, dict):
        for key, child in value.items():
            out.append((path + (key,), child))
            out.extend(leaves(child, path + (key,)))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            out.append((path + (index,), child))
            out.extend(leaves(child, path + (index,)))
    return out


def pointer(path):
    return "/" + "/".join(str(p).replace("~", "~0").replace("/", "~1") for p in path) if path else ""


def parent_of(root, path):
    node = root
    for part in path[:-1]:
        node = node[part]
    return node


def choose_mutation(rng, data_dir, files):
    """(file, path, kind, raw text) of one random mutation."""
    # Most runs go to the records, which hold the game's numbers; the atlases hold mostly rects and pivots.
    records = [f for f in files if f.startswith("records/")]
    atlases = [f for f in files if not f.startswith("records/")]
    file = rng.choice(records if rng.random() < 0.75 or not atlases else atlases)
    root = json.loads((data_dir / file).read_text())
    candidates = leaves(root)
    path, value = rng.choice(candidates)
    roll = rng.random()
    if roll < 0.08:
        siblings = parent_of(root, path)
        keys = list(siblings.keys()) if isinstance(siblings, dict) else list(range(len(siblings)))
        other = rng.choice(keys)
        return file, path, SIBLING, json.dumps(siblings[other])
    if roll < 0.14 and isinstance(value, list) and value:
        times = rng.choice([2, 20, 200, 5000])
        return file, path, REPEAT, json.dumps(value * times)
    return file, path, "value", rng.choice(NASTY)


def mutated_text(data_dir, file, path, raw):
    root = json.loads((data_dir / file).read_text())
    marker = "@@mutation@@"
    parent_of(root, path)[path[-1]] = marker
    return json.dumps(root, indent=2).replace(json.dumps(marker), raw, 1)


def copy_data(source, target):
    """The data folder, with the images linked rather than copied."""
    for item in source.rglob("*"):
        dest = target / item.relative_to(source)
        if item.is_dir():
            dest.mkdir(parents=True, exist_ok=True)
        elif item.suffix == ".png":
            dest.parent.mkdir(parents=True, exist_ok=True)
            os.symlink(item.resolve(), dest)
        else:
            dest.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(item, dest)


def skill_ids(content):
    try:
        return [s["Id"] for s in json.loads((content / "records/skills.json").read_text())["SkillSO"]
                if isinstance(s.get("Id"), str) and re.fullmatch(r"\w+", s["Id"])]
    except (ValueError, KeyError, TypeError, AttributeError):
        return []


def script_for(content, shipped_skills):
    """Choose the first hero, walk World01 for about ten seconds taking every skill, dump, quit."""
    lines = ["frames 1", "click UICharacterSelectScreen/Hero0", "key d down", "seconds 3", "key d up",
             "key w down", "seconds 3", "key w up"]
    for skill in [s for s in skill_ids(content) if s in shipped_skills]:
        lines.append("skill " + skill)
    lines += ["key a down", "seconds 4", "key a up", "dump", "quit"]
    return "\n".join(lines) + "\n"


def is_sanitized(binary):
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_BYTES, MEMORY_BYTES))


def classify(returncode, stderr, timed_out):
    if timed_out:
        return "timeout"
    if any(s in stderr for s in OUT_OF_MEMORY):
        return "over memory"
    if any(s in stderr for s in SANITIZER):
        return "sanitizer"
    if returncode < 0:
        return "abort/signal"
    if returncode == 0:
        return "ran"
    lines = [line for line in stderr.splitlines() if line.strip()]
    if returncode == 1 and len(lines) == 1 and REFUSAL.match(lines[0]):
        return "refused"
    return "other"


def run_case(args, index, shipped_skills, sanitized):
    rng = random.Random(args.seed * 1_000_003 + index)
    file, path, kind, raw = choose_mutation(rng, args.data, data_files(args.data))
    game_seed = rng.randrange(1, 1 << 30)
    work = Path(tempfile.mkdtemp(prefix="hb-mutate-"))
    try:
        content = work / "data"
        copy_data(args.data, content)
        (content / file).write_text(mutated_text(args.data, file, path, raw))
        script = work / "script.txt"
        script.write_text(script_for(content, shipped_skills))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        if sanitized:
            env["ASAN_OPTIONS"] = "hard_rss_limit_mb=%d:detect_leaks=1" % (MEMORY_BYTES // 1024 ** 2)
            env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
        command = [str(args.binary), "--headless", "--seed", str(game_seed), "--content", str(content),
                   "--data-dir", str(work / "user"), "--script", str(script)]
        started = time.monotonic()
        timed_out = False
        try:
            done = subprocess.run(command, env=env, capture_output=True, timeout=args.timeout,
                                  preexec_fn=None if sanitized else limit_memory)
            returncode, stderr = done.returncode, done.stderr.decode("utf-8", "replace")
        except subprocess.TimeoutExpired as e:
            timed_out, returncode = True, None
            stderr = (e.stderr or b"").decode("utf-8", "replace")
        outcome = classify(returncode, stderr, timed_out)
        case = {"index": index, "file": file, "path": pointer(path), "kind": kind,
                "value": raw if len(raw) <= 200 else raw[:60] + "... (%d characters)" % len(raw),
                "gameSeed": game_seed, "outcome": outcome, "exit": returncode,
                "seconds": round(time.monotonic() - started, 2),
                "stderr": "\n".join(stderr.splitlines()[:STDERR_HEAD_LINES if outcome not in ("refused", "ran") else 2])}
        if outcome not in ("refused", "ran"):
            keep = args.failures / ("case-%05d" % index)
            if keep.exists():
                shutil.rmtree(keep)
            shutil.copytree(work, keep, symlinks=True)
            shutil.rmtree(keep / "user", ignore_errors=True)
            (keep / "mutation.json").write_text(json.dumps(case, indent=2) + "\n")
            (keep / "replay.sh").write_text(
                "#!/bin/sh\n# replays case %d: %s %s = %s\ncd \"$(dirname \"$0\")\" && mkdir -p user && "
                "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '%s' --headless --seed %d --content data "
                "--data-dir user --script script.txt\n" % (index, file, pointer(path), case["value"],
                                                          args.binary, game_seed))
        return case
    finally:
        shutil.rmtree(work, ignore_errors=True)


def summary(cases, seconds):
    counts = {o: 0 for o in OUTCOMES}
    for case in cases:
        counts[case["outcome"]] += 1
    total = max(len(cases), 1)
    lines = ["| Outcome | Runs | Share |", "| --- | ---: | ---: |"]
    for outcome in OUTCOMES:
        lines.append("| %s | %d | %.1f %% |" % (outcome, counts[outcome], 100.0 * counts[outcome] / total))
    lines.append("| **all** | **%d** | %.0f s |" % (len(cases), seconds))
    by_file = {}
    for case in cases:
        row = by_file.setdefault(case["file"], {o: 0 for o in OUTCOMES})
        row[case["outcome"]] += 1
    lines += ["", "| File | " + " | ".join(OUTCOMES) + " |", "| --- |" + " ---: |" * len(OUTCOMES)]
    for file in sorted(by_file):
        lines.append("| %s | " % file + " | ".join(str(by_file[file][o]) for o in OUTCOMES) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary", type=Path, help="the game binary")
    parser.add_argument("data", type=Path, help="the data folder to mutate (data/)")
    parser.add_argument("--count", type=int, default=5000, help="runs (default 5000)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the mutations (default 1)")
    parser.add_argument("--jobs", type=int, default=2, help="games at once (default 2)")
    parser.add_argument("--timeout", type=float, default=TIMEOUT_SECONDS, help="seconds per run (default 60)")
    parser.add_argument("--failures", type=Path, default=Path("fuzz-failures"),
                        help="where failing cases go (default fuzz-failures/)")
    args = parser.parse_args()
    args.binary = args.binary.resolve()
    args.data = args.data.resolve()
    args.failures.mkdir(parents=True, exist_ok=True)
    shipped_skills = set(skill_ids(args.data))
    sanitized = is_sanitized(args.binary)
    started = time.monotonic()
    cases = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_case, args, i, shipped_skills, sanitized) for i in range(args.count)]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            case = future.result()
            cases.append(case)
            if case["outcome"] not in ("refused", "ran"):
                print("case %d: %s: %s %s = %s" % (case["index"], case["outcome"], case["file"], case["path"],
                                                   case["value"]), file=sys.stderr)
            if done % 50 == 0:
                print("%d/%d runs" % (done, args.count), file=sys.stderr)
    cases.sort(key=lambda c: c["index"])
    (args.failures / "cases.json").write_text(json.dumps(cases, indent=1) + "\n")
    print(summary(cases, time.monotonic() - started))
    return 0 if all(c["outcome"] in ("refused", "ran") for c in cases) else 1


if __name__ == "__main__":
    sys.exit(main())
