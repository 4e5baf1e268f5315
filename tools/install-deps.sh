#!/bin/sh
# Installs the Debian 12 packages that the build, the tests and the benchmarks need.
# Run as root (or through sudo); safe to run again.
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    libmozjs-102-dev rapidjson-dev uthash-dev zlib1g-dev \
    libglfw3-dev libglew-dev libgl-dev libgl1-mesa-dri \
    libgtest-dev libgmock-dev libbenchmark-dev
