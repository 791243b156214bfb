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
exec "$here/serve.sh" "$build" node --test --test-concurrency=2 "${tests[@]}"
