#!/usr/bin/env bash
# The frame cost of two or more builds side by side in one run: each game in a real 1280x720
# window under Xvfb, on the same level in the middle of a fight with the same seed, measured in
# turns (A, B, A, B, ...) so that the noise of a shared machine falls on every build alike.
# Prints each build's median and best frame, its CPU time per frame, and their ratios to the
# first build. Builds nothing.
#
#   bench/frame_cost.sh [options] BUILD_A BUILD_B [BUILD...]
#   taskset -c 0-9 bench/frame_cost.sh base=../base/build main=/tmp/game-main build
#
# A BUILD is a build directory (its src/app/game is run) or a game executable, optionally
# named NAME=PATH. Options:
#   --rounds R    turns per build (20)
#   --frames N    frames measured per turn (60)
#   --level L     the level played (2: a boss level, so monsters and the boss are on screen)
#   --seed S      the run's seed (7)
#
# A frame is timed from outside the game: the wall time of one driver `frames 1` in window mode,
# which updates the world and draws and presents it, so any build with the driver's window
# mode can be measured, older ones included. The CPU time is that of all the game's threads
# (the GL driver's drawing threads too) over a turn, less swayed by other work on the machine
# than the wall time. Within a turn the player is healed and re-aimed at the nearest monster
# every half second with the fire button held, and before each turn the toughest monster (the
# boss) is healed, so that every turn of every build is a fight with muzzle flashes, hits and
# monsters in view, and nobody wins or dies out of the race.
set -euo pipefail
rounds=20 frames=60 level=2 seed=7
builds=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --level) level="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "frame_cost: unknown option $1" >&2; exit 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
if [[ ${#builds[@]} -lt 2 ]]; then
  echo "usage: bench/frame_cost.sh [--rounds R] [--frames N] [--level L] [--seed S] BUILD_A BUILD_B [BUILD...]" >&2
  exit 2
fi
for n in "$rounds" "$frames" "$level" "$seed"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "frame_cost: '$n' is not a whole number" >&2; exit 2; }
done
[[ "$rounds" -ge 1 && "$frames" -ge 1 ]] || { echo "frame_cost: --rounds and --frames need at least 1" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "frame_cost: xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 1; }

games=()
for b in "${builds[@]}"; do
  name="${b%%=*}" path="${b#*=}"
  [[ "$b" == *=* ]] || name="$b"
  [[ -d "$path" ]] && path="$path/src/app/game"
  [[ -x "$path" ]] || { echo "frame_cost: no game executable at $path" >&2; exit 1; }
  games+=("$name=$(cd "$(dirname "$path")" && pwd)/$(basename "$path")")
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/frame_cost.py" <<'PY'
import json, os, statistics, subprocess, sys, time

rounds, frames, level, seed, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
builds = [b.split("=", 1) for b in sys.argv[6:]]


class Game:
    def __init__(self, index, name, path):
        self.name, self.path = name, path
        self.err = open(f"{work}/game{index}.log", "w")
        self.proc = subprocess.Popen([path, "--driver", "--window", "--seed", seed], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.err, text=True, bufsize=1)
        self.times = []       # every measured frame, ms
        self.turns = []       # the median of each turn, ms
        self.cpu = []         # CPU time per frame of each turn, ms
        self.notes = []

    def fail(self, why):
        self.err.flush()
        with open(self.err.name) as log:
            tail = log.readlines()[-15:]
        sys.exit(f"frame_cost: {self.name}: {why}; the end of its log:\n" + "".join(tail))

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            self.fail(f"the game ended at '{line}'")
        return json.loads(answer)

    def must(self, line):
        a = self.send(line)
        if not a.get("ok"):
            self.fail(f"'{line}' failed: {a.get('error')}")
        return a

    def cpu_ms(self):
        # CPU time of every thread of the game (the GL driver's drawing threads included): less
        # swayed than wall time by the other work on a shared machine.
        total = 0
        for task in os.listdir(f"/proc/{self.proc.pid}/task"):
            try:
                with open(f"/proc/{self.proc.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass  # a thread that ended meanwhile
        return total / 1e6

    def timed_frames(self, n):
        out = []
        for _ in range(n):
            t = time.perf_counter()
            self.must("frames 1")
            out.append((time.perf_counter() - t) * 1000.0)
        return out

    def start_fight(self):
        self.must("wait scene Menu 60")
        self.must("step 1")
        self.must(f"prefs set int selectedLevel {level}")
        self.must("load Game")
        self.must("step 1")
        if not self.must("player goto MissionStart 60").get("reached"):
            self.fail("the player never reached the mission start")
        self.must("step 9")  # the monsters are near and, on a boss level, the boss is in
        self.keep_fighting()
        self.timed_frames(60)  # warm-up: pictures and glyphs that are made once

    def keep_fighting(self):
        for offer in ("TrialpopUpHandler.onPress_NoThanks", "SpecialOffer.onPress_NoThanks"):
            self.send("click " + offer)
        self.must("set ThirdPersonController.health 100")
        self.send("player aim enemy")
        self.send("player fire on")

    def keep_the_boss(self):
        # The toughest monster alive is healed, so that no build wins the level mid-run (the
        # ordinary monsters still die and come again, as a boss level sends them).
        n = self.must("count EnemyAgent").get("count", 0)
        agents = []
        for i in range(n):
            start = self.send(f"get EnemyAgent#{i}.startingHealth").get("value")
            dead = self.send(f"get EnemyAgent#{i}.isDead").get("value")
            if isinstance(start, (int, float)) and dead is False:
                agents.append((start, i))
        if agents:
            start, i = max(agents)
            self.must(f"set EnemyAgent#{i}.health {start}")

    def turn(self):
        self.keep_the_boss()
        spent, cpu = [], 0.0
        for at in range(0, frames, 30):  # re-aimed every half second, as a thumb would
            self.keep_fighting()
            before = self.cpu_ms()
            spent += self.timed_frames(min(30, frames - at))
            cpu += self.cpu_ms() - before
        self.cpu.append(cpu / frames)
        if self.send("get NPCSpawner.completed").get("value"):
            self.notes.append("the level was won during the run")
        self.times += spent
        self.turns.append(statistics.median(spent))

    def quit(self):
        self.send("quit")
        self.proc.wait(timeout=60)


games = [Game(i, name, path) for i, (name, path) in enumerate(builds)]
for g in games:
    g.start_fight()
# What timing a command from outside costs by itself: an answer without a frame.
overhead = []
for _ in range(200):
    t = time.perf_counter()
    games[0].must("scene")
    overhead.append((time.perf_counter() - t) * 1000.0)
for r in range(rounds):
    order = games if r % 2 == 0 else games[::-1]  # nobody always goes first
    for g in order:
        g.turn()
for g in games:
    g.quit()

base = games[0]
bm, bb, bc = statistics.median(base.times), min(base.times), statistics.median(base.cpu)
print(f"frame cost: level {level}, seed {seed}, {rounds} turns of {frames} frames per build, window mode under Xvfb")
print(f"a driver answer without a frame costs {statistics.median(overhead):.3f} ms (median; included in every frame below)")
print("wall: one frame's wall time (median and best of every frame); cpu: the game's CPU time per frame, all its")
print("threads (median over the turns); each also as a ratio to the first build")
w = max(len(g.name) for g in games)
print(f"{'build'.ljust(w)}  wall median  wall best  cpu median    median x  best x  cpu x   turn medians (wall ms)")
for g in games:
    m, b, c = statistics.median(g.times), min(g.times), statistics.median(g.cpu)
    turns = " ".join(f"{t:.1f}" for t in g.turns)
    print(f"{g.name.ljust(w)}  {m:8.2f} ms  {b:6.2f} ms  {c:7.2f} ms    {m / bm:8.3f}  {b / bb:6.3f}  {c / bc:5.3f}   {turns}")
    for note in sorted(set(g.notes)):
        print(f"  {g.name}: {note}")
PY

# One X screen for all the games, larger than their windows.
xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$work/frame_cost.py" "$rounds" "$frames" "$level" "$seed" "$work" "${games[@]}"
