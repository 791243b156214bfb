#!/usr/bin/env bash
# Makes the level pictures that the committed word lists name: content/images*/ (served) and
# Resources/<lang>/images/ (shipped with the game). They are generated output, never committed.
#
# Results are kept outside the clone, in $LEXIVIEW_PICTURE_CACHE (default
# ${XDG_CACHE_HOME:-~/.cache}/lexiview/pictures), keyed by a hash of everything that makes them: the
# renderer's code and tools, the art's locked packages, and the word lists. A run whose inputs are
# cached only copies; otherwise it renders the pictures it has not rendered before.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=tools/content
cache=${LEXIVIEW_PICTURE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lexiview/pictures}

scripts/install-deps.sh
lists=(content/images/images_rus.txt content/images_*/images_*.txt)

hash_of() { sha256sum | cut -c1-16; }
# A rendered picture depends on the renderer, the emoji art and the image tools' versions.
renderer_key=$(
    {
        cat "$tool"/lib/pictures.mjs "$tool"/lib/contrast.mjs "$tool"/lib/emoji.mjs "$tool"/lib/random.mjs
        cat "$tool"/package-lock.json
        rsvg-convert --version
        convert -version | head -n 1
    } | hash_of
)
# Which pictures go into which folder depends on the lists and on the folder rules.
folders_key=$(
    {
        echo "$renderer_key"
        cat "$tool"/generate.mjs "$tool"/lib/pictureFolders.mjs "$tool"/lib/languages.mjs "${lists[@]}"
    } | hash_of
)
renders=$cache/renders-$renderer_key
tree=$cache/folders-$folders_key

if [ ! -d "$tree" ]; then
    echo "Rendering level pictures into $cache"
    mkdir -p "$cache"
    # Node may come with its own npm (not Debian's package); install Debian's only when there is none.
    command -v npm >/dev/null || scripts/install-deps.sh nodejs npm
    [ -d "$tool/node_modules" ] || (cd "$tool" && npm ci --no-audit --no-fund --loglevel=error)
    draft=$(mktemp -d "$tree.draft.XXXXXX")
    node "$tool"/generate.mjs --pictures-only "$draft" --renders "$renders"
    # Another run may have finished the same folders first; either copy is the same.
    mv -T "$draft" "$tree" 2>/dev/null || rm -rf "$draft"
fi
# Other clones and branches share the cache and may be copying from their own folder sets, or still
# drafting them, right now: only sets that no run has touched for a day go. They are only links into
# the renders.
touch -c "$tree"
find "$cache" -maxdepth 1 -name 'folders-*' ! -name "folders-$folders_key" -mmin +1440 -exec rm -rf {} +

# Each folder ends up holding exactly the pictures of its list.
for made in "$tree"/content/* "$tree"/Resources/*/images; do
    folder=${made#"$tree"/}
    mkdir -p "$folder"
    find "$folder" -maxdepth 1 -name '*.jpg' -delete
    cp "$made"/*.jpg "$folder"/
done
echo "Level pictures in place: $(find "$tree" -name '*.jpg' | wc -l) files"
