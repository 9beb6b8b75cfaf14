#!/usr/bin/env bash
# Builds the web page (build-web/web/index.html with its .js, .wasm and .data) from this tree:
# the libraries come from scripts/web-deps.sh's cache outside the clone, built there once per
# machine. GAME_WEB_BUILD_DIR sets the build folder, GAME_WEB_JOBS the parallelism. Prints the
# page's folder on standard output.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_WEB_BUILD_DIR:-$here/build-web}"
jobs="${GAME_WEB_JOBS:-$(nproc)}"
# The compiler's JS optimiser parses with Debian's acorn.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefix="$("$here/scripts/web-deps.sh")"
if [[ ! -f "$build/build.ninja" ]] || ! grep -qF "GAME_WEB_DEPS:PATH=$prefix" "$build/CMakeCache.txt"; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  emcmake cmake -S "$here" -B "$build" -G Ninja -DGAME_WEB=ON -DGAME_WEB_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    "${launcher[@]}" >&2
fi
cmake --build "$build" --target game -j "$jobs" >&2
echo "$build/web"
