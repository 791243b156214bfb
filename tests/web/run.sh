#!/usr/bin/env bash
# The browser tests: the built page played in Debian's chromium through puppeteer-core, against the
# local content server (tests/web/serve.sh).
#   tests/web/run.sh [web-build-folder] [test files...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-web}
shift || true
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=("$here"/*.test.mjs)
# Two browsers at once where there are cores for them; on a two-core machine each would starve the other.
concurrency=1
[ "$(nproc 2>/dev/null || echo 1)" -ge 4 ] && concurrency=2
exec "$here/serve.sh" "$build" node --test --test-concurrency=$concurrency "${tests[@]}"
