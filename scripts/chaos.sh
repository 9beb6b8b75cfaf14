#!/usr/bin/env bash
# The hostile player for a wall-time budget: JOBS workers play seeds side by side, each seed a
# row of launches on one profile (`--autoplay N --chaos`), relaunched after every kill the game
# gives itself (SIGKILL) and after every launch that ends. Then one table: per rule, held or
# violated, with the replay scripts of the violations.
#   scripts/chaos.sh [MINUTES] [JOBS]     MINUTES defaults to 10, JOBS to the number of cores
# CHAOS_BUILD_DIR uses the game already built there; without it the game is built in build.
# CHAOS_DIR is the folder of the run (default: a new one under build/chaos); CHAOS_SEED the
# first seed (default 1); CHAOS_LEVELS the levels of one launch (default 3);
# CHAOS_OUTER_KILLS=1 also kills launches from outside at random wall-clock moments (mid-save,
# mid-load), which no seed can replay.
# Exit status: 0 when every rule held, 1 when one broke, 2 for bad arguments.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-10}"
jobs="${2:-$(nproc)}"
if ! [[ "$minutes" =~ ^[0-9]+([.][0-9]+)?$ && "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/chaos.sh [MINUTES] [JOBS]" >&2
  exit 2
fi

if [[ -n "${CHAOS_BUILD_DIR:-}" ]]; then
  game="$CHAOS_BUILD_DIR/src/app/game"
else
  build="$here/build"
  "$here/scripts/deps.sh" >&2
  [[ -f "$build/build.ninja" ]] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
  cmake --build "$build" --target game >&2
  game="$build/src/app/game"
fi
[[ -x "$game" ]] || { echo "chaos: no game at $game" >&2; exit 2; }

run="${CHAOS_DIR:-$here/build/chaos/$(date +%Y%m%d-%H%M%S)}"
mkdir -p "$run"
first="${CHAOS_SEED:-1}"
levels="${CHAOS_LEVELS:-3}"
end=$(( $(date +%s) + $(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }') ))
launchesPerSeed=8
echo "chaos: $jobs workers for $minutes min in $run" >&2

worker() {
  local job=$1 launch rc left
  local seed=$(( first + job ))
  while (( $(date +%s) < end )); do
    local dir="$run/seed-$seed"
    mkdir -p "$dir/profile"
    for (( launch = 0; launch < launchesPerSeed; launch++ )); do
      left=$(( end - $(date +%s) ))
      (( left > 0 )) || break
      # At the end of the budget a launch is asked to stop (it ends the level loop and still
      # writes the replay of a rule it saw broken), and killed if it has not within 3 minutes.
      local stop=(-k 180 -s TERM "$left")
      if [[ "${CHAOS_OUTER_KILLS:-0}" == 1 ]] && (( RANDOM % 3 == 0 )); then
        stop=(-s KILL $(( 1 + RANDOM % 20 )))
      fi
      rc=0
      timeout "${stop[@]}" "$game" --headless --autoplay "$levels" --chaos --seed $(( seed * 1000 + launch )) \
        --profile "$dir/profile" --chaos-dir "$dir" >>"$dir/output.txt" 2>>"$dir/log.txt" || rc=$?
      case $rc in
        0|124|137) ;;            # played its levels, out of time, or killed: the next launch goes on
        3) break ;;              # a rule broke: its replay is written; this seed is done
        *) echo "launch $launch exited with status $rc" >"$dir/crash-$launch.txt"; break ;;
      esac
    done
    seed=$(( seed + jobs ))
  done
}

# The shell notes each launch that was killed; those notes go to the run folder.
for (( j = 0; j < jobs; j++ )); do worker "$j" 2>>"$run/worker-$j.txt" & done
wait
"$game" --chaos-report "$run"
