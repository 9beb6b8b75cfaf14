#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, freetype, SDL2_ttf, Bullet, SQLite) for
# WebAssembly from Debian's sources, once per machine, into a cache outside the clone:
#   ${GAME_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/monster-ring/web-deps}/<versions>/
# The folder's name carries the compiler's and every library's version, so a new version of
# any of them builds afresh beside the old. Prints the prefix (include/, lib/) on standard output;
# everything else goes to standard error. GAME_WEB_JOBS sets the build's parallelism.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${GAME_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/monster-ring/web-deps}"
jobs="${GAME_WEB_JOBS:-$(nproc)}"
# Raised whenever the way a library is built here changes, so old builds are not reused.
recipe=1
sources=(libsdl2 freetype libsdl2-ttf bullet sqlite3)

"$here/scripts/deps.sh" --web >&2
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# apt-get source needs the archive's source lists; they are added once, beside the binary ones.
src_list=/etc/apt/sources.list.d/monster-ring-web-src.sources
need_update=0
if [[ ! -f "$src_list" && ! -f "${src_list%.sources}.list" ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "The web libraries are built from Debian's sources: as root, add deb-src entries to apt" \
         "(a copy of /etc/apt/sources.list.d/debian.sources with 'Types: deb-src'), or run this as root." >&2
    exit 1
  fi
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$src_list"
  else  # the one-line format
    sed -n -e 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"${src_list%.sources}.list"
  fi
  need_update=1
fi
source_version() { apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1; }
[[ -n "$(source_version libsdl2)" ]] || need_update=1
if [[ $need_update -eq 1 ]]; then apt-get update -qq >&2; fi

key="r$recipe-emcc$(emcc -dumpversion)"
declare -A version
for s in "${sources[@]}"; do
  version[$s]="$(source_version "$s")"
  if [[ -z "${version[$s]}" ]]; then
    echo "No Debian source package '$s' is known to apt." >&2
    exit 1
  fi
  key+="-${s}_${version[$s]%%[-+]*}"
done
prefix="$cache_root/$key"
if [[ -f "$prefix/complete" ]]; then
  echo "$prefix"
  exit 0
fi

echo "Building the web libraries into $prefix (once per machine)" >&2
started=$SECONDS
work="$cache_root/.build-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"
for s in "${sources[@]}"; do
  apt-get source -qq --only-source "$s=${version[$s]}" >&2
done
dir_of() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Quiet, static, release builds; -O2 is what the game's own code gets too.
configure() {
  local src="$1" bld="$2"; shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
}

# SDL2: its Emscripten video, audio and events; no threads (the page has none).
configure "$(dir_of libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake --build sdl2 -j "$jobs" >&2
cmake --install sdl2 >&2

# freetype alone: the game's fonts are plain TrueType.
configure "$(dir_of freetype)" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake --build freetype -j "$jobs" >&2
cmake --install freetype >&2

configure "$(dir_of libsdl2-ttf)" sdl2ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON
cmake --build sdl2ttf -j "$jobs" >&2
cmake --install sdl2ttf >&2

# Bullet: only the rigid-body parts the game uses.
configure "$(dir_of bullet)" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
cmake --build bullet -j "$jobs" --target BulletDynamics BulletCollision LinearMath >&2
mkdir -p "$prefix/include/bullet"
(cd "$(dir_of bullet)/src" && find . -name '*.h' \( -path './BulletDynamics/*' -o -path './BulletCollision/*' \
  -o -path './LinearMath/*' -o -name 'btBullet*Common.h' \) -exec cp --parents {} "$prefix/include/bullet/" \;)
find bullet -name 'lib*.a' \( -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' \) \
  -exec cp {} "$prefix/lib/" \;

# SQLite: the source tree makes its one-file form with tclsh, which then builds as one object.
sqlite_src="$(dir_of sqlite3)"
mkdir -p sqlite && (cd sqlite && "$sqlite_src/configure" --disable-tcl >&2 && make -j "$jobs" sqlite3.c sqlite3.h >&2)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite/sqlite3.c -o sqlite/sqlite3.o >&2
emar rcs "$prefix/lib/libsqlite3.a" sqlite/sqlite3.o
cp sqlite/sqlite3.h "$prefix/include/"

# The header-only libraries come from the desktop's -dev packages, seen through links so that
# nothing else of /usr/include gets into the web build.
for h in glm fmt nlohmann CLI; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done

for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done >"$prefix/versions"
touch "$prefix/complete"
cd "$cache_root" && rm -rf "$work"
echo "Web libraries built in $((SECONDS - started)) s" >&2
echo "$prefix"
