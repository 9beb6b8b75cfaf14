#!/usr/bin/env bash
# The web page's tests in a real browser: builds the page (scripts/web-build.sh), installs the
# browser driver from the npm registry into a cache outside the clone, serves the page on a
# free port of 127.0.0.1 and runs tests/web/ in Debian's chromium, headless. GAME_WEB_SHOTS=DIR
# keeps the level's pictures there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/web-common.sh"

page="$("$here/scripts/web-build.sh")"
web_node_modules "$here"
web_serve "$page"
trap 'kill "$WEB_SERVER" 2>/dev/null || true' EXIT
GAME_WEB_URL="$WEB_URL" GAME_CHROMIUM="$(command -v chromium)" NODE_PATH="$WEB_NODE_PATH" \
  node --test "$here/tests/web/browser_test.cjs"
