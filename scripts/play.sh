#!/usr/bin/env bash
# Starts the local content server and the desktop host.
set -euo pipefail
echo "The desktop host is not built yet: the play command will start the local content server and open"
echo "the game window here once it is. Run ./lexiview test to build and test what there is."
