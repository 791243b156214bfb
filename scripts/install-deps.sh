#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop host need, when any is missing.
# Extra package names given as arguments are installed too (the content generator passes its own).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpixman-1-dev
    libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
    openjdk-17-jdk-headless openjdk-17-jre  # the host window needs the JRE's X11 toolkit
    googletest libgtest-dev libbenchmark-dev
    zlib1g-dev  # the tests build their own compressed pictures
    nginx-light  # the content set-up's end-to-end test
    fonts-dejavu-core python3 xvfb xauth locales  # locales: the layout test makes a Russian locale
    imagemagick librsvg2-bin sox libsox-fmt-mp3  # the art generator in tools/art
    emscripten dpkg-dev chromium  # the browser version, its libraries from source packages, its tests
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
