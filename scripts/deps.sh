#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with. As root it installs what is
# missing; as anyone else it prints the one apt-get line that is needed and fails.
#   scripts/deps.sh          what the desktop build and its tests need
#   scripts/deps.sh --web    that, and the web build's compiler, source tools and browser
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libepoxy-dev libglm-dev
  librecast-dev libbullet-dev libsqlite3-dev sqlite3
  libfmt-dev libcli11-dev nlohmann-json3-dev
  xvfb xauth imagemagick
  clang libclang-rt-14-dev
)
if [[ "${1:-}" == "--web" ]]; then
  # The compiler and its JS optimiser's parser; dpkg-source and tclsh for the libraries built
  # from their Debian sources; the browser the page's tests run in.
  packages+=(emscripten node-acorn dpkg-dev tcl chromium)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has empty package lists; refresh them first (always, to avoid stale ones).
apt-get update -qq >&2
apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
