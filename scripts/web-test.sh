#!/usr/bin/env bash
# The web page's tests in a real browser: builds the page (scripts/web-build.sh), installs the
# browser driver from the npm registry into a cache outside the clone (keyed by the lock file),
# serves the page on a free port of 127.0.0.1 and runs tests/web/ in Debian's chromium,
# headless. GAME_WEB_SHOTS=DIR keeps the level's pictures there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${GAME_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/monster-ring/web-deps}"

page="$("$here/scripts/web-build.sh")"

lock="$here/tests/web/package-lock.json"
modules="$cache_root/node-$(sha256sum "$lock" | cut -c1-16)"
if [[ ! -d "$modules/node_modules/playwright-core" ]]; then
  rm -rf "$modules" && mkdir -p "$modules"
  cp "$here/tests/web/package.json" "$lock" "$modules/"
  # The browser is Debian's: nothing is downloaded by install scripts.
  (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund >&2)
fi

# A server of our own on a port the system picks; it goes when this script ends.
port_file="$(mktemp)"
python3 - "$page" "$port_file" <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(sys.argv[2], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
PY
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$port_file"' EXIT
for _ in $(seq 100); do [[ -s "$port_file" ]] && break; sleep 0.1; done
[[ -s "$port_file" ]] || { echo "The page's server did not start" >&2; exit 1; }

GAME_WEB_URL="http://127.0.0.1:$(cat "$port_file")/" GAME_CHROMIUM="$(command -v chromium)" \
  NODE_PATH="$modules/node_modules" node --test "$here/tests/web/browser_test.cjs"
