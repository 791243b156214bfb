#!/usr/bin/env bash
# Runs a command against the built test page (scripts/web-build.sh; the game with its test entries)
# served with the content by the local content server on a free port of 127.0.0.1, with puppeteer-core
# installed from the lock file. The command finds the page through LEXIVIEW_WEB_URL (the server),
# LEXIVIEW_WEB_PAGE (the test page's folder), LEXIVIEW_WEB_SHIPPED_PAGE (the folder to publish, without
# the test entries) and LEXIVIEW_WEB_SCREENS (where screenshots go). It runs in tests/web.
#   tests/web/serve.sh web-build-folder command...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
shift

# Debian's npm comes apart from its nodejs; a nodejs that brings its own npm needs no other.
"$root/scripts/install-deps.sh" nodejs >&2
command -v npm >/dev/null || "$root/scripts/install-deps.sh" npm >&2
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$here/node_modules/.package-lock.json.installed"
fi

log=$(mktemp)
python3 "$root/tools/content_server.py" --port 0 --page "$build/test-page" 2>"$log" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
    grep -q "the game is at" "$log" && break
    sleep 0.1
done
url=$(sed -n 's|.*the game is at \(http://[^ ]*\)/play/.*|\1|p' "$log")
[ -n "$url" ] || { cat "$log" >&2; echo "browser page: the content server did not start" >&2; exit 1; }

cd "$here"
LEXIVIEW_WEB_URL=$url LEXIVIEW_WEB_PAGE=$build/test-page LEXIVIEW_WEB_SHIPPED_PAGE=$build/page \
    LEXIVIEW_WEB_SCREENS=$build/screens "$@"
