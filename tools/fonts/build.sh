#!/usr/bin/env bash
# Builds Resources/fonts/Nunito-ExtraBold.ttf from the locked npm package @fontsource/nunito, with
# Debian's fonttools (the same bytes every run). Licence: Resources/fonts/Nunito-OFL.txt and NOTICE.
set -euo pipefail
cd "$(dirname "$0")"
../../scripts/install-deps.sh python3-fonttools
command -v npm >/dev/null || ../../scripts/install-deps.sh nodejs npm
[ -d node_modules ] || npm ci --no-audit --no-fund
# Debian's interpreter, which has Debian's fonttools (another python3 on the PATH may not).
/usr/bin/python3 make_font.py node_modules/@fontsource/nunito ../../Resources/fonts/Nunito-ExtraBold.ttf
cp node_modules/@fontsource/nunito/LICENSE ../../Resources/fonts/Nunito-OFL.txt
