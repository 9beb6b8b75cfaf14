#!/usr/bin/env bash
# A long headless autoplay run on a fresh profile that fails when the game crashes, a level gets
# stuck, or memory keeps growing: the peak at the end must be within SOAK_GROWTH_PERCENT
# (default 10) of the peak after the 50th level line, by when every kind of level, scene and
# pool has been met (a run of fewer levels is not checked for growth).
#   scripts/soak.sh [LEVELS]        LEVELS defaults to 500 (ten to twenty minutes)
# SOAK_BUILD_DIR uses the game already built there as it stands; without it the game is built
# in build-soak. SOAK_SEED and SOAK_DT are passed on as --seed and --dt. The game's output
# and log stay in the run's folder, which is kept when the run fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
levels="${1:-500}"
growthLimit="${SOAK_GROWTH_PERCENT:-10}"
baselineLine=50

if ! [[ "$levels" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh [LEVELS]   (LEVELS: a whole number from 1)" >&2
  exit 2
fi

if [[ -n "${SOAK_BUILD_DIR:-}" ]]; then
  game="$SOAK_BUILD_DIR/src/app/game"
  if [[ ! -x "$game" ]]; then
    echo "soak: no game at $game (SOAK_BUILD_DIR)" >&2
    exit 2
  fi
else
  build="$here/build-soak"
  "$here/scripts/deps.sh" >&2
  if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_BENCH=OFF \
      -DGAME_FOLDERS="src;tests/autoplay;tests/support" >&2
  fi
  cmake --build "$build" --target game >&2
  game="$build/src/app/game"
fi

run="$(mktemp -d "${TMPDIR:-/tmp}/soak.XXXXXX")"
mkdir "$run/profile"
out="$run/output.txt"
log="$run/log.txt"
args=(--headless --autoplay "$levels" --profile "$run/profile")
[[ -n "${SOAK_SEED:-}" ]] && args+=(--seed "$SOAK_SEED")
[[ -n "${SOAK_DT:-}" ]] && args+=(--dt "$SOAK_DT")

echo "soak: $levels levels with $game ${args[*]}" >&2
start=$(date +%s.%N)
status=0
"$game" "${args[@]}" >"$out" 2>"$log" || status=$?
end=$(date +%s.%N)

# One awk pass reads the output and prints the result; its exit status is the verdict.
verdict=0
awk -v levels="$levels" -v base="$baselineLine" -v limit="$growthLimit" -v status="$status" \
    -v wall="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", b - a }')" '
  function field(name,   i) {
    for (i = 1; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2);
    return ""
  }
  /^level=/ {
    n++
    if (n <= base) { baseNo = n; basePeak = field("peak_mb"); baseRss = field("rss_mb") }
    lastRss = field("rss_mb"); lastPeak = field("peak_mb")
  }
  /^stopped: / { stopped = substr($0, 10) }
  /^summary / { summary = 1; played = field("levels"); won = field("won"); lost = field("lost")
                stuck = field("stuck"); endPeak = field("peak_mb") }
  END {
    fail = ""
    if (status != 0) fail = fail "; the game exited with status " status (status > 128 ? " (signal " (status - 128) ")" : "")
    if (!summary) { fail = fail "; no summary line"; endPeak = lastPeak }
    else {
      if (played != levels) fail = fail "; " played " of " levels " levels played"
      if (stuck != 0) fail = fail "; " stuck " stuck"
    }
    if (stopped != "") fail = fail "; stopped: " stopped
    num = "^[0-9]+([.][0-9]+)?$"
    growth = "?"
    if (levels < base) growth = "not checked (fewer than " base " levels)"
    else if (basePeak !~ num || endPeak !~ num) fail = fail "; no memory figures to compare"
    else {
      growth = basePeak > 0 ? (endPeak - basePeak) * 100 / basePeak : 0
      if (growth > limit) fail = fail sprintf("; memory grew %.1f%% (limit %s%%)", growth, limit)
      growth = sprintf("%+.1f%%", growth)
    }
    if (!summary) { played = n " (no summary)"; won = lost = stuck = "?" }
    printf "soak: levels played %s (won %s, lost %s, stuck %s)\n", played, won, lost, stuck
    printf "soak: peak after level line %s: %s MiB (rss %s); peak at end: %s MiB (rss %s at the last level); growth %s\n",
           baseNo, basePeak, baseRss, endPeak, lastRss, growth
    printf "soak: wall time %d s\n", wall
    if (fail != "") { print "soak: FAILED" substr(fail, 2); exit 1 }
    print "soak: passed"
  }' "$out" || verdict=$?

if [[ $verdict -ne 0 ]]; then
  echo "soak: output, developer log and profile kept in $run" >&2
  echo "--- the end of the log ---" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
rm -rf "$run"
