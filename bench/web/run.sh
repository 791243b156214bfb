#!/usr/bin/env bash
# The browser version's benchmarks (bench/web/page.bench.mjs) against the built page and the local
# content server (tests/web/serve.sh).
#   bench/web/run.sh [web-build-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../../tests/web/serve.sh" "${1:-$here/../../build-web}" node "$here/page.bench.mjs"
