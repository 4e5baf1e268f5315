#!/bin/sh
# Installs the Debian 12 packages that the build, the tests and the benchmarks
# need. Only packages that are missing are installed: with all of them there,
# it neither needs the network nor root, and never calls apt-get. Otherwise
# run it as root (or it uses sudo).
set -eu
packages="
    build-essential cmake ninja-build pkg-config ccache python3
    libmozjs-102-dev rapidjson-dev uthash-dev zlib1g-dev
    libglfw3-dev libgl-dev libgl1-mesa-dri
    libepoxy-dev libegl-dev libegl1-mesa-dev libgles-dev libgbm-dev
    libpng-dev libjpeg62-turbo-dev libtinyxml2-dev libsqlite3-dev libre2-dev
    libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji
    libopenal-dev libsndfile1-dev
    libcurl4-openssl-dev libidn2-dev libwebsockets-dev libssl-dev openssl libminizip-dev
    libprotobuf-dev protobuf-compiler libchipmunk-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
"
missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing="$missing $package"
done
if [ -z "$missing" ]; then
    exit 0
fi
echo "Installing the missing packages:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
