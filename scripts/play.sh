#!/usr/bin/env bash
# Opens the game in the desktop host, from a built tree (./lexiview play builds it first).
#   scripts/play.sh [--size WIDTHxHEIGHT]
# Starts the local content server when the tree has one (on LEXIVIEW_CONTENT_PORT, default 8642, or a
# free port when that one is taken), and gives the store a per-user secret the first time, kept in a
# file only this user can read.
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

# The game's own content server. When its port is taken (another game's server, say) it serves on a free
# one, and this game is pointed there unless the player set a content address.
server_pid=""
address_file=""
stop_server() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$address_file" ] && rm -f "$address_file"
    true
}
trap stop_server EXIT
if [ -f tools/content_server.py ]; then
    address_file=$(mktemp)
    rm -f "$address_file" # the server writes it once it listens
    python3 tools/content_server.py --port "${LEXIVIEW_CONTENT_PORT:-8642}" --any-free-port \
        --address-file "$address_file" &
    server_pid=$!
    for _ in $(seq 100); do
        if [ -s "$address_file" ] || ! kill -0 "$server_pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    if [ -s "$address_file" ] && [ -z "${LEXIVIEW_CONTENT_URL:-}" ] &&
        ! grep -qs '^[[:space:]]*LEXIVIEW_CONTENT_URL[[:space:]]*=' "$settings_file"; then
        LEXIVIEW_CONTENT_URL=$(cat "$address_file")
        export LEXIVIEW_CONTENT_URL
    fi
fi

"$java_home/bin/java" -Djava.library.path="$build" -jar "$build/host/desktop/lexiview-desktop.jar" "$@"
