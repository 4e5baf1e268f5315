#!/bin/sh
# Installs the Debian 12 packages that the build, the tests and the benchmarks need.
# Run as root (or through sudo); safe to run again.
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config ccache python3 \
    libmozjs-102-dev rapidjson-dev uthash-dev zlib1g-dev \
    libglfw3-dev libgl-dev libgl1-mesa-dri \
    libepoxy-dev libegl-dev libegl1-mesa-dev libgles-dev libgbm-dev \
    libpng-dev libjpeg62-turbo-dev libtinyxml2-dev libsqlite3-dev libre2-dev \
    libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji \
    libopenal-dev libsndfile1-dev \
    libcurl4-openssl-dev libwebsockets-dev libminizip-dev \
    libprotobuf-dev protobuf-compiler libchipmunk-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    clang libclang-rt-14-dev
