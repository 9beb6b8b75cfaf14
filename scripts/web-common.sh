# Sourced by the scripts that open the web page in a browser (scripts/web-test.sh,
# bench/web/run): the browser driver from the npm registry, and a server of our own.

# Installs playwright-core (tests/web's lock file) into a cache outside the clone, keyed by
# the lock file, once; sets WEB_NODE_PATH. The browser is Debian's: no install script runs.
web_node_modules() {
  local here="$1" cache_root="${GAME_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/monster-ring/web-deps}"
  local lock="$here/tests/web/package-lock.json"
  local modules="$cache_root/node-$(sha256sum "$lock" | cut -c1-16)"
  if [[ ! -d "$modules/node_modules/playwright-core" ]]; then
    rm -rf "$modules" && mkdir -p "$modules"
    cp "$here/tests/web/package.json" "$lock" "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund >&2)
  fi
  WEB_NODE_PATH="$modules/node_modules"
}

# Serves the folder $1 on a port of 127.0.0.1 that the system picks; sets WEB_URL and
# WEB_SERVER (its process, for the caller to end).
web_serve() {
  local port_file
  port_file="$(mktemp)"
  python3 - "$1" "$port_file" <<'PY' &
import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
handler = functools.partial(Quiet, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(sys.argv[2], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
PY
  WEB_SERVER=$!
  for _ in $(seq 100); do [[ -s "$port_file" ]] && break; sleep 0.1; done
  if [[ ! -s "$port_file" ]]; then
    echo "The page's server did not start" >&2
    rm -f "$port_file"
    return 1
  fi
  WEB_URL="http://127.0.0.1:$(cat "$port_file")/"
  rm -f "$port_file"
}
