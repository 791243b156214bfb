#!/usr/bin/env bash
# Writes a contact sheet of every screen and dialog: build/gallery/<screen>.png, the seven languages as
# rows and the frame sizes 320x480, 480x800, 720x1280, 1080x2160 and 1536x2048 as columns.
# The frames come from the layout check (tests/game/LayoutCheckTest.cpp), which stages each screen as
# the game shows it; its findings are printed too. Usage: scripts/gallery.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
export JAVA_HOME=${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$jobs" --target game_tests

gallery=$build/gallery
rm -rf "$gallery"
mkdir -p "$gallery/frames"
# In shards side by side; each shard's findings go to its own log.
shards=$(( jobs < 5 ? jobs : 5 ))
failed=0
for ((shard = 0; shard < shards; ++shard)); do
    LEXIVIEW_GALLERY=$(realpath "$gallery/frames") GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard \
        "$build/game_tests" --gtest_filter='EveryLanguage/LayoutCheck.*' --gtest_brief=1 \
        >"$gallery/check-$shard.log" 2>&1 &
done
for ((shard = 0; shard < shards; ++shard)); do wait -n || failed=1; done
grep -h '^\[  FAILED  \]' "$gallery"/check-*.log || true
[ $failed -eq 0 ] || echo "gallery: the layout check found faults (listed above, details in $gallery/check-*.log)"

for screen_folder in "$gallery"/frames/*/; do
    screen=$(basename "$screen_folder")
    frames=()
    for language in ru us en au fr it de; do
        for shape in 320x480 480x800 720x1280 1080x2160 1536x2048; do
            frames+=("$screen_folder$language-$shape.png")
        done
    done
    montage -label '%t' "${frames[@]}" -tile 5x7 -geometry x400+6+6 -background '#2b2b2b' -fill white -font DejaVu-Sans \
        -pointsize 16 "$gallery/$screen.png"
    echo "gallery: $gallery/$screen.png"
done
