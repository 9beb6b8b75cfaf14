#!/usr/bin/env bash
# Builds the fuzzers (fuzz/) with clang, AddressSanitizer and UndefinedBehaviourSanitizer, and
# runs each for SECONDS (default 20). A crash, leak or failed check fails the script and leaves
# the input that caused it as build-fuzz/crash-* (rerun it with: build-fuzz/fuzz/<name> FILE).
#   scripts/fuzz.sh [SECONDS]        FUZZ_BUILD_DIR picks the build folder
#   scripts/fuzz.sh 600 fuzz_driver  one fuzzer, longer, by hand
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
fuzzers=("$@")
[[ ${#fuzzers[@]} -eq 0 ]] && fuzzers=(fuzz_line_parser fuzz_driver fuzz_profile)

# Every game library gets coverage and both sanitizers. Not -fsanitize=function: with coverage,
# clang 14 cannot compile our coroutines under it.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_PROJECT_INCLUDE="$here/fuzz/project_include.cmake" \
    -DGAME_TESTS=OFF -DGAME_BENCH=OFF \
    -DGAME_FOLDERS="src/platform;src/profile;src/app/driver" >/dev/null
fi
cmake --build "$build" --target "${fuzzers[@]}" -j "$(nproc)"

# Profile seeds are SQLite files, made from text: one in each journal mode the store meets.
mkdir -p "$build/seeds/profile"
for mode in wal delete; do
  rm -f "$build/seeds/profile/$mode.sqlite"
  { echo "PRAGMA journal_mode=$mode;"; cat "$here/fuzz/seeds/profile.sql"; } |
    sqlite3 "$build/seeds/profile/$mode.sqlite" >/dev/null
done

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
failed=0
for f in "${fuzzers[@]}"; do
  # Found inputs accumulate in the corpus, so each run starts where the last one stopped.
  corpus="$build/corpus/$f"
  mkdir -p "$corpus"
  seeds="$here/fuzz/seeds/${f#fuzz_}"
  [[ -d "$seeds" ]] || seeds="$build/seeds/${f#fuzz_}"
  dict=()
  [[ "$f" != fuzz_profile ]] && dict=(-dict="$here/fuzz/driver.dict")
  echo "== $f for ${seconds}s"
  if ! (cd "$build" && "$build/fuzz/$f" -max_total_time="$seconds" -timeout=10 -max_len=65536 \
          -print_final_stats=1 "${dict[@]}" "$corpus" "$seeds" 2>"$build/$f.log"); then
    failed=1
    echo "$f FAILED; the end of its log ($build/$f.log):"
    tail -n 60 "$build/$f.log"
  else
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$build/$f.log" | tr '\n' ' '
    echo
  fi
done
exit "$failed"
