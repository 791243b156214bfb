#!/usr/bin/env bash
# Opens the game in the desktop host, from a built tree (./lexiview play builds it first).
#   scripts/play.sh [--size WIDTHxHEIGHT]
# Starts the local content server when the tree has one, and gives the store a per-user secret the
# first time, kept in a file only this user can read.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${LEXIVIEW_BUILD_DIR:-build}
java_home=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}

config_home=${XDG_CONFIG_HOME:-$HOME/.config}/lexiview
settings_file=${LEXIVIEW_SETTINGS:-$config_home/settings.conf}
secret_file=$config_home/store-secret

# The store guards bought coins with a keyed check; the key is this user's own, never a built-in one.
if [ -z "${LEXIVIEW_STORE_SECRET:-}" ] && ! grep -qs '^[[:space:]]*LEXIVIEW_STORE_SECRET[[:space:]]*=' "$settings_file"; then
    if [ ! -s "$secret_file" ]; then
        (umask 077 && mkdir -p "$config_home" && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$secret_file")
        echo "Created a store secret for $(id -un) in $secret_file"
    fi
    LEXIVIEW_STORE_SECRET=$(cat "$secret_file")
    export LEXIVIEW_STORE_SECRET
fi

server_pid=""
stop_server() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT
if [ -f tools/content_server.py ]; then
    python3 tools/content_server.py &
    server_pid=$!
fi

"$java_home/bin/java" -Djava.library.path="$build" -jar "$build/host/desktop/lexiview-desktop.jar" "$@"
