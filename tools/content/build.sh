#!/usr/bin/env bash
# Regenerates every language's word list (Resources/<lang>/ and content/), then its pictures.
# Arguments are passed to the generator: --review prints the levels instead of writing them.
set -euo pipefail
cd "$(dirname "$0")"
../../scripts/install-deps.sh
# Node may come with its own npm (not Debian's package); install Debian's only when there is none.
command -v npm >/dev/null || ../../scripts/install-deps.sh nodejs npm
[ -d node_modules ] || npm ci --no-audit --no-fund
node generate.mjs "$@"
[[ " $* " == *" --review "* ]] || ../../scripts/content-pictures.sh
